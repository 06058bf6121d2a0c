// Times a start of the real program on an existing laboratory database (100,000 patients and
// an account): from the process start until the splash and then the sign-in window are shown.
// The measured child is this program itself, started again with --child: it runs the
// program's own start-up and reports each window as it is shown.
#include "app/application.h"
#include "auth/first_registration.h"
#include "bench_database.h"
#include "core/config.h"
#include "data/local_db.h"
#include "ui/splash_screen.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kChildFlag = "--child";
constexpr int kRuns = 5;

// Prints the class of each top-level window shown once start-up has handed over to the event
// loop; ends the run at the first one that is not the splash.
class ShownWindows : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow() && !widget->inherits("QMenu")) {
            const char* name = widget->metaObject()->className();
            std::printf("%s\n", name);
            std::fflush(stdout);
            if (std::strcmp(name, "CorvunSplashScreen") != 0) QCoreApplication::exit(0);
        }
        return false;
    }
};

int run_child(int argc, char** argv)
{
    auto corvun = create_app(argc, argv);
    // create_app returns with the splash on screen.
    if (corvun->splash && corvun->splash->isVisible()) std::printf("CorvunSplashScreen\n");
    std::fflush(stdout);
    ShownWindows watcher;
    corvun->app->installEventFilter(&watcher);
    return corvun->app->exec();
}

// APPDATA holding the benchmark database with one account, as a laboratory's machine would.
void prepare_data_folder(const QTemporaryDir& folder, char* program)
{
    qputenv("APPDATA", folder.path().toLocal8Bit());
    const QByteArray db_path = get_db_path().toLocal8Bit();
    char* args[] = {program, const_cast<char*>(db_path.constData())};
    auto database = open_bench_database(2, args, folder);
    register_first_super_admin(database->get_connection(), QStringLiteral("Lab Admin"), QStringLiteral("admin"),
                               QStringLiteral("Bench-pass-1"));
    const qint64 patients =
        database->get_connection().scalar(QStringLiteral("SELECT COUNT(*) FROM patients")).toLongLong();
    std::printf("database: %lld patients\n", static_cast<long long>(patients));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kChildFlag) == 0) return run_child(argc, argv);

    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    prepare_data_folder(folder, argv[0]);
    double splash_total = 0;
    double window_total = 0;
    for (int run = 0; run < kRuns; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildFlag)});
        double splash_ms = -1;
        double window_ms = -1;
        QString window;
        while (window_ms < 0 && child.waitForReadyRead(30000)) {
            while (child.canReadLine()) {
                const QString line = QString::fromUtf8(child.readLine()).trimmed();
                const double at = timer.nsecsElapsed() / 1e6;
                if (line == QLatin1String("CorvunSplashScreen")) {
                    splash_ms = at;
                } else if (!line.isEmpty()) {
                    window_ms = at;
                    window = line;
                }
            }
        }
        child.waitForFinished(30000);
        if (window_ms < 0) {
            std::printf("run %d: no window was shown\n", run + 1);
            return 1;
        }
        std::printf("run %d: splash shown after %.1f ms, %s after %.1f ms\n", run + 1, splash_ms, qPrintable(window),
                    window_ms);
        splash_total += splash_ms;
        window_total += window_ms;
    }
    std::printf("process start -> splash shown:      %.1f ms on average over %d runs\n", splash_total / kRuns, kRuns);
    std::printf("process start -> sign-in window:    %.1f ms on average over %d runs\n", window_total / kRuns, kRuns);
    return 0;
}
