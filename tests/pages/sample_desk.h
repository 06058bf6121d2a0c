/*
 * Prepares a filled database, a signed-in user, the ribbon and the samples page, and offers
 * helpers that work the page much as a user would. Constructing the desk fills the database but
 * leaves page null, so open() has to come before any helper that touches the page. From there
 * click_new shows the form, pick and tick fill it in, and row_of, actions_of and press work on the
 * list. The Qt Test checks inside a helper record a failure and leave only that helper, so the
 * calling test runs on.
 */
#pragma once

#include "data/connection.h"
#include "operations/common/services.h"
#include "pages/samples/sample_combo_box.h"
#include "pages/samples/sample_form_widget.h"
#include "pages/samples/samples_page.h"
#include "permissions/guards.h"
#include "support/clinical_rows.h"
#include "support/modal_answer.h"
#include "support/page_desk.h"
#include "support/repo_database.h"
#include "support/shown_box.h"
#include "support/signed_in_user.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"
#include "ui/widgets/row_actions.h"
#include "ui/widgets/row_actions_delegate.h"
#include "ui/widgets/test_multi_select.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

// The front desk's day for every sample test: new samples are collected on it.
inline QDate desk_today() { return {2026, 3, 4}; }

// The samples page as the main window sets it up: the program's database with a patient whose
// collector works at a centre, three catalogue tests, a signed-in user and the ribbon.
struct SampleDesk {
    explicit SampleDesk(const QString& role = QStringLiteral("super_admin"),
                        const QString& permissions = QStringLiteral("{}"))
    {
        if (!user.sign_in(QStringLiteral("desk"), role, permissions))
            QTest::qFail("sign-in refused", __FILE__, __LINE__);
        // The order matters: the collector needs the centre's id, and the patient is then tied to
        // the collector.
        center = add_center(conn(), QStringLiteral("North Wing"));
        collector = add_collector(conn(), QStringLiteral("Kiran"), QStringLiteral("Das"), center);
        patient = db.add_patient(QStringLiteral("Asha"), QStringLiteral("Rao"));
        // On the desk's day, 2026-03-04, a patient born on 1990-03-05 is one day short of 36, so
        // the age in whole years is 35. The record was created three days before that day.
        conn().execute(QStringLiteral("UPDATE patients SET collector_id = ?, dob = '1990-03-05', "
                                      "created_at = '2026-03-01 09:30:00' WHERE id = ?"),
                       {collector, patient});
        conn().commit();
        cbc = db.add_test(QStringLiteral("Complete Blood Count"), 100);
        lipid = db.add_test(QStringLiteral("Lipid Profile"), 200);
        sugar = db.add_test(QStringLiteral("Fasting Blood Sugar"), 50);
    }

    Db& conn() { return db.conn(); }

    // Builds a new page each time; a second call destroys the first page, and references to it
    // become invalid. The user's rights are set before the page is shown, and the call returns
    // once loading has ended or the wait has run out.
    SamplesPage& open()
    {
        page = std::make_unique<SamplesPage>(services, nullptr, &desk_today);
        set_auth_manager(page.get(), user.auth());
        page->resize(1300, 800);
        page->show();
        page->on_page_shown(ribbon.nav_bar.get());
        settle();
        return *page;
    }

    SampleFormWidget& form() { return *page->form_widget(); }

    // The short wait lets events run, so that a load about to start can do so; after that the page
    // has up to 5 seconds to finish.
    void settle()
    {
        QTest::qWait(30);
        QVERIFY(QTest::qWaitFor([this] { return !page->is_loading(); }, 5000));
    }

    // Matches the whole text exactly and returns null when no button has it.
    QPushButton* ribbon_button(const QString& text) const
    {
        for (QPushButton* button : ribbon.findChildren<QPushButton*>()) {
            if (button->text() == text) return button;
        }
        return nullptr;
    }

    void click_new()
    {
        QPushButton* button = ribbon_button(QStringLiteral("New"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        // Index 1 of the stack is the form. A disabled button ignores the click, which shows up
        // here as a wrong index.
        QCOMPARE(page->stacked_widget->currentIndex(), 1);
    }

    // Types into a picker and waits until its search has refilled it and opened the type-ahead
    // list; null when that never happened.
    static QAbstractItemView* type_and_wait(SampleComboBox* combo, const QString& typed)
    {
        // A finished search gives the combo box a new completer. QPointer turns null if the old
        // one is deleted, so the comparison below never uses a dangling pointer.
        const QPointer<QCompleter> before = combo->completer();
        // With the old text selected, the first key replaces it.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), typed);
        // Both conditions are needed: a list still open from an earlier search has the old
        // completer and does not count.
        const bool searched = QTest::qWaitFor(
            [combo, before] { return combo->completer() != before.data() && combo->completer()->popup()->isVisible(); },
            3000);
        return searched ? combo->completer()->popup() : nullptr;
    }

    // Types into a picker as the user does, waits for its search and picks the first entry of
    // the type-ahead list with the keyboard.
    static void pick(SampleComboBox* combo, const QString& typed)
    {
        QAbstractItemView* popup = type_and_wait(combo, typed);
        QVERIFY2(popup, qPrintable(typed));
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        // Neither -1, no choice, nor entry 0 is accepted as a pick.
        QVERIFY(combo->currentIndex() > 0);
    }

    void tick(qint64 test_id)
    {
        QCheckBox* box = form().test_widget->checkboxes.value(test_id);
        QVERIFY(box);
        // Clicks near the left edge, because a check box reacts only over its mark and label, and
        // the middle of a wide one may be empty. The click toggles, so a second tick clears the
        // box.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(14, box->height() / 2));
    }

    // Finds the row by the id shown as text in column 0; -1 when the list does not show it.
    int row_of(qint64 id) const
    {
        for (int row = 0; row < page->table->row_count(); ++row) {
            if (page->table->text(row, 0) == QString::number(id)) return row;
        }
        return -1;
    }

    QList<TableAction> actions_of(qint64 id) const
    {
        const ListTableModel* rows = page->table->rows();
        const QModelIndex cell = rows->index(row_of(id), rows->columnCount() - 1);
        return rows->data(cell, RowActionsDelegate::ACTIONS_ROLE).value<RowActions>().actions();
    }

    // Calls the action directly, without a mouse click. The loop holds its own list of actions,
    // which stays alive even if the callback refills the table.
    void press(qint64 id, const QString& tooltip) const
    {
        for (const TableAction& action : actions_of(id)) {
            if (action.tooltip == tooltip) return action.callback();
        }
        QTest::qFail(qPrintable(QStringLiteral("no %1 button").arg(tooltip)), __FILE__, __LINE__);
    }

    qint64 count(const QString& table) { return db.count(table); }

    // The order of these members matters: services is built from the connection of db, and page,
    // declared after the objects it uses, is destroyed before them.
    RepoDatabase db;
    Services services{db.conn()};
    SignedInUser user;
    RibbonToolbar ribbon;
    std::unique_ptr<SamplesPage> page;
    qint64 center = 0;
    qint64 collector = 0;
    qint64 patient = 0;
    qint64 cbc = 0;
    qint64 lipid = 0;
    qint64 sugar = 0;
};
