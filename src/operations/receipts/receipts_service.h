#pragma once

#include "operations/common/entry_checks.h"
#include "operations/common/service_base.h"
#include "operations/receipts/billable.h"
#include "operations/receipts/receipt.h"
#include "operations/receipts/receipt_billing.h"
#include "operations/receipts/receipt_whatsapp.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class Db;

// Billing: the receipts, what the new-receipt form reads to bill a patient, and the receipt's
// printed, HTML and WhatsApp forms. Every method that writes stores all of its work or, when it
// throws, leaves the database as it was.
class ReceiptsService : public ServiceBase {
public:
    explicit ReceiptsService(Db& conn) : ServiceBase(conn) {}

    // The 500 newest receipts without their lines, newest first; with `search`, the 500 newest of
    // those whose number, patient name, payment status or payment mode holds it.
    QList<Receipt> receipts(const QString& search = {});
    // The receipts list's load (a ReceiptListLoad of receipts(search) and currency()), ready for
    // a loader's pool thread.
    std::function<QVariant()> list_read(const QString& search) const;
    // With its lines; nothing when no receipt has that id.
    std::optional<Receipt> receipt(qint64 receipt_id);

    // What the new-receipt form refuses before it reads the lines: no patient chosen, no line.
    static ValidationMessage party_failure(const std::optional<qint64>& patient_id, qsizetype line_count);
    // party_failure, then a payment status outside PAYMENT_STATUSES, a line's quantity below 1 or
    // a subtotal other than its quantity times its price (to the cent). The first such message,
    // or nothing.
    static ValidationMessage entry_failure(const ReceiptEntry& entry);
    // What entry_failure finds is the save's refusal, with nothing stored.
    // Stores the receipt and its lines as the one write of the user's save. The advances of the
    // billed reports are read inside that write, so one recorded after the form showed its
    // figures is deducted all the same, and the figures are worked out from them there; the
    // advances are tied to the stored receipt. A bill whose figures are refused, and an amount
    // paid above what the receipt bills, are refused and store nothing. An error propagates with
    // nothing stored: a DataError naming the report when one of the lines bills a report that a
    // stored receipt already bills.
    ReceiptSave save(const ReceiptEntry& entry);
    // Deletes the receipt with its lines; false when no receipt has that id.
    bool remove(qint64 receipt_id);

    // The active advances of the reports as the form shows them before the save; a lookup that
    // fails counts as no advance.
    AdvanceDeduction advance_deduction(const QList<qint64>& report_ids);

    // The patients who have reports, to bill, latest report first; `search` as
    // get_patients_from_reports searches, `limit` -1 for all of them.
    QList<BillablePatient> billable_patients(const QString& search = {}, int limit = -1);
    // The patient's reports, latest report date first.
    QList<BillableReport> billable_reports(qint64 patient_id);
    // The tests of the patient's reports with today's prices, report by report.
    QList<BillableTest> billable_tests(qint64 patient_id);
    // The reports named by a line of any of the patient's receipts.
    QList<qint64> receipted_report_ids(qint64 patient_id);

    // The laboratory's currency symbol as the billing screens show it ("Rs" without one).
    QString currency();
    // The invoice design the receipt prints with (see receipt_invoice_settings).
    QVariantMap invoice_settings();
    // What to open to send the receipt through WhatsApp (see receipt_whatsapp).
    ReceiptWhatsApp whatsapp(const Receipt& receipt);
    // The folder the receipt PDFs are offered in (see report_download_folder).
    QString download_folder();
};
