#pragma once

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

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

// The real program driven as a user drives it: a data folder holding the benchmark database and
// one account, the program started on it as a child process of the bench, the account signed in
// through the sign-in window. A child prints each figure as a "figure NAME VALUE" line.

inline const QString kBenchUsername = QStringLiteral("admin");
inline const QString kBenchPassword = QStringLiteral("Bench-pass-1");
inline constexpr const char* kBenchChildFlag = "--child";

inline void print_figure(const QString& name, double value)
{
    std::printf("figure %s %.2f\n", qPrintable(name), value);
    std::fflush(stdout);
}

inline double median_of(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Builds the benchmark database of `size` at `path` when that file is empty, and keeps it.
inline void build_bench_file(const QString& path, const QTemporaryDir& folder, const BenchDatabaseSize& size)
{
    char program[] = "bench";
    QByteArray named = path.toLocal8Bit();
    char* args[] = {program, named.data()};
    open_bench_database(2, args, folder, size);
}

// Fills `folder` as the program's data folder: a copy of `bench_file` (the benchmark database
// built there when empty) with one super administrator; `adjust` then changes the data as the
// bench needs before it is committed.
inline void prepare_data_folder(const QTemporaryDir& folder, const QString& bench_file,
                                const std::function<void(Db&)>& adjust = {})
{
    qputenv("APPDATA", folder.path().toLocal8Bit());
    const QByteArray db_path = get_db_path().toLocal8Bit();
    if (!bench_file.isEmpty()) QFile::copy(bench_file, QString::fromLocal8Bit(db_path));
    char program[] = "bench";
    char* args[] = {program, const_cast<char*>(db_path.constData())};
    auto database = open_bench_database(2, args, folder);
    Db& conn = database->get_connection();
    if (!conn.scalar(QStringLiteral("SELECT COUNT(*) FROM users")).toLongLong())
        register_first_super_admin(conn, QStringLiteral("Lab Admin"), kBenchUsername, kBenchPassword);
    if (adjust) adjust(conn);
    conn.commit();
    conn.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// In the child: waits for the sign-in window's first paint and `typing_ms` more (a user's typing,
// while the event loop turns), types the account and presses Enter on the password (restarting
// `clock` then), and returns the milliseconds until the main window is painted, -1 when it never
// was.
inline double sign_in(CorvunApp& corvun, QElapsedTimer& clock, int typing_ms = 0)
{
    clock.restart();
    if (ms_until_painted(clock, [](QWidget* painted) { return painted && painted->window()->inherits("LoginWindow"); })
        < 0)
        return -1;
    if (typing_ms > 0) {
        QEventLoop typing;
        QTimer::singleShot(typing_ms, &typing, &QEventLoop::quit);
        typing.exec();
    }
    LoginWindow* login = corvun.controller->login_window;
    login->username_input->input_field->setText(kBenchUsername);
    login->password_input->input_field->setText(kBenchPassword);
    clock.restart();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(login->password_input->input_field, &enter);
    return ms_until_painted(clock,
                            [](QWidget* painted) { return painted && qobject_cast<MainWindow*>(painted->window()); });
}

// The dashboard's first paint with its figures: read at its show or ahead of it, during the
// sign-in, when no load of the page's own is seen.
inline std::function<bool(QWidget*)> painted_with_figures(const DashboardPage* page)
{
    return [=](QWidget* painted) { return page->_cached_result && !page->is_loading() && within(painted, page); };
}

// Turns the event loop until `done` holds (looked at every 10 ms) or `timeout_ms` passed.
inline void wait_until(const std::function<bool()>& done, int timeout_ms)
{
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || waited.elapsed() > timeout_ms) loop.quit();
    });
    poll.start(10);
    if (!done()) loop.exec();
}

inline void turn_loop_for(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Starts this program (or `program`) `runs` times with the child flag and `arguments` on the data
// folder, one after the other, and gathers the figures the children printed, by name in the order
// of runs.
inline QMap<QString, QList<double>> run_children(const QTemporaryDir& folder, int runs,
                                                 const QStringList& arguments = {}, const QString& program = {})
{
    QMap<QString, QList<double>> figures;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("APPDATA"), folder.path());
        // Nothing leaves the machine: the network probe knocks on a closed local port.
        environment.insert(QStringLiteral("CORVUN_PROBE_HOSTS"), QStringLiteral("127.0.0.1:9"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(program.isEmpty() ? QCoreApplication::applicationFilePath() : program,
                    QStringList{QString::fromLatin1(kBenchChildFlag)} + arguments);
        child.waitForFinished(180000);
        while (child.canReadLine()) {
            const QStringList words = QString::fromUtf8(child.readLine()).trimmed().split(QLatin1Char(' '));
            if (words.size() == 3 && words[0] == QLatin1String("figure")) figures[words[1]] << words[2].toDouble();
        }
    }
    return figures;
}

// "  NAME   MEDIAN   (each run)" for the figure, nothing when no child printed it.
inline void print_median_line(const QString& name, const QList<double>& values, int name_width = 30)
{
    if (values.isEmpty()) return;
    QStringList each;
    for (double value : values) each << QString::number(value, 'f', 1);
    std::printf("  %-*s %9.1f   (%s)\n", name_width, qPrintable(name), median_of(values),
                qPrintable(each.join(QLatin1Char(' '))));
    std::fflush(stdout);
}
