/*
 * Maps stored rows to the advance structs, and an AdvancePayment back to a row. Both directions
 * name the same eleven columns, so a column added to one has to be added to the other, or its
 * value is lost on the way back. AdvanceReport is only ever read here, from a query's row.
 */
#include "operations/advance_payments/advance_payment.h"

#include "data/record_ids.h"
#include "data/truthiness.h"

// The initialisers have to follow the struct's order of declaration. A null amount reads as 0 and
// a null text as empty, while the four linking ids stay optional, so "no link" is not mistaken for
// an id.
AdvancePayment advance_payment_from_record(const Record& record)
{
    return {
        .id = record.value(QStringLiteral("id")).toLongLong(),
        .patient_id = optional_id(record.value(QStringLiteral("patient_id"))),
        .report_id = optional_id(record.value(QStringLiteral("report_id"))),
        .sample_id = optional_id(record.value(QStringLiteral("sample_id"))),
        .amount = record.value(QStringLiteral("amount")).toDouble(),
        .payment_mode = record.value(QStringLiteral("payment_mode")).toString(),
        .payment_date = record.value(QStringLiteral("payment_date")).toString(),
        .notes = record.value(QStringLiteral("notes")).toString(),
        .status = record.value(QStringLiteral("status")).toString(),
        .created_at = record.value(QStringLiteral("created_at")).toString(),
        .receipt_id = optional_id(record.value(QStringLiteral("receipt_id"))),
    };
}

// Undoes advance_payment_from_record: a link that is none becomes null again, but an amount that
// was null goes back as 0.
Record advance_payment_to_record(const AdvancePayment& payment)
{
    return {
        {QStringLiteral("id"), payment.id},
        {QStringLiteral("patient_id"), id_or_null(payment.patient_id)},
        {QStringLiteral("report_id"), id_or_null(payment.report_id)},
        {QStringLiteral("sample_id"), id_or_null(payment.sample_id)},
        {QStringLiteral("amount"), payment.amount},
        {QStringLiteral("payment_mode"), payment.payment_mode},
        {QStringLiteral("payment_date"), payment.payment_date},
        {QStringLiteral("notes"), payment.notes},
        {QStringLiteral("status"), payment.status},
        {QStringLiteral("created_at"), payment.created_at},
        {QStringLiteral("receipt_id"), id_or_null(payment.receipt_id)},
    };
}

// advance_amount means something only when has_advance is true, since a null amount also reads as
// 0.
AdvanceReport advance_report_from_record(const Record& record)
{
    return {
        .report_id = record.value(QStringLiteral("report_id")).toLongLong(),
        .report_date = record.value(QStringLiteral("report_date")).toString(),
        .test_names = record.value(QStringLiteral("test_names")).toString(),
        .total_price = record.value(QStringLiteral("total_price")).toDouble(),
        .has_advance = is_truthy(record.value(QStringLiteral("has_advance"))),
        .advance_amount = record.value(QStringLiteral("advance_amount")).toDouble(),
    };
}
