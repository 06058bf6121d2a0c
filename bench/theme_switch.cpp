// Times a theme switch in the real program on the benchmark database: signed in, every page the
// window builds ahead of time opened once, then from the click on the settings page's "Save UI
// Settings" until the rebuilt settings page's first paint pass ends, to dark and back to light.
// With CORVUN_BENCH_GRAB_DIR set, the window after each first switch is saved there as
// theme_<name>.png, to compare looks by eye.
#include "app/app_controller.h"
#include "app/application.h"
#include "app/login/auth_input.h"
#include "app/login/login_window.h"
#include "app/main_window.h"
#include "app/page_table.h"
#include "auth/first_registration.h"
#include "bench_database.h"
#include "bench_platform.h"
#include "core/config.h"
#include "data/local_db.h"
#include "first_paint.h"
#include "pages/settings/general_settings_card.h"
#include "pages/settings/settings_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRounds = 5;
constexpr int kSettleMs = 300;
const QString kUsername = QStringLiteral("admin");
const QString kPassword = QStringLiteral("Bench-pass-1");

void run_events_for(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The pages a user has in the window after working a while, then the settings page in front.
void open_pages(MainWindow& window)
{
    for (const QString& page_id : PRECREATE_ORDER) window.switch_page(page_id);
    window.switch_page(QStringLiteral("settings"));
    run_events_for(kSettleMs);
}

QPushButton* save_ui_button(SettingsPage& settings)
{
    for (QPushButton* button : settings.general_settings->save_buttons()) {
        if (button->text() == QLatin1String("Save UI Settings")) return button;
    }
    std::fprintf(stderr, "No \"Save UI Settings\" button on the settings page\n");
    std::_Exit(1);
}

double switch_to(MainWindow& window, const QString& theme)
{
    const QPointer<SettingsPage> clicked = qobject_cast<SettingsPage*>(window.pages.value(QStringLiteral("settings")));
    if (!clicked) {
        std::fprintf(stderr, "The settings page is not open\n");
        std::_Exit(1);
    }
    clicked->general_settings->dark_mode->setChecked(theme == QLatin1String("dark"));
    QPushButton* save = save_ui_button(*clicked);
    QElapsedTimer clock;
    clock.start();
    save->click();
    // The clicked button repaints in the old frame; the switch is done once the new page has painted.
    return ms_until_painted(clock, [&window, clicked](QWidget* painted) {
        QWidget* shown = window.pages.value(QStringLiteral("settings"));
        return shown && shown != clicked.data() && within(painted, shown);
    });
}

void grab(MainWindow& window, const QString& theme)
{
    const QString folder = qEnvironmentVariable("CORVUN_BENCH_GRAB_DIR");
    if (folder.isEmpty()) return;
    run_events_for(kSettleMs);
    window.grab().save(QDir(folder).filePath(QStringLiteral("theme_%1.png").arg(theme)));
}

}  // namespace

int main(int argc, char** argv)
{
    choose_bench_platform();
    qputenv("CORVUN_PROBE_HOSTS", "127.0.0.1:9");
    QTemporaryDir folder;
    qputenv("APPDATA", folder.path().toLocal8Bit());
    {
        // The program opens its own file in the data folder; a file named on the command line is
        // copied in, so that it is built only once.
        QCoreApplication paths(argc, argv);
        const QByteArray db_path = get_db_path().toLocal8Bit();
        if (argc > 1) QFile::copy(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(db_path));
        char* args[] = {argv[0], const_cast<char*>(db_path.constData())};
        auto database = open_bench_database(2, args, folder);
        if (argc > 1 && !QFile::exists(QString::fromLocal8Bit(argv[1])))
            QFile::copy(QString::fromLocal8Bit(db_path), QString::fromLocal8Bit(argv[1]));
        if (!database->get_connection().scalar(QStringLiteral("SELECT COUNT(*) FROM users")).toLongLong())
            register_first_super_admin(database->get_connection(), QStringLiteral("Lab Admin"), kUsername, kPassword);
        std::printf("%s\n", qPrintable(describe_bench_database(*database, {"patients", "reports"})));
    }
    auto corvun = create_app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    ms_until_painted(clock, [](QWidget* painted) { return painted && painted->window()->inherits("LoginWindow"); });
    LoginWindow* login = corvun->controller->login_window;
    login->username_input->input_field->setText(kUsername);
    login->password_input->input_field->setText(kPassword);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(login->password_input->input_field, &enter);
    ms_until_painted(clock, [](QWidget* painted) { return painted && qobject_cast<MainWindow*>(painted->window()); });
    MainWindow& window = *corvun->controller->main_window;
    window.resize(1920, 1080);

    QList<double> to_dark;
    QList<double> to_light;
    for (int round = 0; round < kRounds; ++round) {
        open_pages(window);
        to_dark << switch_to(window, QStringLiteral("dark"));
        if (round == 0) grab(window, QStringLiteral("dark"));
        open_pages(window);
        to_light << switch_to(window, QStringLiteral("light"));
        if (round == 0) grab(window, QStringLiteral("light"));
    }
    std::printf("theme switch to dark, %lld pages open:  median %7.2f ms  worst %7.2f ms  (target: <= 500 ms)\n",
                static_cast<long long>(PRECREATE_ORDER.size()), median(to_dark),
                *std::max_element(to_dark.cbegin(), to_dark.cend()));
    std::printf("theme switch to light, %lld pages open: median %7.2f ms  worst %7.2f ms  (target: <= 500 ms)\n",
                static_cast<long long>(PRECREATE_ORDER.size()), median(to_light),
                *std::max_element(to_light.cbegin(), to_light.cend()));
    std::fflush(stdout);
    // Nothing after the figures is measured: the window's close would ask about backups.
    std::_Exit(0);
}
