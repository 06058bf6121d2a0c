#include "services/updates/app_version.h"

#include "core/environment.h"
#include "core/logging.h"
#include "data/json_text.h"
#include "services/backend/google_credentials.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <stdexcept>

namespace {

Logger updater_log() { return get_logger(QStringLiteral("src.services.updater_service")); }

int code_of(const Json& value)
{
    if (value.is_number_integer()) return static_cast<int>(value.get<qint64>());
    if (value.is_number_float()) return static_cast<int>(std::trunc(value.get<double>()));
    if (value.is_string()) {
        bool ok = false;
        const int code = QString::fromStdString(value.get<std::string>()).trimmed().toInt(&ok);
        if (ok) return code;
    }
    throw std::runtime_error("version_code is not an integer: " + value.dump());
}

}  // namespace

AppVersion load_version_info(const QString& file_path)
{
    if (!QFileInfo::exists(file_path)) return {};
    try {
        QFile file(file_path);
        if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
        const QByteArray text = file.readAll();
        const Json document = Json::parse(text.begin(), text.end());
        if (!document.is_object()) throw std::runtime_error("version.json is not a JSON object");
        AppVersion version;
        if (document.contains("version_name")) {
            const Json& name = document["version_name"];
            version.name = name.is_string() ? QString::fromStdString(name.get<std::string>())
                                            : QString::fromStdString(name.dump());
        }
        if (document.contains("version_code")) version.code = code_of(document["version_code"]);
        updater_log().info(QStringLiteral("Loaded version from %1: v%2 (code %3)")
                               .arg(QFileInfo(file_path).absoluteFilePath(), version.name)
                               .arg(version.code));
        return version;
    } catch (const std::exception& error) {
        updater_log().warning(QStringLiteral("Could not load version.json, using fallback: ")
                              + QString::fromUtf8(error.what()));
        return {};
    }
}

QString program_folder()
{
    if (is_packaged()) return QFileInfo(executable_path()).absolutePath();
    const QString root = source_tree_root();
    return root.isEmpty() ? QFileInfo(executable_path()).absolutePath() : root;
}

const AppVersion& app_version()
{
    static const AppVersion version =
        load_version_info(QDir(program_folder()).filePath(QStringLiteral("version.json")));
    return version;
}
