/*
 * Folds month sums into one entry per doctor, and a doctor's commission lines into one entry per
 * patient, totalling as the rows arrive.
 */
#include "operations/doctor_commissions/commission_book.h"

#include "core/number_text.h"
#include "data/repositories/commission_lines.h"
#include "data/repositories/commission_month_sums.h"

#include <QHash>

CommissionBook load_commission_book(Db& conn)
{
    CommissionBook book;
    each_commission_month_sum(conn, [&](const CommissionMonthSum& sum) {
        // Only the last entry is compared, so a doctor's rows must arrive together: ids 7, 7, 9
        // give two doctors, but 7, 9, 7 would give three.
        if (book.isEmpty() || book.last().id != sum.doctor_id) {
            CommissionDoctor doctor;
            doctor.id = sum.doctor_id;
            doctor.name = sum.doctor_name;
            doctor.contact = sum.contact.isEmpty() ? QStringLiteral("N/A") : sum.contact;
            doctor.comm_pct = sum.commission_percent;
            doctor.total_patients = sum.doctor_patients;
            book.append(std::move(doctor));
        }
        // The doctor is already appended here, so one whose only row has no month still appears,
        // with a total of 0.
        if (sum.month.isEmpty()) return;
        CommissionDoctor& doctor = book.last();
        doctor.months.append(CommissionMonth{sum.month, sum.month_patients, sum.amount, sum.comm});
        doctor.total_comm += sum.comm;
    });
    return book;
}

QList<CommissionPatient> load_commission_month(Db& conn, const CommissionDoctor& doctor, const QString& month)
{
    QList<CommissionPatient> patients;
    // Holds each patient's index in the list, which stays valid when an append moves the entries.
    QHash<qint64, qsizetype> patient_rows;
    each_commission_line(conn, {doctor.id, month}, CommissionOrder::ByPatient, [&](const CommissionLine& line) {
        if (line.month.isEmpty() || line.patient_id == 0) return;
        auto row = patient_rows.constFind(line.patient_id);
        if (row == patient_rows.cend()) {
            row = patient_rows.insert(line.patient_id, patients.size());
            patients.append(CommissionPatient{line.patient_id, line.patient_name, {}, 0.0, 0.0});
        }
        CommissionPatient& patient = patients[row.value()];
        // The rate is a percentage: a price of 800 at 12.5 gives 800 * 0.125 = 100.
        const double comm = line.test_price * (doctor.comm_pct / 100.0);
        patient.tests.append(CommissionTest{line.test_name, line.test_price, comm, line.report_date});
        patient.amount += line.test_price;
        patient.comm += comm;
    });
    return patients;
}

// Zero is handled apart and reads "0"; -0.0 compares equal to it and reads the same.
QString commission_rate_text(double comm_pct) { return comm_pct == 0 ? QStringLiteral("0") : float_repr(comm_pct); }
