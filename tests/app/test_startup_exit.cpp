// A start-up whose database cannot be opened ends the program's own event loop with status 1
// once the error box has been read, instead of leaving the splash up.
#include "app/application.h"
#include "support/shown_box.h"
#include "support/temp_app_data.h"
#include "ui/splash_screen.h"

#include <QDialog>
#include <QTimer>
#include <QtTest>

namespace {
std::unique_ptr<CorvunApp> g_corvun;
}

class StartupExitTest : public QObject {
    Q_OBJECT

private slots:
    void an_unopenable_database_ends_the_run_with_status_1()
    {
        ShownBox shown;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&shown] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            shown = read_box(box);
            box->reject();
        });
        answer.start(20);
        QCOMPARE(g_corvun->app->exec(), 1);
        QCOMPARE(shown.kind, QStringLiteral("error"));
        QVERIFY(shown.labels.contains(QStringLiteral("Start-up failed")));
        QVERIFY2(shown.message.contains(QStringLiteral("CorvunV2")), qPrintable(shown.message));
        QVERIFY(!g_corvun->splash || !g_corvun->splash->isVisible());
        QVERIFY(!g_corvun->controller);
    }
};

int main(int argc, char** argv)
{
    TempAppData data;
    // A file where the data folder belongs: the database cannot be created.
    write_file(data.appdata() + QStringLiteral("/CorvunV2"), "not a folder");
    g_corvun = create_app(argc, argv);
    StartupExitTest test;
    const int failures = QTest::qExec(&test, argc, argv);
    g_corvun.reset();
    return failures;
}

#include "test_startup_exit.moc"
