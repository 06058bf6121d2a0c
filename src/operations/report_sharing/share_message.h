#pragma once

#include <QString>
#include <QUrl>

// The application setting ReportsService::whatsapp_send_base reads: where the share dialog's
// WhatsApp button sends its message; https://api.whatsapp.com when it is unset or not an
// http(s) address.
inline const QString WHATSAPP_SEND_BASE_SETTING = QStringLiteral("whatsapp_send_base");

// `base`/send?text= the greeting with the patient's name and the link, every byte of its UTF-8
// form but letters, digits, _ . - ~ and / written as %XX. No phone number: the user picks the
// chat.
QUrl whatsapp_share_url(const QString& base, const QString& patient_name, const QString& link);
