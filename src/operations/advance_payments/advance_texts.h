#pragma once

#include "data/record.h"
#include "operations/advance_payments/advance_payment.h"
#include "operations/patients/patient.h"

#include <QString>

// The texts the advance payment screens show for the rows they offer.

// The settings row's currency_symbol, "₹" when it holds none.
QString advance_currency(const Record& system_settings);

// "Mr Asha Rao — 98765": title and names, then the phone, each of the two between Unicode
// first-strong isolates so that each keeps its own direction; a missing title or phone is empty
// text.
QString advance_patient_text(const Patient& patient);

// How a report that already has an advance is marked: the form's long form ("⚠️ ", "Already
// Paid") or the quick dialog's short one ("⚠ ", "Paid").
enum class PaidMark { Long, Short };

// "2025-01-31 — CBC (₹450)", with the mark in front and the paid amount behind when the report
// has an advance; the prices are whole, rounded half to even.
QString advance_report_text(const AdvanceReport& report, const QString& currency, PaidMark mark);
