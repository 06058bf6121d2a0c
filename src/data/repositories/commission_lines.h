#pragma once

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

// The lines of the doctors the filter names, doctors by name; a doctor without any line comes
// once, with an empty month (without a month filter only). Errors reach the caller.
void each_commission_line(Db& conn, const CommissionFilter& filter, CommissionOrder order,
                          const std::function<void(const CommissionLine&)>& visit);

// One doctor-month of the lines above, summed: the doctor's distinct patients over all months
// beside the month's own, and the month's prices and commissions (price x rate / 100) of the
// lines whose patient still exists.
struct CommissionMonthSum {
    qint64 doctor_id = 0;
    QString doctor_name;
    QString contact;
    double commission_percent = 0.0;
    QString month;  // empty on the row of a doctor without reports
    qint64 month_patients = 0;
    double amount = 0.0;
    double comm = 0.0;
    qint64 doctor_patients = 0;
};

// Every doctor by name, each doctor's months newest first; a doctor without any line comes
// once, with an empty month. Errors reach the caller.
void each_commission_month_sum(Db& conn, const std::function<void(const CommissionMonthSum&)>& visit);
