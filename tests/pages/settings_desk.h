/*
 * Builds a settings page a test can drive: constructing the struct signs an account in, `open()`
 * creates and shows the page, and the helpers then find buttons, click them and read stored
 * settings. Call `open()` before the card accessors, `button()` or `click()`, because they go
 * through `page`, which is null until then.
 */
#pragma once

#include "operations/common/services.h"
#include "pages/settings/ai_settings_card.h"
#include "pages/settings/general_settings_card.h"
#include "pages/settings/settings_page.h"
#include "permissions/guards.h"
#include "support/repo_database.h"
#include "support/signed_in_user.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_toolbar.h"

#include <QPushButton>
#include <QtTest>

#include <memory>

// The settings page as the main window sets it up: the program's database, a signed-in account
// and the ribbon, shown once.
struct SettingsDesk {
    explicit SettingsDesk(const QString& role = QStringLiteral("super_admin"),
                          const QString& permissions = QStringLiteral("{}"))
    {
        // `qFail` records the failure and returns, so the test body still runs after a refused
        // sign-in.
        if (!user.sign_in(QStringLiteral("desk"), role, permissions))
            QTest::qFail("sign-in refused", __FILE__, __LINE__);
    }

    Db& conn() { return db.conn(); }

    SettingsPage& open()
    {
        page = std::make_unique<SettingsPage>(services);
        set_auth_manager(page.get(), user.auth());
        set_page_module_id(page.get(), QStringLiteral("settings"));
        page->resize(1200, 800);
        page->show();
        page->on_page_shown(*ribbon.nav_bar);
        return *page;
    }

    GeneralSettingsCard& general() { return *page->general_settings; }
    AiSettingsCard& ai() { return *page->ai_settings; }

    // The visible button of the page showing `text`.
    QPushButton* button(const QString& text) const
    {
        for (QPushButton* found : page->findChildren<QPushButton*>()) {
            // `isVisible()` is false when a parent is hidden, so a button with the same text on a
            // hidden part of the page is passed over.
            if (found->text() == text && found->isVisible()) return found;
        }
        return nullptr;
    }

    void click(const QString& text)
    {
        QPushButton* found = button(text);
        if (!found) return QTest::qFail(qPrintable(QStringLiteral("no button %1").arg(text)), __FILE__, __LINE__);
        QTest::mouseClick(found, Qt::LeftButton);
    }

    // The "Reset to Default" button the page put in the ribbon.
    QPushButton* ribbon_reset() const
    {
        for (QPushButton* found : ribbon.findChildren<QPushButton*>()) {
            if (found->text() == QLatin1String("Reset to Default")) return found;
        }
        return nullptr;
    }

    QString setting(const QString& key)
    {
        // This reads through the connection the page's services were given, so a value written but
        // not yet committed is seen too.
        return conn().scalar(QStringLiteral("SELECT value FROM app_settings WHERE key = ?"), {key}).toString();
    }

    // Members are destroyed in reverse order: `page` goes first, while the ribbon, account,
    // services and database it was given still exist.
    RepoDatabase db;
    Services services{db.conn()};
    SignedInUser user;
    RibbonToolbar ribbon;
    std::unique_ptr<SettingsPage> page;
};
