#pragma once

#include "data/repositories/local_periods.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Db;

// One priced test of a report that reached a referring doctor through the doctor's samples. A
// report counts once per doctor however many of the doctor's samples it is linked to, under the
// report's own patient, and is priced as the revenue figures price it: every linked test, or
// its own test when none is linked. Its month is the local month of its UTC creation stamp.
struct CommissionLine {
    qint64 doctor_id = 0;
    QString doctor_name;
    QString contact;                  // as stored, empty for null
    double commission_percent = 0.0;  // 0 for null
    QString month;                    // "yyyy-MM"; empty on the row of a doctor without reports
    qint64 patient_id = 0;            // 0 when the report's patient is gone
    QString patient_name;             // first name, a blank, last name
    QString test_name;
    double test_price = 0.0;
    QString report_date;
};

enum class CommissionOrder {
    ByPatient,   // months newest first, then the patients' first names, then report creation
    ByCreation,  // months newest first, then report creation
};

struct CommissionFilter {
    std::optional<qint64> doctor_id;  // every doctor when unset
    QString month;                    // every month when empty
};

// The local months a commission line can fall in: from the oldest report's to today's.
QList<LocalPeriod> commission_months(Db& conn);

// The lines of the doctors the filter names, doctors by name; a doctor without any line comes
// once, with an empty month (without a month filter only). Errors reach the caller.
void each_commission_line(Db& conn, const CommissionFilter& filter, CommissionOrder order,
                          const std::function<void(const CommissionLine&)>& visit);
