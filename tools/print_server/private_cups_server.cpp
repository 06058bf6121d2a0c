#include "print_server/private_cups_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <utility>

namespace {

bool write_file(const QString& path, const QByteArray& text, QFileDevice::Permissions permissions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) return false;
    return file.setPermissions(permissions);
}

quint16 free_loopback_port()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// The backend behind "capture:<folder>": writes each job's document to <folder>/<job>.pdf,
// first under a temporary name, so a file that is there is whole.
constexpr char kCaptureBackend[] = R"(#!/bin/sh
[ $# -eq 0 ] && { echo 'direct capture "Unknown" "Job capture"'; exit 0; }
out="${DEVICE_URI#capture:}/$1.pdf"
if [ -n "$6" ]; then cat "$6" > "$out.part"; else cat > "$out.part"; fi && mv "$out.part" "$out"
)";

}  // namespace

PrivateCupsServer::PrivateCupsServer(const QString& folder) : folder_(QDir(folder).absolutePath())
{
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/usr/local/sbin"});
    if (cupsd.isEmpty()) {
        why_not_ = QStringLiteral("cupsd is not installed");
        return;
    }
    installed_ = true;
    const quint16 port = free_loopback_port();
    const QDir root(folder_);
    for (const char* sub : {"spool", "cache", "state", "log", "tmp", "out", "bin/backend"}) root.mkpath(sub);
    // Filters and helper programs are the system's; only the backend is this server's own.
    for (const char* sub : {"filter", "daemon", "cgi-bin", "notifier", "monitor"}) {
        QFile::link(QStringLiteral("/usr/lib/cups/") + sub, root.filePath(QStringLiteral("bin/") + sub));
    }
    const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                     | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                     | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The backend and filters run as cupsd's own user, which must write the documents.
    QFile::setPermissions(root.filePath("out"), all);
    QFile::setPermissions(root.filePath("tmp"), all);
    const QByteArray config = "Listen 127.0.0.1:" + QByteArray::number(port)
                              + "\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    const QByteArray files =
        "ServerRoot " + folder_.toUtf8() + "\nRequestRoot " + root.filePath("spool").toUtf8() + "\nCacheDir "
        + root.filePath("cache").toUtf8() + "\nStateDir " + root.filePath("state").toUtf8() + "\nTempDir "
        + root.filePath("tmp").toUtf8() + "\nErrorLog " + root.filePath("log/error_log").toUtf8() + "\nAccessLog "
        + root.filePath("log/access_log").toUtf8() + "\nPageLog " + root.filePath("log/page_log").toUtf8()
        + "\nDataDir /usr/share/cups\nServerBin " + root.filePath("bin").toUtf8() + "\nSystemGroup root\n";
    const auto owner_only = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (port == 0 || !write_file(root.filePath("cupsd.conf"), config, owner_only | QFileDevice::ReadOther)
        || !write_file(root.filePath("cups-files.conf"), files, owner_only | QFileDevice::ReadOther)
        || !write_file(root.filePath("bin/backend/capture"), kCaptureBackend, owner_only | QFileDevice::ExeOwner)) {
        why_not_ = QStringLiteral("the server's files could not be written in ") + folder_;
        return;
    }
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    cupsd_.start(cupsd, {"-f", "-c", root.filePath("cupsd.conf"), "-s", root.filePath("cups-files.conf")});
    cupsd_.waitForStarted();
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && cupsd_.state() == QProcess::Running) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(200)) break;
        QThread::msleep(50);
    }
    if (cupsd_.state() != QProcess::Running || deadline.hasExpired()) {
        why_not_ = QStringLiteral("cupsd did not start: ") + QString::fromLocal8Bit(cupsd_.readAll());
        return;
    }
    qputenv("CUPS_SERVER", "127.0.0.1:" + QByteArray::number(port));
}

PrivateCupsServer::~PrivateCupsServer()
{
    if (cupsd_.state() == QProcess::NotRunning) return;
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(10000)) cupsd_.kill();
    cupsd_.waitForFinished(5000);
}

bool PrivateCupsServer::admin(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool PrivateCupsServer::add_queue(const QString& name)
{
    return admin(QStringLiteral("lpadmin"),
                 {"-p", name, "-E", "-v", QStringLiteral("capture:") + QDir(folder_).filePath("out"), "-m", "raw"});
}

QStringList PrivateCupsServer::documents() const
{
    const QDir out(QDir(folder_).filePath("out"));
    QList<std::pair<int, QString>> numbered;
    for (const QFileInfo& file : out.entryInfoList({"*.pdf"}, QDir::Files)) {
        numbered.append({file.baseName().toInt(), file.filePath()});
    }
    std::sort(numbered.begin(), numbered.end());
    QStringList paths;
    for (const auto& [job, path] : numbered) paths.append(path);
    return paths;
}

QStringList PrivateCupsServer::wait_for_documents(int count, int timeout_ms) const
{
    const QDeadlineTimer deadline(timeout_ms);
    QStringList found = documents();
    while (found.size() < count && !deadline.hasExpired()) {
        QThread::msleep(5);
        found = documents();
    }
    return found;
}
