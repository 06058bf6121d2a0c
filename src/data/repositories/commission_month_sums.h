#pragma once

#include <QString>

#include <functional>

class Db;

// One doctor-month of the commission lines (commission_lines.h), summed: the doctor's distinct
// patients over all months beside the month's own, and the month's prices and commissions
// (price x rate / 100) of the lines whose patient still exists.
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
