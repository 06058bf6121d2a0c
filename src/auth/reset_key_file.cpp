/*
 * Builds the reset-key file's JSON text, with a labelled hash standing in for the device
 * identifier.
 */
#include "auth/reset_key_file.h"

#include "data/json_text.h"

#include <QCryptographicHash>

namespace {

const QByteArray kFingerprintLabel = QByteArrayLiteral("corvun-reset-key-file:");

}  // namespace

// The label makes the digest differ from a plain SHA-256 of the identifier; changing it changes
// every fingerprint.
QString machine_id_fingerprint(const QString& machine_id)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(kFingerprintLabel + machine_id.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString reset_key_file_text(const QString& username, const QString& reset_key, const QString& machine_id)
{
    Json document = Json::object();
    document["username"] = username.toStdString();
    document["reset_key"] = reset_key.toStdString();
    document["machine_id"] = machine_id_fingerprint(machine_id).toStdString();
    document["instructions"] = kResetKeyFileInstructions.toStdString();
    QString text = json_dumps(document, true, 4);
#ifdef Q_OS_WIN
    // JSON escapes line breaks inside values, so this touches only the breaks of the layout.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
#endif
    return text;
}
