/*
 * Sets up the invoice templates page for tests and gives them ways to store templates, read them
 * back and find their cards. A test builds the desk, which signs its account in, adds rows over
 * the desk's own connection, then calls open(); the card lookups read the open page's grid, so
 * they need that call first. Stored rows are read over another connection, so they show what was
 * committed.
 */
#pragma once

#include "data/connection.h"
#include "data/json_text.h"
#include "data/repositories/report_templates.h"
#include "pages/invoice_templates/invoice_templates_page.h"
#include "permissions/guards.h"
#include "report_templates_desk.h"

#include <QGridLayout>
#include <QPushButton>
#include <QtTest>

#include <memory>

// The invoice templates page as the main window sets it up: the program's database, a signed-in
// account and the ribbon, shown once its first load has run.
struct InvoiceTemplatesDesk {
    explicit InvoiceTemplatesDesk(const QString& role = QStringLiteral("super_admin"),
                                  const QString& permissions = QStringLiteral("{}"), ThumbnailSource* source = nullptr)
        : thumbnails(source ? *source : none)
    {
        if (!user.sign_in(QStringLiteral("desk"), role, permissions))
            QTest::qFail("sign-in refused", __FILE__, __LINE__);
    }

    Db& conn() { return db.conn(); }

    InvoiceTemplatesPage& open()
    {
        page = std::make_unique<InvoiceTemplatesPage>(conn(), thumbnails);
        // The account and the module id are set before the page is shown and told so, so both are
        // in place when on_page_shown runs.
        set_auth_manager(page.get(), user.auth());
        set_page_module_id(page.get(), QStringLiteral("invoice_templates"));
        page->resize(1200, 800);
        page->show();
        page->on_page_shown(*ribbon.nav_bar);
        QCoreApplication::processEvents();
        return *page;
    }

    // A stored template; `created_at` orders the grid (newest first after the default).
    qint64 add(const QString& name, bool is_default = false, const QString& styling = QStringLiteral("{}"),
               const QString& created_at = {}, const QVariantMap& columns = {})
    {
        const qint64 id = create_invoice_template(
            conn(), Json{{"name", name.toStdString()}, {"styling", styling.toStdString()}, {"is_default", is_default}});
        if (!created_at.isEmpty())
            conn().execute(QStringLiteral("UPDATE invoice_templates SET created_at = ? WHERE id = ?"),
                           {created_at, id});
        // A placeholder can stand for a value but not for a column name, so the key goes into the
        // SQL text and must name a column of invoice_templates.
        for (auto column = columns.constBegin(); column != columns.constEnd(); ++column)
            conn().execute(QStringLiteral("UPDATE invoice_templates SET %1 = ? WHERE id = ?").arg(column.key()),
                           {column.value(), id});
        conn().commit();
        return id;
    }

    // The row as another connection reads it: what was committed.
    std::optional<Record> stored(qint64 id) const { return get_invoice_template(*db.other_connection(), id); }
    Records stored_rows() const { return list_invoice_templates(*db.other_connection()); }

    QList<TemplateLibraryCard*> cards() const
    {
        // Follows the order of the layout's items; the cast gives null for a widget of another
        // kind, which is left out.
        QList<TemplateLibraryCard*> found;
        for (int i = 0; i < page->_grid_layout->count(); ++i) {
            if (auto* card = qobject_cast<TemplateLibraryCard*>(page->_grid_layout->itemAt(i)->widget())) found << card;
        }
        return found;
    }

    TemplateLibraryCard* card_named(const QString& name) const
    {
        for (TemplateLibraryCard* card : cards()) {
            if (card->tmpl.value(QStringLiteral("name")).toString() == name) return card;
        }
        return nullptr;
    }

    RepoDatabase db;
    SignedInUser user;
    RibbonToolbar ribbon;
    NoThumbnails none;
    // Refers to the caller's source, which must outlive the desk, or else to `none`. The page is
    // declared last and so is destroyed first, while the source, the ribbon and the connection it
    // was given still exist.
    ThumbnailSource& thumbnails;
    std::unique_ptr<InvoiceTemplatesPage> page;
};
