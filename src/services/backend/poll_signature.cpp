/*
 * Computes a keyed hash and keeps 32 hexadecimal characters, which stand for 16 of its 32 bytes.
 */
#include "services/backend/poll_signature.h"

#include <QMessageAuthenticationCode>

QString poll_signature(const QString& secret, const QString& device_id)
{
    const QByteArray mac =
        QMessageAuthenticationCode::hash(device_id.toUtf8(), secret.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(mac.toHex().left(32));
}
