#include "data/repositories/commission_month_sums.h"

#include "data/connection.h"
#include "data/repositories/commission_lines.h"

#include <QHash>
#include <QList>
#include <QMap>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

// The sums are added up here from rows the database hands over in the order of its tables,
// rather than grouped by the database, which sorts every line twice to group and count it. A
// report is priced as the revenue figures price it: every test linked to it, or its own test
// when none is linked; a test the catalogue no longer holds prices nothing.

namespace {

// The place of a report's creation month among periods[first..last], which follow each other
// without a gap: found by halves, each start and place a parameter appended to `params`.
QString month_of_stamp(const QList<LocalPeriod>& periods, qsizetype first, qsizetype last, QVariantList& params)
{
    if (first == last) {
        params << qint64(first);
        return QStringLiteral("?");
    }
    const qsizetype middle = (first + last + 1) / 2;
    params << periods.at(middle).start;
    const QString before = month_of_stamp(periods, first, middle - 1, params);
    const QString from = month_of_stamp(periods, middle, last, params);
    return QStringLiteral("CASE WHEN r.created_at < ? THEN %1 ELSE %2 END").arg(before, from);
}

// The links of the reports created within `periods` to samples of a doctor, by report, then
// sample: the report, its doctor, its month's place among the periods, its patient (null when
// gone) and its own test. Driven from the links in report order, which visits the tables in
// their order; a report's month is looked up by halves among the months rather than joined.
QString doctor_links_sql(const QList<LocalPeriod>& periods, QVariantList& params)
{
    const QString month = month_of_stamp(periods, 0, periods.size() - 1, params);
    // An open end is a blob, which SQLite orders after every text.
    const QString stamped = periods.last().finish.isEmpty()
                                ? QStringLiteral("r.created_at >= ? AND r.created_at < x''")
                                : QStringLiteral("r.created_at >= ? AND r.created_at < ?");
    params << periods.first().start;
    if (!periods.last().finish.isEmpty()) params << periods.last().finish;
    return QStringLiteral(
               "SELECT rs.report_id, s.doctor_id, %1, pt.id, r.test_id "
               "FROM report_samples rs CROSS JOIN reports r ON r.id = rs.report_id "
               "JOIN samples s ON s.id = rs.sample_id LEFT JOIN patients pt ON pt.id = r.patient_id "
               "WHERE %2 AND s.doctor_id IS NOT NULL ORDER BY rs.report_id, rs.sample_id")
        .arg(month, stamped);
}

// A test linked to a report and its price: NaN, which SQLite never stores, when the catalogue no
// longer holds the test.
struct LinkedTest {
    qint64 report_id = 0;
    double price = 0.0;
};
constexpr double kNoTest = std::numeric_limits<double>::quiet_NaN();

// The prices of the reports' tests, read once, handed out in report order.
class ReportPrices {
public:
    explicit ReportPrices(Db& conn)
    {
        conn.each_row(QStringLiteral("SELECT id, price FROM diagnostic_tests"), {},
                      [&](const RowCursor& row) { test_prices_.insert(row.integer(0), row.real(1)); });
        conn.each_row(QStringLiteral("SELECT report_id, test_id FROM report_tests ORDER BY report_id, test_id"), {},
                      [&](const RowCursor& row) {
                          const auto price = test_prices_.constFind(row.integer(1));
                          linked_.append({row.integer(0), price == test_prices_.cend() ? kNoTest : price.value()});
                      });
    }

    // The prices of the report's lines, in the order of their tests; asked for in rising report order.
    const QList<double>& of(qint64 report_id, qint64 own_test)
    {
        prices_.clear();
        while (next_ < linked_.size() && linked_.at(next_).report_id < report_id) ++next_;
        if (next_ < linked_.size() && linked_.at(next_).report_id == report_id) {
            for (qsizetype at = next_; at < linked_.size() && linked_.at(at).report_id == report_id; ++at) {
                if (!std::isnan(linked_.at(at).price)) prices_.append(linked_.at(at).price);
            }
        } else if (const auto own = test_prices_.constFind(own_test); own != test_prices_.cend()) {
            prices_.append(own.value());
        }
        return prices_;
    }

private:
    QHash<qint64, double> test_prices_;
    QList<LinkedTest> linked_;
    qsizetype next_ = 0;
    QList<double> prices_;
};

struct MonthSums {
    qint64 patients = 0;
    double amount = 0.0;
    double comm = 0.0;
};

struct DoctorSums {
    CommissionMonthSum heading;  // the doctor's own columns
    double rate = 0.0;           // the commission on one unit of price
    QMap<qint64, MonthSums> months;  // by the month's place among the periods
    qint64 patients = 0;
};

// A patient seen by a doctor in a month. The distinct patients are counted from one flat list,
// sorted, rather than from a set for every doctor and month: a set's entries cost several times
// as much memory, and the loader thread's allocator keeps what it once held.
struct PatientVisit {
    qsizetype doctor = 0;  // the doctor's place in the list
    qint64 month = 0;
    qint64 patient = 0;
};

// Calls `count` once for each visit that `less` tells apart from the others.
template <typename Less, typename Count>
void each_distinct(std::vector<PatientVisit>& visits, Less less, Count count)
{
    std::sort(visits.begin(), visits.end(), less);
    for (std::size_t at = 0; at < visits.size(); ++at) {
        if (at == 0 || less(visits[at - 1], visits[at])) count(visits[at]);
    }
}

void count_distinct_patients(std::vector<PatientVisit>& visits, QList<DoctorSums>& doctors)
{
    each_distinct(
        visits,
        [](const PatientVisit& a, const PatientVisit& b) {
            return std::tie(a.doctor, a.month, a.patient) < std::tie(b.doctor, b.month, b.patient);
        },
        [&](const PatientVisit& visit) { ++doctors[visit.doctor].months[visit.month].patients; });
    each_distinct(
        visits,
        [](const PatientVisit& a, const PatientVisit& b) {
            return std::tie(a.doctor, a.patient) < std::tie(b.doctor, b.patient);
        },
        [&](const PatientVisit& visit) { ++doctors[visit.doctor].patients; });
}

// Every doctor by name, without sums yet; `place` gets each one's place in the list.
QList<DoctorSums> read_doctors(Db& conn, QHash<qint64, qsizetype>& place)
{
    QList<DoctorSums> doctors;
    conn.each_row(QStringLiteral("SELECT id, name, contact_number, commission_percent, "
                                 "COALESCE(commission_percent, 0) / 100.0 FROM doctors ORDER BY name, id"),
                  {}, [&](const RowCursor& row) {
                      DoctorSums doctor;
                      doctor.heading.doctor_id = row.integer(0);
                      doctor.heading.doctor_name = row.text(1);
                      doctor.heading.contact = row.text(2);
                      doctor.heading.commission_percent = row.real(3);
                      doctor.rate = row.real(4);
                      place.insert(doctor.heading.doctor_id, doctors.size());
                      doctors.append(std::move(doctor));
                  });
    return doctors;
}

// Every doctor by name with the lines of the reports in `periods` added to its months: each
// report once per doctor of its samples, under the report's own patient. A line whose patient is
// gone keeps its month but adds neither a patient nor money. The doctors and prices are read
// while the statement of the links runs, so that everything comes from one state of the file.
QList<DoctorSums> read_sums(Db& conn, const QList<LocalPeriod>& periods)
{
    QList<DoctorSums> doctors;
    QHash<qint64, qsizetype> place;
    std::optional<ReportPrices> prices;
    qint64 report_id = 0;
    QList<qint64> doctors_of_report;
    std::vector<PatientVisit> visits;
    QVariantList params;
    const QString links_sql = periods.isEmpty() ? QString() : doctor_links_sql(periods, params);
    if (!links_sql.isEmpty()) conn.each_row(links_sql, params, [&](const RowCursor& row) {
        if (!prices) {
            doctors = read_doctors(conn, place);
            prices.emplace(conn);
        }
        if (doctors_of_report.isEmpty() || row.integer(0) != report_id) {
            report_id = row.integer(0);
            doctors_of_report.clear();
        }
        const qint64 doctor_id = row.integer(1);
        if (doctors_of_report.contains(doctor_id)) return;
        doctors_of_report.append(doctor_id);
        const auto at = place.constFind(doctor_id);
        const QList<double>& lines = prices->of(report_id, row.integer(4));
        if (at == place.cend() || lines.isEmpty()) return;
        DoctorSums& doctor = doctors[at.value()];
        MonthSums& month = doctor.months[row.integer(2)];
        const bool patient_gone = row.is_null(3);
        for (const double line_price : lines) {
            const double price = patient_gone ? 0.0 : line_price;
            month.amount += price;
            month.comm += price * doctor.rate;
        }
        if (patient_gone) return;
        visits.push_back({at.value(), row.integer(2), row.integer(3)});
    });
    if (!prices) doctors = read_doctors(conn, place);
    count_distinct_patients(visits, doctors);
    return doctors;
}

// The doctor's sums, months newest first, or its one row without a month.
void visit_doctor(const DoctorSums& doctor, const QList<LocalPeriod>& periods,
                  const std::function<void(const CommissionMonthSum&)>& visit)
{
    CommissionMonthSum sum = doctor.heading;
    if (doctor.months.isEmpty()) {
        visit(sum);
        return;
    }
    sum.doctor_patients = doctor.patients;
    QList<qint64> newest_first = doctor.months.keys();
    std::sort(newest_first.begin(), newest_first.end(),
              [&](qint64 a, qint64 b) { return periods.at(a).key > periods.at(b).key; });
    for (const qint64 at : newest_first) {
        const MonthSums& month = *doctor.months.constFind(at);
        sum.month = periods.at(at).key;
        sum.month_patients = month.patients;
        sum.amount = month.amount;
        sum.comm = month.comm;
        visit(sum);
    }
}

}  // namespace

void each_commission_month_sum(Db& conn, const std::function<void(const CommissionMonthSum&)>& visit)
{
    const QList<LocalPeriod> periods = commission_months(conn);
    {
        const QList<DoctorSums> doctors = read_sums(conn, periods);
        for (const DoctorSums& doctor : doctors) visit_doctor(doctor, periods, visit);
    }
#ifdef __GLIBC__
    // The read's lists are gone; glibc keeps what a worker thread freed unless asked to give it back.
    malloc_trim(0);
#endif
}
