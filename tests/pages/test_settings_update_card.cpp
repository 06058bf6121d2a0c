// The software update card driven with a scripted updater: every look of a check, the
// installation's progress, completion, refusal and cancel, and the stored preference.
#include "data/repositories/settings.h"
#include "operations/settings/settings_service.h"
#include "pages/settings/software_update_card.h"
#include "permissions/guards.h"
#include "scripted_updates.h"
#include "support/program_style.h"
#include "support/repo_database.h"
#include "support/shown_box.h"
#include "support/shown_colour.h"
#include "support/signed_in_user.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <memory>

// Lets an UpdateCheck be stored in a QVariant, which is how a test data column carries its values.
Q_DECLARE_METATYPE(UpdateCheck)

namespace {

// A local moment the card takes for "now".
QDateTime check_time() { return QDateTime(QDate(2025, 3, 7), QTime(14, 5)); }

// The card under an account that may change the settings, or only view them.
struct UpdateDesk {
    // No permissions means a super admin; otherwise the text is a JSON permission list given to a
    // staff account, for example one that may only read settings.
    explicit UpdateDesk(const QString& permissions = {})
    {
        const bool signed_in = permissions.isEmpty()
                                   ? user.sign_in(QStringLiteral("desk"), QStringLiteral("super_admin"))
                                   : user.sign_in(QStringLiteral("desk"), QStringLiteral("staff"), permissions);
        // qFail records the failure but does not leave the constructor, so make() still runs and
        // card is never null in a test body.
        if (!signed_in) QTest::qFail("sign-in refused", __FILE__, __LINE__);
        make();
    }
    // Can be called again in the middle of a test: the new card gets the same settings, updater
    // and user, so whatever it shows differently from its defaults was read back from storage. The
    // old card is destroyed only after the new one is built, and pointers or spies on the old one
    // are dead from then on.
    void make()
    {
        card = std::make_unique<SoftwareUpdateCard>(settings, updates, [] { return check_time(); });
        set_auth_manager(card.get(), user.auth());
        card->resize(700, 600);
        // isVisible() is false for every child of a window that is not shown, so without this the
        // visibility checks would fail or pass for the wrong reason.
        card->show();
    }
    // Runs one whole check and returns once the card has taken the answer. The click changes the
    // button to "Checking..." at once, so waiting for its resting text means waiting for the
    // answer, not seeing the text from before the click.
    void check(const UpdateCheck& answer)
    {
        updates.next_check = answer;
        QTest::mouseClick(card->btn_check_update, Qt::LeftButton);
        QTRY_COMPARE(card->btn_check_update->text(), QStringLiteral("Check for Updates"));
    }
    // Version 2.1.0 with a changelog; the last, empty field is the error text, which only a failed
    // check fills.
    UpdateCheck offered(bool required = false)
    {
        return {UpdateCheck::Outcome::Available,
                {.version_name = QStringLiteral("2.1.0"),
                 .changelog = QStringLiteral("Faster reports."),
                 .mandatory = required},
                {}};
    }
    // Offers an update and starts installing it.
    void start_install()
    {
        check(offered());
        // Arranged before the click, because the confirming question comes up as a result of it
        // and would otherwise wait for a person.
        answer_box(QStringLiteral("Yes"));
        QTest::mouseClick(card->btn_install_update, Qt::LeftButton);
    }

    SignedInUser user;  // first: its folder is left before the program's is set
    RepoDatabase db;
    // Built from db's connection, so it must be declared after db. The card holds on to settings
    // and updates and is declared last, which makes it the first to be destroyed.
    SettingsService settings{db.conn()};
    ScriptedUpdates updates;
    std::unique_ptr<SoftwareUpdateCard> card;
};

}  // namespace

// Each test builds its own UpdateDesk, so stored rows and scripted answers do not pass between
// tests. The program's style is the one thing they share, and a test that changes it has to put it
// back.
class SettingsUpdateCardTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests; the colour checks read what this style gives the labels.
    void initTestCase() { style_as_the_program(QStringLiteral("light")); }

    void the_card_starts_in_its_resting_look()
    {
        UpdateDesk desk;
        QCOMPARE(desk.card->update_current_version_label->text(),
                 QStringLiteral("Current Version: v2.0.0 (Build 200)"));
        QCOMPARE(desk.card->update_status_label->text(), QStringLiteral("Last checked: Never"));
        QVERIFY(!desk.card->update_info_widget->isVisible());
        QVERIFY(!desk.card->update_progress->isVisible());
        QVERIFY(!desk.card->btn_cancel_update->isVisible());
        QCOMPARE(desk.card->btn_install_update->text(), QStringLiteral("Download and Install Update"));
    }

    // An empty colour means the status line must be neither the green of success nor the red of
    // failure. The fixed clock reads 14:05 on 7 March 2025, which the card writes as "07 Mar 2025,
    // 02:05 PM".
    void a_check_shows_what_the_updater_answered_data()
    {
        QTest::addColumn<UpdateCheck>("answer");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("offered");
        // A default UpdateCheck is the up-to-date answer, so this row names no outcome.
        QTest::newRow("up to date") << UpdateCheck{}
                                    << QStringLiteral("Last checked: 07 Mar 2025, 02:05 PM — You're up to date!")
                                    << QStringLiteral("#22c55e") << false;
        QTest::newRow("failed") << UpdateCheck{UpdateCheck::Outcome::Failed,
                                               {},
                                               QStringLiteral("Network error: refused")}
                                << QStringLiteral("Update check failed: Network error: refused")
                                << QStringLiteral("#ef4444") << false;
        QTest::newRow("not configured") << UpdateCheck{UpdateCheck::Outcome::NotConfigured, {}, {}}
                                        << QStringLiteral("Updates are not configured") << QString() << false;
        QTest::newRow("offered")
            << UpdateCheck{UpdateCheck::Outcome::Available,
                           {.version_name = QStringLiteral("2.1.0"), .changelog = std::nullopt, .mandatory = false},
                           {}}
            << QStringLiteral("Last checked: 07 Mar 2025, 02:05 PM") << QStringLiteral("#22c55e") << true;
    }
    void a_check_shows_what_the_updater_answered()
    {
        QFETCH(UpdateCheck, answer);
        QFETCH(QString, status);
        QFETCH(QString, colour);
        QFETCH(bool, offered);
        UpdateDesk desk;
        desk.updates.next_check = answer;
        // The button is clicked here and not through desk.check(), which returns only when the
        // check is over and would miss the "Checking..." look. The two checks after the click do
        // not run the event loop, so they see the card while the answer is still to come.
        QTest::mouseClick(desk.card->btn_check_update, Qt::LeftButton);
        QCOMPARE(desk.card->btn_check_update->text(), QStringLiteral("Checking..."));
        QVERIFY(!desk.card->btn_check_update->isEnabled());
        // Keeps handling events until the answer has arrived and the status line has changed, or
        // fails when the time runs out.
        QTRY_COMPARE(desk.card->update_status_label->text(), status);
        QVERIFY(desk.card->btn_check_update->isEnabled());
        const QString shown = text_colour_of(desk.card->update_status_label);
        if (colour.isEmpty()) {
            QVERIFY2(shown != QStringLiteral("#22c55e") && shown != QStringLiteral("#ef4444"), qPrintable(shown));
        } else {
            QCOMPARE(shown, colour);
        }
        QCOMPARE(desk.card->update_info_widget->isVisible(), offered);
    }

    // The status line, built in the light theme, takes the dark theme's colour when it is switched to.
    void the_status_colour_follows_a_theme_switch()
    {
        UpdateDesk desk;
        style_as_the_program(QStringLiteral("dark"));
        // The dark colour is kept in a variable and the light style put back before anything is
        // compared. A failed QCOMPARE returns from the test at once, and would otherwise leave the
        // dark style to the tests that follow.
        const QString dark = text_colour_of(desk.card->update_status_label);
        style_as_the_program(QStringLiteral("light"));
        // Passing the theme's value through QColor::name() gives the "#rrggbb" form in lower case,
        // so the comparison does not depend on how the theme spells it.
        QCOMPARE(dark, QColor(ThemeManager::get_theme(QStringLiteral("dark")).text_secondary).name());
        QCOMPARE(text_colour_of(desk.card->update_status_label),
                 QColor(ThemeManager::get_theme(QStringLiteral("light")).text_secondary).name());
    }

    void an_offer_shows_its_version_changelog_and_whether_it_is_required()
    {
        UpdateDesk desk;
        desk.check(desk.offered(true));
        QCOMPARE(desk.card->update_new_version_label->text(), QStringLiteral("New Version Available: v2.1.0"));
        QCOMPARE(desk.card->update_changelog_label->text(), QStringLiteral("Faster reports."));
        QVERIFY(desk.card->update_mandatory_label->isVisible());
        QCOMPARE(desk.card->update_mandatory_label->text(), QStringLiteral("This is a REQUIRED update."));
        QCOMPARE(desk.card->btn_install_update->text(), QStringLiteral("Download and Install (Required)"));

        // A second offer on the same card, with no version, changelog or required flag. It shows
        // the fallback texts, and also that the required notice and button text of the first offer
        // are taken away again.
        desk.check({UpdateCheck::Outcome::Available, {}, {}});
        QCOMPARE(desk.card->update_new_version_label->text(), QStringLiteral("New Version Available: vUnknown"));
        QCOMPARE(desk.card->update_changelog_label->text(), QStringLiteral("No changelog available."));
        QVERIFY(!desk.card->update_mandatory_label->isVisible());
        QCOMPARE(desk.card->btn_install_update->text(), QStringLiteral("Download and Install Update"));
    }

    void the_installation_follows_the_updater_to_its_end()
    {
        UpdateDesk desk;
        desk.start_install();
        // These looks are checked before the updater has reported anything, so they come from the
        // start of the installation alone.
        QVERIFY(desk.card->update_progress->isVisible());
        QCOMPARE(desk.card->update_progress_msg->text(), QStringLiteral("Starting update process..."));
        QVERIFY(desk.card->btn_cancel_update->isVisible());
        QVERIFY(!desk.card->update_info_widget->isVisible());
        QCOMPARE(desk.card->btn_install_update->text(), QStringLiteral("Preparing update..."));

        desk.updates.report({{0.57, QStringLiteral("Downloading: 1.1 / 2.0 MB")}});
        // The bar shows whole percents cut off, not rounded: 0.57 times 100 is 56.99999999999999
        // in a double, which becomes 56. Rounding would give 57 and fail here.
        QTRY_COMPARE(desk.card->update_progress->value(), 56);
        QCOMPARE(desk.card->update_progress_msg->text(), QStringLiteral("Downloading: 1.1 / 2.0 MB"));

        // The box is awaited before the final report is sent, since that report is what opens it.
        // The returned record is filled in later, when the box appears.
        const auto shown = answer_box();
        // The second argument ends the installation, as a success flag and a message; the call
        // without it above only reports progress.
        desk.updates.report({{1.0, QStringLiteral("Update installed successfully.")}},
                            std::pair{true, QStringLiteral("Update installed successfully.")});
        QTRY_VERIFY(shown->labels.contains(QStringLiteral("Update Complete")));
        QCOMPARE(shown->message, QStringLiteral("The application will restart now to apply the update."));
        QCOMPARE(desk.card->update_progress->value(), 100);
        // The last progress message has been replaced by the card's own restart text, while the
        // status line keeps the updater's closing message.
        QCOMPARE(desk.card->update_progress_msg->text(), QStringLiteral("Update installed! Restarting..."));
        QCOMPARE(desk.card->update_status_label->text(), QStringLiteral("Update installed successfully."));
        QVERIFY(!desk.card->btn_cancel_update->isVisible());
    }

    // Each message leads to one button text, and the rows cover wordings that could match two
    // stages. Case matters: "backup" in lower case stays at "Preparing update...", while "Backup"
    // gives "Backing up...".
    void the_install_button_names_the_stage_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("button");
        QTest::newRow("lower-case backup")
            << QStringLiteral("Creating pre-update backup...") << QStringLiteral("Preparing update...");
        // This message also contains "Downloading", so the row fixes which word wins: "Backup"
        // comes before it.
        QTest::newRow("Backup first") << QStringLiteral("Backup uploaded to Google Drive. Downloading update...")
                                      << QStringLiteral("Backing up...");
        QTest::newRow("downloading") << QStringLiteral("Downloading: 0.5 / 2.0 MB") << QStringLiteral("Downloading...");
        // "Download complete" is not "Downloading", so the text must move on to "Verifying...". In
        // the next row "verified" likewise must not count as "Verifying".
        QTest::newRow("verifying") << QStringLiteral("Download complete. Verifying integrity...")
                                   << QStringLiteral("Verifying...");
        QTest::newRow("installing") << QStringLiteral("Integrity verified. Installing...")
                                    << QStringLiteral("Installing...");
    }
    void the_install_button_names_the_stage()
    {
        QFETCH(QString, message);
        QFETCH(QString, button);
        UpdateDesk desk;
        desk.start_install();
        desk.updates.report({{0.05, message}});
        // The report reaches the card through the event loop, so the message is waited for first;
        // the button can then be compared directly.
        QTRY_COMPARE(desk.card->update_progress_msg->text(), message);
        QCOMPARE(desk.card->btn_install_update->text(), button);
    }

    void a_failed_installation_says_why_and_offers_the_button_again()
    {
        UpdateDesk desk;
        desk.start_install();
        const auto shown = answer_box();
        // An empty step list with a false result: the installation ends without any progress
        // having been reported.
        desk.updates.report({}, std::pair{false, QStringLiteral("Download failed.")});
        QTRY_VERIFY(shown->labels.contains(QStringLiteral("Update Failed")));
        QCOMPARE(shown->message, QStringLiteral("Could not complete the update:\nDownload failed."));
        QVERIFY(!desk.card->update_progress->isVisible());
        QVERIFY(!desk.card->btn_cancel_update->isVisible());
        // The button must be usable again with its first text, so that the user can try once more
        // without another check.
        QVERIFY(desk.card->btn_install_update->isEnabled());
        QCOMPARE(desk.card->btn_install_update->text(), QStringLiteral("Download and Install Update"));
    }

    void a_refused_installation_puts_the_card_back_and_warns()
    {
        UpdateDesk desk;
        desk.check(desk.offered());
        // The offer stands, but the updater will now refuse to start when the user confirms it.
        desk.updates.holds_update = false;
        // Shared because the inner handler fills it while the test body is still waiting to read
        // it; each lambda holds its own reference.
        const auto seen = std::make_shared<ShownBox>();
        answer_next_modal([seen](QDialog* dialog) {
            // Two boxes follow one another here. The handler for the warning is set inside the
            // first one, before "Yes" is clicked, because that click is what leads to the warning.
            answer_next_modal([seen](QDialog* warning) {
                *seen = read_box(warning);
                click_button(warning, QStringLiteral("OK"));
            });
            click_button(dialog, QStringLiteral("Yes"));
        });
        QTest::mouseClick(desk.card->btn_install_update, Qt::LeftButton);
        QTRY_VERIFY(seen->labels.contains(QStringLiteral("Update Not Started")));
        QVERIFY(!desk.card->update_progress->isVisible());
        QVERIFY(!desk.card->update_progress_msg->isVisible());
        QVERIFY(!desk.card->btn_cancel_update->isVisible());
        QVERIFY(desk.card->btn_install_update->isEnabled());
        QCOMPARE(desk.card->btn_install_update->text(), QStringLiteral("Download and Install Update"));
    }

    void cancel_asks_the_updater_and_later_reports_still_show()
    {
        UpdateDesk desk;
        desk.start_install();
        desk.updates.report({{0.2, QStringLiteral("Backup: Uploading: 1.0 / 4.0 MB")}});
        QTRY_COMPARE(desk.card->update_progress->value(), 20);
        QTest::mouseClick(desk.card->btn_cancel_update, Qt::LeftButton);
        // Cancelling only passes the request to the updater. The bar therefore stays in view
        // below, although the cancel button is already gone and the install button has its resting
        // text back.
        QCOMPARE(desk.updates.cancels, 1);
        QCOMPARE(desk.card->update_progress_msg->text(), QStringLiteral("Update cancelled."));
        QCOMPARE(desk.card->update_status_label->text(), QStringLiteral("Update cancelled by user."));
        QVERIFY(desk.card->update_progress->isVisible());
        QVERIFY(!desk.card->btn_cancel_update->isVisible());
        QCOMPARE(desk.card->btn_install_update->text(), QStringLiteral("Download and Install Update"));

        const auto shown = answer_box();
        // The updater now ends the cancelled run with a failure. The card treats it as any other
        // failed end: it shows the box and hides the bar at last.
        desk.updates.report({}, std::pair{false, QStringLiteral("Update cancelled by user.")});
        QTRY_COMPARE(shown->message, QStringLiteral("Could not complete the update:\nUpdate cancelled by user."));
        QVERIFY(!desk.card->update_progress->isVisible());
    }

    void the_preference_is_stored_at_once_and_a_missing_row_means_on()
    {
        UpdateDesk desk;
        QVERIFY(desk.card->auto_check_updates->isChecked());
        // Building the card must not write a row: the ticked box comes from the default for a
        // missing setting.
        QVERIFY(!get_setting(desk.db.conn(), QStringLiteral("auto_check_updates")));
        QSignalSpy followed(desk.card.get(), &SoftwareUpdateCard::auto_check_changed);
        desk.card->auto_check_updates->setChecked(false);
        // Read straight after the change with no event loop in between, so the value has to be
        // written during the toggle itself. Off is stored as "0" and on as "1".
        QCOMPARE(get_setting(desk.db.conn(), QStringLiteral("auto_check_updates")), QStringLiteral("0"));
        desk.card->auto_check_updates->setChecked(true);
        QCOMPARE(get_setting(desk.db.conn(), QStringLiteral("auto_check_updates")), QStringLiteral("1"));
        QCOMPARE(followed.size(), 2);
        QCOMPARE(followed.at(0).at(0).toBool(), false);
        QCOMPARE(followed.at(1).at(0).toBool(), true);
        // Neither write may leave a transaction open on the connection.
        QVERIFY(!desk.db.conn().in_transaction());

        desk.card->auto_check_updates->setChecked(false);
        // A new card over the same database has to come up unticked, which shows that the choice
        // was read from the stored row and not kept in the old widget.
        desk.make();
        QVERIFY(!desk.card->auto_check_updates->isChecked());
        QVERIFY(!desk.settings.auto_update_checks_wanted());
    }

    // An account that may only view the settings is turned away by the box and the install
    // button alike, and nothing is stored or started.
    void a_viewer_neither_switches_checks_nor_installs()
    {
        // A staff account that may read the settings but not change them.
        UpdateDesk desk(QStringLiteral(R"({"settings": ["read"]})"));
        QSignalSpy followed(desk.card.get(), &SoftwareUpdateCard::auto_check_changed);
        const auto denied = answer_box();
        // A real click is used, which switches the box before the refusal. The checks below
        // require it to be ticked again, with no row stored and no signal sent.
        QTest::mouseClick(desk.card->auto_check_updates, Qt::LeftButton);
        QTRY_VERIFY(denied->labels.contains(QStringLiteral("Access Denied")));
        QVERIFY(desk.card->auto_check_updates->isChecked());
        QVERIFY(!get_setting(desk.db.conn(), QStringLiteral("auto_check_updates")));
        QCOMPARE(followed.size(), 0);

        // Looking for an update is open to a viewer; only installing it is refused.
        desk.check(desk.offered());
        const auto again = answer_box();
        QTest::mouseClick(desk.card->btn_install_update, Qt::LeftButton);
        QTRY_VERIFY(again->labels.contains(QStringLiteral("Access Denied")));
        // The permission is checked before the confirming question, so the viewer meets the
        // refusal in its place.
        QVERIFY(!again->labels.contains(QStringLiteral("Install Update?")));
        QVERIFY(!desk.card->update_progress->isVisible());
        QCOMPARE(desk.card->btn_install_update->text(), QStringLiteral("Download and Install Update"));
    }
};

QTEST_MAIN(SettingsUpdateCardTest)
#include "test_settings_update_card.moc"
