// The update check a start runs, end to end against the loopback vendor server: the program's
// own start-up on a fresh data folder whose api_config.json names the server, and the first
// registration. The update found is announced in the "Software Update" box and the settings
// page's card shows the check.
#include "data/json_text.h"
#include "fakes/fake_vendor_backend.h"
#include "pages/settings/settings_page.h"
#include "pages/settings/software_update_card.h"
#include "program_run.h"
#include "services/backend/backend_config.h"

#include <memory>

namespace {

// Runs one scenario through three members: data_ holds the data folder, run_ starts the program
// and registers the administrator, and backend_ plays the server that offers version 9.9.9. The
// server has to be up and configured after the start but before the registration, because the main
// window's update check follows the registration. The offer is then confirmed three ways: in the
// box, in the server's request count and on the settings card.
const QString kAdminUser = QStringLiteral("amna");
const QString kAdminPassword = QStringLiteral("Str0ng-pass");

}  // namespace

class UpdateOfferAtStartTest : public QObject {
    Q_OBJECT

public:
    UpdateOfferAtStartTest(int& argc, char** argv) : run_(argc, argv) {}

private slots:
    // Members are destroyed in reverse order, backend_ first, so without this reset the program
    // would outlive the server it talks to.
    void cleanupTestCase() { run_.corvun.reset(); }

    void the_update_is_announced_after_the_first_registration()
    {
        run_.start();
        serve_the_update();
        const ProgramRun::Registration registered =
            run_.register_super_admin(QStringLiteral("amna rao"), kAdminUser, kAdminPassword);
        QVERIFY(registered.window);
        expect_the_offer(*registered.window);
    }

private:
    // The server's thread needs the application, so it comes once the start made it.
    void serve_the_update()
    {
        backend_ = std::make_unique<FakeVendorBackend>();
        backend_->answer_update_check(200, R"({"update_available": true, "is_mandatory": false,
            "latest_version": {"version_name": "9.9.9", "version_code": 999, "changelog": "Faster reports",
            "file_hash": "00", "download_url": "/files/corvun-9.9.9.exe"}})");
        write_file(QDir(data_.appdata()).filePath(QStringLiteral("CorvunV2/api_config.json")),
                   json_dumps(Json{{"base_url", backend_->base_url().toStdString()}}).toUtf8());
        // The program has already started by now, so the file just written takes effect through
        // this reload.
        BackendConfig::reload();
    }

    void expect_the_offer(MainWindow& window)
    {
        const int checks_before = static_cast<int>(backend_->requests_to("GET", "/api/software/check-update/").size());
        // Shared with the handler, which runs later from the event loop and may still be waiting
        // when a failed check has ended this function.
        auto offer = std::make_shared<ShownBox>();
        answer_next_modal(
            [offer](QDialog* box) {
                *offer = read_box(box);
                click_button(box, QStringLiteral("OK"));
            },
            [](QDialog* box) { return read_box(box).labels.contains(QStringLiteral("Software Update")); });
        QTRY_VERIFY_WITH_TIMEOUT(!offer->message.isEmpty(), 20000);
        QVERIFY2(offer->message.startsWith(QStringLiteral("🆕 Update Available: v9.9.9\n\nFaster reports")),
                 qPrintable(offer->message));
        // Exactly one more request than before: a check that ran twice fails here too.
        QCOMPARE(backend_->requests_to("GET", "/api/software/check-update/").size(), checks_before + 1);
        window.switch_page(QStringLiteral("settings"));
        auto* settings = qobject_cast<SettingsPage*>(window.pages.value(QStringLiteral("settings")));
        QVERIFY(settings);
        SoftwareUpdateCard& card = *settings->update_settings;
        const QString status = card.update_status_label->text();
        QVERIFY2(status.startsWith(QStringLiteral("Last checked: ")) && status != QLatin1String("Last checked: Never"),
                 qPrintable(status));
        // isVisibleTo() looks only at the widgets up to the card, so the result does not depend on
        // whether the card itself is on screen.
        QVERIFY(card.update_info_widget->isVisibleTo(&card));
        QCOMPARE(card.update_new_version_label->text(), QStringLiteral("New Version Available: v9.9.9"));
    }

    TempAppData data_;
    ProgramRun run_;
    std::unique_ptr<FakeVendorBackend> backend_;
};

int main(int argc, char** argv)
{
    // Set before the application exists, so times are read in one zone from the beginning.
    qputenv("TZ", "UTC");
    tzset();
    UpdateOfferAtStartTest test(argc, argv);
    return QTest::qExec(&test, argc, argv);
}

#include "test_update_offer_at_start.moc"
