/*
 * Picks the key label: the environment variable's value if it passes the checks, otherwise the
 * shipped one.
 */
#include "services/backup/backup_key_label.h"

#include "core/errors.h"

#include <QtGlobal>

namespace {

constexpr int kLabelLength = 21;

// Narrower than ASCII: only the printable range from space to "~" passes, so tabs, line ends and
// UTF-8 bytes are refused.
bool is_ascii(const QByteArray& text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) return false;
    }
    return true;
}

}  // namespace

QByteArray backup_key_label()
{
    const QByteArray configured = qgetenv(kBackupKeyLabelVariable);
    // An unset variable and an empty one look alike here.
    if (configured.isEmpty()) return QByteArray(kShippedBackupKeyLabel);
    if (configured.size() != kLabelLength || !configured.endsWith(':') || !is_ascii(configured)) {
        throw DataError(QStringLiteral("%1 must be 21 ASCII characters ending in \":\".")
                            .arg(QString::fromLatin1(kBackupKeyLabelVariable)));
    }
    return configured;
}
