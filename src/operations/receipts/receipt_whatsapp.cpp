/*
 * Works out which WhatsApp Web address to open for a receipt. The patient's phone decides the
 * path: with digits in it, the laboratory's settings are read and the summary is encoded into a
 * send address; without, the home address is returned and those settings are not read. A failed
 * patient lookup takes the second path, while a failed settings read goes to the caller.
 */
#include "operations/receipts/receipt_whatsapp.h"

#include "core/utc_stamp.h"
#include "data/repositories/patients.h"
#include "data/repositories/system_settings.h"
#include "operations/receipts/receipt_currency.h"
#include "operations/settings/web_address_setting.h"

#include <exception>

namespace {

const QString kDefaultHost = QStringLiteral("https://web.whatsapp.com");

QString patient_phone(Db& conn, const std::optional<qint64>& patient_id)
{
    // An id of 0 counts as no patient, as an unset one does.
    if (!patient_id || *patient_id == 0) return {};
    try {
        const std::optional<Record> patient = get_patient(conn, *patient_id);
        return patient ? patient->value(QStringLiteral("phone")).toString().trimmed() : QString();
    } catch (const std::exception&) {
        return {};
    }
}

QString issued_on(const QString& created_at)
{
    const QString local = local_iso_date_of_stamp(created_at);
    // A stamp with no local date falls back to its first ten characters, the date part of an ISO
    // stamp.
    return local.isEmpty() ? created_at.left(10) : local;
}

}  // namespace

QString whatsapp_web_host(Db& conn) { return web_address_setting(conn, WHATSAPP_HOST_SETTING, kDefaultHost); }

QString whatsapp_phone_digits(const QString& phone)
{
    QString digits;
    for (const QChar c : phone) {
        // Compares with ASCII digits only, so spaces, "+", dashes and the digits of other scripts
        // are dropped.
        if (c >= u'0' && c <= u'9') digits += c;
    }
    // "12345 67890" becomes "911234567890"; "+91 12345 67890" already has twelve digits and stays
    // as it is.
    return digits.size() == 10 ? QStringLiteral("91") + digits : digits;
}

QString receipt_whatsapp_text(const Receipt& receipt, const QString& currency, const QString& company)
{
    // Joined with + rather than arg(), so a "%1" inside a name stays plain text.
    return QStringLiteral("Dear ") + receipt.patient_name + QStringLiteral(",\n\nYour receipt is ready.\nReceipt No: ")
           + receipt.receipt_number + QStringLiteral("\nAmount: ") + currency_amount(currency, receipt.grand_total)
           + QStringLiteral("\nStatus: ") + receipt.payment_status + QStringLiteral("\nDate: ")
           + issued_on(receipt.created_at) + QStringLiteral("\n\nThank you for choosing ") + company
           + QStringLiteral("!\n");
}

QUrl whatsapp_send_url(const QString& host, const QString& digits, const QString& text)
{
    // Encoding turns "&" into %26 and a line break into %0A, so a patient or company name cannot
    // end the text parameter early.
    const QByteArray address = host.toUtf8() + "/send?phone=" + digits.toUtf8()
                               + "&text=" + QUrl::toPercentEncoding(text, QByteArrayLiteral("/"));
    // The address is encoded already; parsing it as such keeps its %XX forms from being escaped a
    // second time.
    return QUrl::fromEncoded(address, QUrl::StrictMode);
}

ReceiptWhatsApp receipt_whatsapp(Db& conn, const Receipt& receipt)
{
    const QString host = whatsapp_web_host(conn);
    const QString digits = whatsapp_phone_digits(patient_phone(conn, receipt.patient_id));
    if (digits.isEmpty()) return {QUrl(host + QLatin1Char('/')), false};
    const Record settings = get_system_settings(conn);
    QString company = settings.value(QStringLiteral("billing_company_name")).toString();
    if (company.isEmpty()) company = QStringLiteral("Laboratory");
    return {whatsapp_send_url(host, digits, receipt_whatsapp_text(receipt, receipt_currency(settings), company)), true};
}
