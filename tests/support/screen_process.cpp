/*
 * Runs one test function of this same program again in a child process whose primary screen has a
 * chosen size. The size travels in a JSON file that Qt's offscreen platform loads, and the child
 * inherits the rest of the parent's environment.
 */
#include "support/screen_process.h"

#include "support/temp_app_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

QString offscreen_screen_platform(const QString& dir, int width, int height, double dpr)
{
    const QString config = QDir(dir).filePath(QStringLiteral("screens.json"));
    write_file(config, QStringLiteral("{\"screens\": [{\"name\": \"primary\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                      "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": %3}]}")
                           .arg(width)
                           .arg(height)
                           .arg(dpr)
                           .toUtf8());
    return QStringLiteral("offscreen:configfile=") + config;
}

int run_test_on_screen(int width, const QString& test_function, const QString& argument, QString* output, int height)
{
    // Declared before the child so that it is destroyed after it: the screen file has to exist
    // while the child starts.
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), offscreen_screen_platform(dir.path(), width, height));
    env.insert(QStringLiteral("CORVUN_CHILD_ARGUMENT"), argument);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {test_function});
    child.waitForFinished(120000);
    if (output) *output = QString::fromUtf8(child.readAll());
    // A crashed child has no usable exit code, so -1 is returned.
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}
