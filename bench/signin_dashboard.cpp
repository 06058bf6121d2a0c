// Times the dashboard a user meets after signing in, in the real program on the benchmark
// database with one account: from Enter on the password until the main window is painted, until
// the dashboard's figures are painted and until its doctor commission tree is filled. Run on the
// database as seeded (every report created in one moment) and with the report creation times
// spread over the two years before now, as a laboratory's history is. The measured child is this
// program itself, started again with --child on a prepared data folder.
#include "app/app_controller.h"
#include "app/application.h"
#include "app/login/auth_input.h"
#include "app/login/login_window.h"
#include "app/main_window.h"
#include "auth/first_registration.h"
#include "bench_database.h"
#include "core/config.h"
#include "data/connection.h"
#include "data/local_db.h"
#include "first_paint.h"
#include "pages/dashboard/dashboard_page.h"
#include "ui/widgets/doctor_table/doctor_commission_table.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kChildFlag = "--child";
constexpr int kRuns = 5;
const QString kUsername = QStringLiteral("admin");
const QString kPassword = QStringLiteral("Bench-pass-1");
const QStringList kFigures = {QStringLiteral("enter_to_main_window"), QStringLiteral("enter_to_dashboard_figures"),
                              QStringLiteral("enter_to_commission_tree")};

void figure(const QString& name, double value)
{
    std::printf("figure %s %.2f\n", qPrintable(name), value);
    std::fflush(stdout);
}

// The paint of the dashboard once its figures' load has come and gone.
std::function<bool(QWidget*)> painted_after_load(const DashboardPage* page)
{
    auto saw_loading = std::make_shared<bool>(false);
    return [=](QWidget* painted) {
        if (page->is_loading()) *saw_loading = true;
        return *saw_loading && !page->is_loading() && within(painted, page);
    };
}

// Milliseconds from `since` until the commission tree holds its rows and its read is over.
double ms_until_tree_filled(const QElapsedTimer& since, const DoctorCommissionTable& table)
{
    const auto filled = [&] { return table.refresh_btn->isEnabled() && table.tree->topLevelItemCount() > 0; };
    if (!filled()) {
        QEventLoop loop;
        const QMetaObject::Connection rows =
            QObject::connect(table.tree->model(), &QAbstractItemModel::rowsInserted, &loop, [&] {
                if (filled()) loop.quit();
            });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(rows);
    }
    return filled() ? since.nsecsElapsed() / 1e6 : -1;
}

int run_child(int argc, char** argv)
{
    auto corvun = create_app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    if (ms_until_painted(clock, [](QWidget* painted) { return painted && painted->window()->inherits("LoginWindow"); })
        < 0)
        return 1;
    LoginWindow* login = corvun->controller->login_window;
    login->username_input->input_field->setText(kUsername);
    login->password_input->input_field->setText(kPassword);
    clock.restart();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(login->password_input->input_field, &enter);
    figure(kFigures[0], ms_until_painted(clock, [](QWidget* painted) {
               return painted && qobject_cast<MainWindow*>(painted->window());
           }));
    MainWindow& window = *corvun->controller->main_window;
    auto* dashboard = qobject_cast<DashboardPage*>(window.pages.value(QStringLiteral("dashboard")));
    figure(kFigures[1], ms_until_painted(clock, painted_after_load(dashboard)));
    figure(kFigures[2], ms_until_tree_filled(clock, *dashboard->doctor_commission_table));
    // Nothing after the figures is measured: the window's close would ask about backups.
    std::_Exit(0);
}

// A data folder holding a copy of the benchmark database with one account; with `spread`, the
// report creation times are spread over two years, the newest now.
void prepare_data_folder(const QTemporaryDir& folder, const QString& bench_file, bool spread)
{
    qputenv("APPDATA", folder.path().toLocal8Bit());
    const QByteArray db_path = get_db_path().toLocal8Bit();
    if (!bench_file.isEmpty()) QFile::copy(bench_file, QString::fromLocal8Bit(db_path));
    char program[] = "bench";
    char* args[] = {program, const_cast<char*>(db_path.constData())};
    auto database = open_bench_database(2, args, folder);
    Db& conn = database->get_connection();
    if (!conn.scalar(QStringLiteral("SELECT COUNT(*) FROM users")).toLongLong())
        register_first_super_admin(conn, QStringLiteral("Lab Admin"), kUsername, kPassword);
    if (spread) {
        conn.execute(QStringLiteral(
            "UPDATE reports SET created_at = datetime('now', '-' || (((SELECT MAX(id) FROM reports) - id) * 315) "
            "|| ' seconds')"));
    } else {
        conn.execute(QStringLiteral("UPDATE reports SET created_at = datetime('now')"));
    }
    conn.commit();
    conn.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

void run_children(const QTemporaryDir& folder, const char* what)
{
    QMap<QString, QList<double>> figures;
    for (int run = 0; run < kRuns; ++run) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("APPDATA"), folder.path());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildFlag)});
        child.waitForFinished(180000);
        while (child.canReadLine()) {
            const QStringList words = QString::fromUtf8(child.readLine()).trimmed().split(QLatin1Char(' '));
            if (words.size() == 3 && words[0] == QLatin1String("figure")) figures[words[1]] << words[2].toDouble();
        }
    }
    std::printf("%s, medians of %d runs (ms; -1: never came)\n", what, kRuns);
    for (const QString& name : kFigures) {
        const QList<double> values = figures.value(name);
        if (values.isEmpty()) continue;
        QStringList each;
        for (double value : values) each << QString::number(value, 'f', 1);
        std::printf("  %-30s %9.1f   (%s)\n", qPrintable(name), median(values),
                    qPrintable(each.join(QLatin1Char(' '))));
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strcmp(argv[1], kChildFlag) == 0) return run_child(argc, argv);

    QCoreApplication app(argc, argv);
    const QString bench_file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTemporaryDir one_moment;
    QTemporaryDir spread;
    prepare_data_folder(one_moment, bench_file, false);
    prepare_data_folder(spread, bench_file, true);
    std::printf("targets: figures painted under 250 ms, tree filled under 1000 ms\n");
    run_children(one_moment, "every report created in one moment");
    run_children(spread, "creation spread over two years");
    return 0;
}
