#pragma once

#include "data/record.h"

#include <QMetaType>
#include <QString>

#include <optional>

// Money a patient paid against a report before it was billed, as stored.
struct AdvancePayment {
    qint64 id = 0;
    std::optional<qint64> patient_id;
    // None once the report was deleted: the advance outlives it.
    std::optional<qint64> report_id;
    std::optional<qint64> sample_id;
    double amount = 0;
    QString payment_mode;
    // The stored stamp; its first ten characters are the day.
    QString payment_date;
    QString notes;
    // "active" until a later status replaces it.
    QString status;
    QString created_at;
    // The receipt that deducted it.
    std::optional<qint64> receipt_id;
};

// The advance_payments row and back; to_record leaves out nothing but the values the row lacks.
AdvancePayment advance_payment_from_record(const Record& record);
Record advance_payment_to_record(const AdvancePayment& payment);

// A report of the patient as the advance screens offer it: the report's tests and price, and
// whether it has an advance already.
struct AdvanceReport {
    qint64 report_id = 0;
    QString report_date;
    // The test names joined by ", ".
    QString test_names;
    double total_price = 0;
    bool has_advance = false;
    double advance_amount = 0;
};

Q_DECLARE_METATYPE(AdvanceReport)

// A row of get_reports_for_advance.
AdvanceReport advance_report_from_record(const Record& record);
