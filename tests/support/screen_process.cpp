#include "support/screen_process.h"

#include "support/temp_app_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

int run_test_on_screen(int width, const QString& test_function, const QString& argument, QString* output)
{
    QTemporaryDir dir;
    const QString config = QDir(dir.path()).filePath(QStringLiteral("screens.json"));
    write_file(config, QStringLiteral("{\"screens\": [{\"name\": \"primary\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                      "\"height\": 900, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                           .arg(width)
                           .toUtf8());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QStringLiteral("CORVUN_CHILD_ARGUMENT"), argument);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {test_function});
    child.waitForFinished(120000);
    if (output) *output = QString::fromUtf8(child.readAll());
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}
