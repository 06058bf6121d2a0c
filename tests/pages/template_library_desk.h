/*
 * Opens either of the two template library pages for a test, with one desk template that takes the
 * page type, module id, table and repository calls from a small traits struct. Constructing a desk
 * signs in, `add()` stores templates, `open()` shows the page, and the card helpers read or click
 * what its grid holds. The card helpers need `open()` first, since they go through `page`. What
 * the page saved is checked through `stored()` and `stored_rows()`, which read over a second
 * connection.
 */
#pragma once

#include "data/connection.h"
#include "data/json_text.h"
#include "data/repositories/report_templates.h"
#include "operations/common/services.h"
#include "pages/invoice_templates/invoice_templates_page.h"
#include "pages/report_templates/report_templates_page.h"
#include "permissions/guards.h"
#include "services/template_thumbnails.h"
#include "support/repo_database.h"
#include "support/shown_box.h"
#include "support/signed_in_user.h"
#include "support/toast_texts.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/template_components/template_library_card.h"

#include <QGridLayout>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <memory>

using template_components::TemplateLibraryCard;

// The running program's source before template sync exists: nothing, at once.
class NoThumbnails : public ThumbnailSource {
public:
    QString download_thumbnail(const QString&, const QString&) override
    {
        ++calls;
        return {};
    }
    // Atomic, so the count stays right if downloads are requested from a thread other than the
    // test's.
    std::atomic<int> calls = 0;
};

inline void clear_toasts()
{
    for (const QPointer<ToastCard>& card : toast_stack::_active_toasts) {
        // A `QPointer` turns null once its card is deleted, so entries for cards already gone are
        // skipped.
        if (card) card->_remove_self();
    }
}

// The toasts on screen, without their close marks.
inline QStringList toast_messages()
{
    QStringList texts = toast_texts();
    // Only texts that are exactly "x" are dropped; a longer message containing that letter stays.
    texts.removeAll(QStringLiteral("x"));
    return texts;
}

// Answers a "Yes" / "No" question with "Yes" and the box that follows it with "OK"; keeps what
// each showed.
struct AnsweredPair {
    std::shared_ptr<ShownBox> question = std::make_shared<ShownBox>();
    // A pointer to a pointer, because the second box's record is only created while the question
    // is being answered. The test holds the outer one from the start and must not look inside
    // until the click that raises the question has returned.
    std::shared_ptr<std::shared_ptr<ShownBox>> then = std::make_shared<std::shared_ptr<ShownBox>>();
};
inline AnsweredPair answer_yes_then_ok()
{
    // The handler captures a copy of the pair, but both copies share the same pointees, so what it
    // writes is seen by the caller.
    AnsweredPair pair;
    // The order inside the handler matters: the question is read while it is still open, and the
    // answer for the following box is armed before "Yes" is clicked, as that click is what leads
    // to it.
    answer_next_modal([pair](QDialog* dialog) {
        *pair.question = read_box(dialog);
        *pair.then = answer_box();
        click_button(dialog, QStringLiteral("Yes"));
    });
    return pair;
}

// What tells the two template libraries apart in a test: the page, its module and table, and
// its repository calls.
struct ReportLibrary {
    using Page = ReportTemplatesPage;
    static constexpr const char* module = "report_templates";
    static constexpr const char* table = "report_templates";
    static qint64 create(Db& conn, const Json& data) { return create_report_template(conn, data); }
    static std::optional<Record> get(Db& conn, qint64 id) { return get_report_template(conn, id); }
    static Records list(Db& conn) { return list_report_templates(conn); }
};

struct InvoiceLibrary {
    using Page = InvoiceTemplatesPage;
    static constexpr const char* module = "invoice_templates";
    static constexpr const char* table = "invoice_templates";
    static qint64 create(Db& conn, const Json& data) { return create_invoice_template(conn, data); }
    static std::optional<Record> get(Db& conn, qint64 id) { return get_invoice_template(conn, id); }
    static Records list(Db& conn) { return list_invoice_templates(conn); }
};

// A template library page as the main window sets it up: the program's database, a signed-in
// account and the ribbon, shown once its first load has run.
template <class Library>
struct TemplateLibraryDesk {
    using Page = typename Library::Page;

    // `source` must outlive the desk, which keeps only a reference to it. With null, the reference
    // is bound to the desk's own `none`, whose `calls` a test can then read.
    explicit TemplateLibraryDesk(const QString& role = QStringLiteral("super_admin"),
                                 const QString& permissions = QStringLiteral("{}"), ThumbnailSource* source = nullptr)
        : thumbnails(source ? *source : none)
    {
        if (!user.sign_in(QStringLiteral("desk"), role, permissions))
            QTest::qFail("sign-in refused", __FILE__, __LINE__);
    }

    Db& conn() { return db.conn(); }

    Page& open()
    {
        page = std::make_unique<Page>(services, thumbnails);
        set_auth_manager(page.get(), user.auth());
        set_page_module_id(page.get(), QString::fromLatin1(Library::module));
        page->resize(1200, 800);
        page->show();
        page->on_page_shown(*ribbon.nav_bar);
        // Runs the events already waiting after the page is shown. It is a single pass and does
        // not wait for work that finishes later.
        QCoreApplication::processEvents();
        return *page;
    }

    // A stored template; `created_at` orders the grid (newest first after the default), and
    // `columns` are set on the row as they are.
    qint64 add(const QString& name, bool is_default = false, const QString& styling = QStringLiteral("{}"),
               const QString& created_at = {}, const QVariantMap& columns = {})
    {
        const qint64 id = Library::create(
            conn(), Json{{"name", name.toStdString()}, {"styling", styling.toStdString()}, {"is_default", is_default}});
        QVariantMap changed = columns;
        // `insert` replaces an existing key, so the `created_at` argument wins over a `created_at`
        // in `columns`.
        if (!created_at.isEmpty()) changed.insert(QStringLiteral("created_at"), created_at);
        // A placeholder can bind a value but not a name, so table and column are put into the
        // text. For reports, a `created_at` entry gives "UPDATE report_templates SET created_at =
        // ? WHERE id = ?". Each key must therefore be a real column name.
        for (auto column = changed.constBegin(); column != changed.constEnd(); ++column)
            conn().execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ?")
                               .arg(QString::fromLatin1(Library::table), column.key()),
                           {column.value(), id});
        // Without the commit, `stored()` would not see the columns set above, as it reads over
        // another connection.
        conn().commit();
        return id;
    }

    // The row as another connection reads it: what was committed.
    std::optional<Record> stored(qint64 id) const { return Library::get(*db.other_connection(), id); }
    Records stored_rows() const { return Library::list(*db.other_connection()); }

    QList<TemplateLibraryCard*> cards() const
    {
        QList<TemplateLibraryCard*> found;
        // Walks the layout in item order, so the cards come back in the order they were added to
        // it. A spacer has no widget and other widgets fail the cast; both are skipped.
        for (int i = 0; i < page->_grid_layout->count(); ++i) {
            if (auto* card = qobject_cast<TemplateLibraryCard*>(page->_grid_layout->itemAt(i)->widget())) found << card;
        }
        return found;
    }

    QStringList card_names() const
    {
        QStringList names;
        for (TemplateLibraryCard* card : cards()) names << card->tmpl.name;
        return names;
    }

    TemplateLibraryCard* card_named(const QString& name) const
    {
        for (TemplateLibraryCard* card : cards()) {
            // With duplicate names, the first card in layout order is returned.
            if (card->tmpl.name == name) return card;
        }
        return nullptr;
    }

    static QPushButton* button_of(TemplateLibraryCard* card, const QString& text_or_tip)
    {
        // A null card is accepted so that `press(card_named(...), ...)` on a missing card ends in
        // a "no ... button" failure instead of a null dereference.
        if (!card) return nullptr;
        for (QPushButton* button : card->findChildren<QPushButton*>()) {
            // The tip is compared as well, which lets a test name a button that shows an icon and
            // no text.
            if (button->text() == text_or_tip || button->toolTip() == text_or_tip) return button;
        }
        return nullptr;
    }

    static void press(TemplateLibraryCard* card, const QString& text_or_tip)
    {
        QPushButton* button = button_of(card, text_or_tip);
        if (!button)
            return QTest::qFail(qPrintable(QStringLiteral("no %1 button").arg(text_or_tip)), __FILE__, __LINE__);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The order matters both ways: `none` must exist before the constructor can bind `thumbnails`
    // to it, and `page` comes last so that it is destroyed before the services and thumbnail
    // source it was given.
    RepoDatabase db;
    Services services{db.conn()};
    SignedInUser user;
    RibbonToolbar ribbon;
    NoThumbnails none;
    ThumbnailSource& thumbnails;
    std::unique_ptr<Page> page;
};

using ReportTemplatesDesk = TemplateLibraryDesk<ReportLibrary>;
using InvoiceTemplatesDesk = TemplateLibraryDesk<InvoiceLibrary>;
