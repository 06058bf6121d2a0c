#include "operations/doctor_commissions/commission_book.h"

#include "core/number_text.h"
#include "data/repositories/commission_lines.h"

#include <QHash>
#include <QSet>

namespace {

// Adds the lines of one query in order; a doctor, month or patient is opened by its first line.
class BookBuilder {
public:
    void add(const CommissionLine& line)
    {
        if (book_.isEmpty() || book_.last().id != line.doctor_id) open_doctor(line);
        CommissionDoctor& doctor = book_.last();
        if (line.month.isEmpty()) return;
        if (doctor.months.isEmpty() || doctor.months.last().key != line.month) {
            doctor.months.append(CommissionMonth{line.month, {}, 0.0, 0.0});
            patient_rows_.clear();
        }
        if (line.patient_id == 0) return;
        CommissionMonth& month = doctor.months.last();
        doctor_patients_.insert(line.patient_id);
        doctor.total_patients = doctor_patients_.size();
        auto row = patient_rows_.constFind(line.patient_id);
        if (row == patient_rows_.cend()) {
            row = patient_rows_.insert(line.patient_id, month.patients.size());
            month.patients.append(CommissionPatient{line.patient_id, line.patient_name, {}, 0.0, 0.0});
        }
        CommissionPatient& patient = month.patients[row.value()];
        const double comm = line.test_price * (doctor.comm_pct / 100.0);
        patient.tests.append(CommissionTest{line.test_name, line.test_price, comm, line.report_date});
        patient.amount += line.test_price;
        month.total_amount += line.test_price;
        patient.comm += comm;
        month.total_comm += comm;
        doctor.total_comm += comm;
    }

    CommissionBook take() { return std::move(book_); }

private:
    void open_doctor(const CommissionLine& line)
    {
        CommissionDoctor doctor;
        doctor.id = line.doctor_id;
        doctor.name = line.doctor_name;
        doctor.contact = line.contact.isEmpty() ? QStringLiteral("N/A") : line.contact;
        doctor.comm_pct = line.commission_percent;
        book_.append(std::move(doctor));
        doctor_patients_.clear();
        patient_rows_.clear();
    }

    CommissionBook book_;
    QSet<qint64> doctor_patients_;
    QHash<qint64, qsizetype> patient_rows_;  // of the month being filled
};

}  // namespace

CommissionBook load_commission_book(Db& conn)
{
    BookBuilder builder;
    each_commission_line(conn, {}, CommissionOrder::ByPatient, [&](const CommissionLine& line) { builder.add(line); });
    return builder.take();
}

QString commission_rate_text(double comm_pct) { return comm_pct == 0 ? QStringLiteral("0") : float_repr(comm_pct); }
