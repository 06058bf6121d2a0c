#pragma once

#include "operations/receipts/receipt.h"

#include <QString>
#include <QUrl>

class Db;

// The bill of a receipt sent to the patient through WhatsApp Web, opened in the browser.

// Where WhatsApp Web is: the application setting "whatsapp_web_host", or https://web.whatsapp.com
// when it is unset or not an http(s) address.
inline const QString WHATSAPP_HOST_SETTING = QStringLiteral("whatsapp_web_host");
QString whatsapp_web_host(Db& conn);

// The digits of `phone` in their order, a ten-digit number with "91" in front; empty when it
// holds no digit.
QString whatsapp_phone_digits(const QString& phone);

// The summary the patient gets: receipt number, amount, status and the local date it was issued.
QString receipt_whatsapp_text(const Receipt& receipt, const QString& currency, const QString& company);

// `host`/send?phone=digits&text=message, every byte of the message's UTF-8 form but letters,
// digits and _ . - ~ / written as %XX.
QUrl whatsapp_send_url(const QString& host, const QString& digits, const QString& text);

// What to open for the receipt: the send address to the patient's phone, or
// WhatsApp Web's home address when the patient has no phone on file (a failed lookup counts as
// none). An error reading the laboratory's settings propagates.
struct ReceiptWhatsApp {
    QUrl url;
    bool to_patient = false;
};
ReceiptWhatsApp receipt_whatsapp(Db& conn, const Receipt& receipt);
