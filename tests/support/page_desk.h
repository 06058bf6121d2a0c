#pragma once

#include "operations/common/services.h"
#include "permissions/guards.h"
#include "support/modal_answer.h"
#include "support/repo_database.h"
#include "support/shown_box.h"
#include "support/signed_in_user.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"
#include "ui/widgets/row_actions.h"
#include "ui/widgets/row_actions_delegate.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <type_traits>

// A list page as the main window sets it up: the program's database and services, a signed-in
// user and the ribbon, shown with its list. `Page` has a `table` (or a `list_table` over a model)
// whose last column holds the row actions.
template <typename Page>
struct PageDesk {
    explicit PageDesk(const QString& role = QStringLiteral("super_admin"),
                      const QString& permissions = QStringLiteral("{}"))
    {
        if (!user.sign_in(QStringLiteral("desk"), role, permissions))
            QTest::qFail("sign-in refused", __FILE__, __LINE__);
    }

    Db& conn() { return db.conn(); }

    // `extra` follows the page's service (or, for a page on the connection, the connection) into
    // its constructor. A desk over a base class of several pages opens one of them as `Concrete`.
    template <typename Concrete = Page, typename... Extra>
    Concrete& open(Extra&&... extra)
    {
        return show_opened(make<Concrete>(std::forward<Extra>(extra)...));
    }

    // Takes a page built on its feature's service and shows it as open() does.
    template <typename Concrete>
    Concrete& show_opened(Concrete* opened)
    {
        page.reset(opened);
        set_auth_manager(page.get(), user.auth());
        page->resize(1200, 700);
        page->show();
        page->on_page_shown(ribbon.nav_bar.get());
        settle();
        return *opened;
    }

    // Waits until the reloads asked for so far (the ribbon's comes 10 ms late) have been filled.
    void settle()
    {
        QTest::qWait(30);
        QVERIFY(QTest::qWaitFor([this] { return !page->is_loading(); }, 5000));
    }

    void search(const QString& text)
    {
        QLineEdit* box = ribbon.nav_bar->search_input;
        box->clear();
        QTest::keyClicks(box, text);
    }

    // The page built on its service, or on the connection while its feature has none.
    template <typename Concrete, typename... Extra>
    Concrete* make(Extra&&... extra)
    {
        if constexpr (std::is_constructible_v<Concrete, Services&, Extra&&...>) {
            return new Concrete(services, std::forward<Extra>(extra)...);
        } else if constexpr (std::is_constructible_v<Concrete, PatientsService&, Extra&&...>) {
            return new Concrete(services.patients, std::forward<Extra>(extra)...);
        } else if constexpr (std::is_constructible_v<Concrete, TestCategoriesService&, Extra&&...>) {
            return new Concrete(services.test_categories, std::forward<Extra>(extra)...);
        } else if constexpr (std::is_constructible_v<Concrete, ClinicsService&, Extra&&...>) {
            return new Concrete(services.clinics, std::forward<Extra>(extra)...);
        } else if constexpr (std::is_constructible_v<Concrete, PathologistsService&, Extra&&...>) {
            return new Concrete(services.pathologists, std::forward<Extra>(extra)...);
        } else if constexpr (std::is_constructible_v<Concrete, CollectionCentersService&, Extra&&...>) {
            return new Concrete(services.collection_centers, std::forward<Extra>(extra)...);
        } else if constexpr (std::is_constructible_v<Concrete, SampleCollectorsService&, Extra&&...>) {
            return new Concrete(services.sample_collectors, std::forward<Extra>(extra)...);
        } else if constexpr (std::is_constructible_v<Concrete, DiagnosticTestsService&, Extra&&...>) {
            return new Concrete(services.diagnostic_tests, std::forward<Extra>(extra)...);
        } else if constexpr (std::is_constructible_v<Concrete, DoctorsService&, Extra&&...>) {
            return new Concrete(services.doctors, std::forward<Extra>(extra)...);
        } else if constexpr (std::is_constructible_v<Concrete, Services&, Extra&&...>) {
            return new Concrete(services, std::forward<Extra>(extra)...);
        } else {
            return new Concrete(conn(), std::forward<Extra>(extra)...);
        }
    }

    // The page's table: its `list_table` on a record list page, else its `table`.
    const ListTable* list_table() const
    {
        if constexpr (requires { page->list_table; }) {
            return page->list_table;
        } else {
            return page->table;
        }
    }

    int row_count() const { return list_table()->row_count(); }

    QString text(int row, int column) const { return list_table()->text(row, column); }

    bool shown(int row) const { return list_table()->is_row_shown(row); }

    // The texts of `column` in the rows the search leaves visible, in table order.
    QStringList visible(int column) const
    {
        QStringList texts;
        for (int row = 0; row < row_count(); ++row) {
            if (shown(row)) texts << text(row, column);
        }
        return texts;
    }

    int row_where(int column, const QString& wanted) const
    {
        for (int row = 0; row < row_count(); ++row) {
            if (text(row, column) == wanted) return row;
        }
        return -1;
    }

    QList<TableAction> actions_of(int row) const
    {
        QVariant actions;
        const ListTableModel* rows = list_table()->rows();
        if (row >= 0 && row < rows->rowCount()) {
            actions = rows->index(row, rows->columnCount() - 1).data(RowActionsDelegate::ACTIONS_ROLE);
        }
        return actions.value<RowActions>().actions();
    }

    QStringList tooltips_of(int row) const
    {
        QStringList texts;
        for (const TableAction& action : actions_of(row)) texts << action.tooltip;
        return texts;
    }

    void press(int row, const QString& tooltip) const
    {
        for (const TableAction& action : actions_of(row)) {
            if (action.tooltip == tooltip) return action.callback();
        }
        QTest::qFail(qPrintable(QStringLiteral("no %1 button").arg(tooltip)), __FILE__, __LINE__);
    }

    QPushButton* ribbon_button(const QString& text) const
    {
        for (QPushButton* button : ribbon.findChildren<QPushButton*>()) {
            if (button->text() == text && !button->isHidden()) return button;
        }
        return nullptr;
    }

    RepoDatabase db;
    Services services{db.conn()};
    SignedInUser user;
    RibbonToolbar ribbon;
    std::unique_ptr<Page> page;
};
