#include "services/backend/google_credentials.h"

#include "core/environment.h"
#include "core/logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

Logger signin_log() { return get_logger(QStringLiteral("src.services.google_signin_service")); }

QString without_quotes_at_ends(const QString& value)
{
    const auto is_quote = [](QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); };
    qsizetype start = 0;
    qsizetype end = value.size();
    while (start < end && is_quote(value.at(start))) ++start;
    while (end > start && is_quote(value.at(end - 1))) --end;
    return value.mid(start, end - start);
}

GoogleCredentials credentials_in(const QMap<QString, QString>& settings)
{
    return {settings.value(QStringLiteral("GOOGLE_CLIENT_ID")), settings.value(QStringLiteral("GOOGLE_CLIENT_SECRET"))};
}

bool complete(const GoogleCredentials& credentials)
{
    return !credentials.client_id.isEmpty() && !credentials.client_secret.isEmpty();
}

}  // namespace

QMap<QString, QString> _load_env_file(const QString& env_path)
{
    QMap<QString, QString> settings;
    if (!QFileInfo::exists(env_path)) return settings;
    QFile file(env_path);
    if (!file.open(QIODevice::ReadOnly)) {
        signin_log().warning(QStringLiteral("Failed to parse %1: %2").arg(env_path, file.errorString()));
        return settings;
    }
    // Bytes that are not UTF-8 are dropped rather than kept as replacement characters.
    const QString text = QString::fromUtf8(file.readAll()).remove(QChar::ReplacementCharacter);
    static const QRegularExpression line_end(QStringLiteral("\r\n|\r|\n"));
    for (const QString& raw : text.split(line_end)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) continue;
        const QString value = without_quotes_at_ends(line.mid(equals + 1).trimmed());
        if (value.isEmpty()) continue;
        settings.insert(line.left(equals).trimmed(), value);
    }
    return settings;
}

GoogleCredentials _get_google_credentials(const QString& project_root)
{
    const GoogleCredentials from_environment{qEnvironmentVariable("GOOGLE_CLIENT_ID"),
                                             qEnvironmentVariable("GOOGLE_CLIENT_SECRET")};
    if (complete(from_environment)) return from_environment;
    if (is_packaged() || project_root.isEmpty()) return {};
    for (const char* relative : {"webapp/backend/.env", "webapp/backend/.env.local", ".env"}) {
        const QString path = QDir(project_root).filePath(QString::fromLatin1(relative));
        const GoogleCredentials found = credentials_in(_load_env_file(path));
        if (complete(found)) {
            signin_log().info(QStringLiteral("Loaded Google OAuth credentials from ") + path);
            return found;
        }
    }
    return {};
}

QString source_tree_root()
{
    QDir folder(QFileInfo(executable_path()).absolutePath());
    do {
        if (QFileInfo(folder.filePath(QStringLiteral("src/services"))).isDir()) return folder.absolutePath();
    } while (folder.cdUp());
    return {};
}
