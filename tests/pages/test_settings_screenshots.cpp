/*
 * Pictures the settings page in every theme that add_theme_rows() supplies, once for an account
 * that may change settings and once for one that may only read them. A run sets the theme, signs
 * the user in and stores the billing values before it builds the page, then shows the window and
 * calls on_page_shown() by hand. Pictures are saved at several scroll positions, and a few checks
 * on the logo box, the card order and the disabled input fail the run without anyone looking at
 * them.
 */
#include "data/repositories/system_settings.h"
#include "operations/common/services.h"
#include "pages/settings/ai_settings_card.h"
#include "pages/settings/backup_sync_card.h"
#include "pages/settings/general_settings_card.h"
#include "pages/settings/settings_page.h"
#include "pages/settings/software_update_card.h"
#include "permissions/guards.h"
#include "support/committed.h"
#include "support/label_fits.h"
#include "support/repo_database.h"
#include "support/scripted_seams.h"
#include "support/shot_window.h"
#include "support/signed_in_user.h"
#include "ui/icon_combo_box.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/widgets/inputs.h"

#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

class SettingsScreenshots : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every data row, failed ones included, so a dark row cannot leave
    // its theme to the next one.
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void page_data() { add_theme_rows(); }

    void page()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        RepoDatabase db;
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        update_system_settings(committed(db.conn()),
                               {{QStringLiteral("billing_company_name"), QStringLiteral("Rao Diagnostics")},
                                {QStringLiteral("billing_address"), QStringLiteral("12 MG Road, Pune")},
                                {QStringLiteral("currency_name"), QStringLiteral("INR")},
                                {QStringLiteral("currency_symbol"), QStringLiteral("₹")}});

        Services services(db.conn());
        ShotWindow window;
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        auto* page = new SettingsPage(services);
        set_auth_manager(page, user.auth());
        window.stack(page, 1);
        window.show();
        page->on_page_shown(*ribbon->nav_bar);
        // Runs the event loop for 50 ms so that pending layout and paint events are handled before
        // anything is measured or saved.
        QTest::qWait(50);
        // The empty logo box shows its words whole, within its frame.
        const QLabel* no_logo = page->general_settings->logo_preview;
        QCOMPARE(no_logo->text(), QStringLiteral("No Logo Selected"));
        QVERIFY(shows_whole_text(no_logo));
        QVERIFY(window.save(QStringLiteral("settings_%1_no_logo").arg(theme)));
        // The folder is deleted with this object, so it has to stay in scope until upload_logo()
        // has read the picture.
        QTemporaryDir scratch;
        const QString logo = scratch.filePath(QStringLiteral("logo.png"));
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(QColor(QStringLiteral("#0B5ED7")));
        QVERIFY(image.save(logo, "PNG"));
        ScriptedFileDialogs dialogs;
        // The answer is in place before upload_logo() asks for a file, so the run does not wait on
        // a person.
        dialogs.file_answers = {logo};
        page->general_settings->upload_logo();
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("settings_%1_general").arg(theme)));

        AiSettingsCard& ai = *page->ai_settings;
        ai.ai_mode_combo->setCurrentIndex(2);
        ai.ai_api_key_input->setText(QStringLiteral("sk-lab-screenshot"));
        // The failed look is put on the label directly; no connection test is run for this
        // picture.
        ai.ai_test_result_label->setStyleSheet(QStringLiteral("color: #ef4444; font-size: 12px; border: none;"));
        ai.ai_test_result_label->setText(QStringLiteral("❌  bad key"));
        auto* scroll = page->findChild<QScrollArea*>();
        QTest::qWait(50);
        scroll->ensureWidgetVisible(&ai, 0, 0);
        // Puts the card's top 16 pixels below the top of the view: a card at y 500 gives a scroll
        // value of 484. The wait above lets the layout settle first, since y() would otherwise be
        // out of date.
        scroll->verticalScrollBar()->setValue(ai.y() - 16);
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("settings_%1_ai").arg(theme)));
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("settings_%1_end").arg(theme)));
        // Four cards, the last one the backups' at the foot of the page.
        QList<QWidget*> cards;
        QLayout* column = scroll->widget()->layout();
        // widget() is null for a spacer or a nested layout, so such an item would enter the list
        // as a null and fail the comparison below, as would a card out of order.
        for (int i = 0; i < column->count(); ++i) cards << column->itemAt(i)->widget();
        QCOMPARE(cards, (QList<QWidget*>{page->general_settings, page->ai_settings, page->update_settings,
                                         page->backup_settings}));
        QVERIFY(page->backup_settings->geometry().bottom() <= scroll->widget()->height());
    }

    // A viewer's page: the values in sight, every input in the disabled look, no reset and no save.
    void read_only_page_data() { add_theme_rows(); }

    void read_only_page()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        RepoDatabase db;
        SignedInUser user;
        // This account holds only the read permission on settings, which is what turns the inputs
        // off below.
        QVERIFY(
            user.sign_in(QStringLiteral("ravi"), QStringLiteral("staff"), QStringLiteral(R"({"settings": ["read"]})")));
        update_system_settings(committed(db.conn()),
                               {{QStringLiteral("billing_company_name"), QStringLiteral("Rao Diagnostics")},
                                {QStringLiteral("billing_address"), QStringLiteral("12 MG Road, Pune")},
                                {QStringLiteral("currency_name"), QStringLiteral("INR")},
                                {QStringLiteral("currency_symbol"), QStringLiteral("₹")}});
        Services services(db.conn());
        ShotWindow window;
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        auto* page = new SettingsPage(services);
        set_auth_manager(page, user.auth());
        window.stack(page, 1);
        window.show();
        page->on_page_shown(*ribbon->nav_bar);
        QTest::qWait(50);
        QVERIFY(!page->general_settings->billing_company_name->isEnabled());
        QVERIFY(window.save(QStringLiteral("settings_%1_read_only_general").arg(theme)));
        auto* scroll = page->findChild<QScrollArea*>();
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("settings_%1_read_only_end").arg(theme)));
    }
};

// Supplies main() with a QApplication. The .moc include has to follow the class, because Q_OBJECT
// is used in a source file here.
QTEST_MAIN(SettingsScreenshots)
#include "test_settings_screenshots.moc"
