/*
 * Builds the address that opens WhatsApp with a ready message. The text is percent-encoded first
 * and QUrl is told so, which keeps a %0A for the line break from being encoded again.
 */
#include "operations/report_sharing/share_message.h"

QUrl whatsapp_share_url(const QString& base, const QString& patient_name, const QString& link)
{
    const QString message =
        QStringLiteral("Hello, here is the lab report for ") + patient_name + QStringLiteral(":\n") + link;
    return QUrl::fromEncoded(base.toUtf8() + "/send?text=" + QUrl::toPercentEncoding(message, QByteArrayLiteral("/")),
                             QUrl::StrictMode);
}
