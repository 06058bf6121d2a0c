/*
 * Checks the commission month sums by reckoning them twice from one database. A scenario fills a
 * fresh fixture, then month_sums collects what the summing read reports while sums_of_lines adds
 * up the individual lines in plain C++. Both give the same three parallel lists, which the test
 * compares position by position, so the order of doctors and months is checked along with the
 * figures. The scenarios hold no expected numbers: the line-by-line reckoning is the yardstick,
 * and a change to its rules changes what the test demands.
 */
#include "data/repositories/commission_lines.h"
#include "data/repositories/commission_month_sums.h"
#include "support/commission_fixture.h"

#include <QMap>
#include <QSet>
#include <QtTest>

#include <functional>

namespace {

// A doctor-month as text, so that a difference names itself.
QString row_text(qint64 doctor, const QString& name, const QString& month, qint64 month_patients,
                 qint64 doctor_patients)
{
    // An arg call fills the lowest-numbered places still left, so the calls must stay in the order
    // of the numbers.
    return QStringLiteral("%1 %2 %3: %4 of %5 patients").arg(doctor).arg(name, month).arg(month_patients).arg(doctor_patients);
}

// Three lists in step: one index means the same doctor-month in all of them. Money is kept out of
// the row text because text is compared exactly and doubles are not.
struct Sums {
    QStringList rows;
    QList<double> amounts;
    QList<double> comms;
};

// Keeps the order in which the read hands the sums over, since that order is part of what is
// compared.
Sums month_sums(Db& conn)
{
    Sums sums;
    each_commission_month_sum(conn, [&](const CommissionMonthSum& sum) {
        sums.rows << row_text(sum.doctor_id, sum.doctor_name, sum.month, sum.month_patients, sum.doctor_patients);
        sums.amounts << sum.amount;
        sums.comms << sum.comm;
    });
    return sums;
}

// The same sums added up from every line the month statements list, one by one.
Sums sums_of_lines(Db& conn)
{
    struct Month {
        // A set, so a patient with several lines in the month counts once.
        QSet<qint64> patients;
        double amount = 0;
        double comm = 0;
    };
    struct Doctor {
        qint64 id = 0;
        QString name;
        // A fraction, not a percentage: 12.5 percent is held as 0.125.
        double rate = 0;
        QMap<QString, Month> months;
        // Patients over all the doctor's months. Someone seen in March and in May counts once
        // here, though once in both months' own sets.
        QSet<qint64> patients;
    };
    QList<Doctor> doctors;
    each_commission_line(conn, {}, CommissionOrder::ByCreation, [&](const CommissionLine& line) {
        // Relies on the lines of one doctor arriving together. If a doctor came back after another
        // one, a second entry would open and the rows would no longer match.
        if (doctors.isEmpty() || doctors.last().id != line.doctor_id)
            doctors.append({line.doctor_id, line.doctor_name, line.commission_percent / 100.0, {}, {}});
        Doctor& doctor = doctors.last();
        // The doctor has been added by now, so one whose lines carry no month still gets the row
        // of zeros below.
        if (line.month.isEmpty()) return;
        // Looking the month up creates it, and this comes before the patient check on purpose: a
        // line with patient 0 keeps its month in the list but adds no patient and no money.
        Month& month = doctor.months[line.month];
        if (line.patient_id == 0) return;
        month.patients.insert(line.patient_id);
        doctor.patients.insert(line.patient_id);
        month.amount += line.test_price;
        // Commission is added line by line at the doctor's rate: a price of 199.99 at 12.5 percent
        // adds 24.99875.
        month.comm += line.test_price * doctor.rate;
    });
    Sums sums;
    for (const Doctor& doctor : doctors) {
        if (doctor.months.isEmpty()) {
            sums.rows << row_text(doctor.id, doctor.name, {}, 0, 0);
            sums.amounts << 0;
            sums.comms << 0;
        }
        const QStringList keys = doctor.months.keys();
        // QMap gives its keys in ascending order; walking them backwards puts the latest month
        // first, as the summing read is expected to do.
        for (auto key = keys.crbegin(); key != keys.crend(); ++key) {
            const Month& month = *doctor.months.constFind(*key);
            sums.rows << row_text(doctor.id, doctor.name, *key, month.patients.size(), doctor.patients.size());
            sums.amounts << month.amount;
            sums.comms << month.comm;
        }
    }
    return sums;
}

// The name goes into the failure message; build fills an empty fixture.
struct Scenario {
    const char* name;
    std::function<void(CommissionFixture&)> build;
};

void delete_without_cascade(CommissionFixture& f, const QString& table, qint64 id)
{
    f.db.conn().execute("PRAGMA foreign_keys = OFF");
    f.db.conn().execute(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table), {id});
    f.db.conn().commit();
    f.db.conn().execute("PRAGMA foreign_keys = ON");
}

const QList<Scenario> kScenarios = {
    {"doctors sharing patients over months",
     [](CommissionFixture& f) {
         const qint64 a = f.doctor("Anand", 12.5);
         const qint64 b = f.doctor("Bose", 7.25);
         const qint64 asha = f.db.add_patient("Asha");
         const qint64 ravi = f.db.add_patient("Ravi");
         const qint64 cbc = f.db.add_test("CBC", 199.99);
         const qint64 lipid = f.db.add_test("Lipid", 450.5);
         const qint64 asha_a = f.db.add_sample(asha, a);
         // Asha has one report in March and two in May under Anand, so she must count once in
         // either month and once in his total.
         f.report_on(asha_a, asha, cbc, "2026-03-02 09:00:00");
         f.report_on(asha_a, asha, lipid, "2026-05-02 09:00:00");
         f.report_on(asha_a, asha, cbc, "2026-05-20 09:00:00");
         // Five hours before the month ends: a clock five or more hours ahead already reads June,
         // so both reckonings must place this report by the same clock.
         f.report_on(f.db.add_sample(ravi, a), ravi, lipid, "2026-05-31 19:00:00");
         f.report_on(f.db.add_sample(asha, b), asha, cbc, "2026-05-03 09:00:00");
     }},
    {"a report on two samples of one doctor counts once",
     [](CommissionFixture& f) {
         const qint64 a = f.doctor("Anand", 10.0);
         const qint64 b = f.doctor("Bose", 5.0);
         const qint64 asha = f.db.add_patient("Asha");
         const qint64 ravi = f.db.add_patient("Ravi");
         const qint64 report = f.report_on(f.db.add_sample(asha, a), asha, f.db.add_test("CBC", 100.0),
                                           "2026-05-10 08:00:00");
         f.db.link_report_sample(report, f.db.add_sample(ravi, b));
         // Ties the report to Anand a second time, through another patient's sample. A join giving
         // one line per sample would credit him with 200 instead of 100.
         f.db.link_report_sample(report, f.db.add_sample(ravi, a));
     }},
    {"a deleted patient keeps the month, without money",
     [](CommissionFixture& f) {
         const qint64 a = f.doctor("Anand", 12.5);
         const qint64 gone = f.db.add_patient("Gone");
         const qint64 asha = f.db.add_patient("Asha");
         const qint64 cbc = f.db.add_test("CBC", 100.0);
         // March has nobody but the patient deleted below, while April also has Asha, so an
         // emptied month and a mixed one are both covered.
         f.report_on(f.db.add_sample(gone, a), gone, cbc, "2026-03-02 09:00:00");
         f.report_on(f.db.add_sample(asha, a), asha, cbc, "2026-04-02 09:00:00");
         f.report_on(f.db.add_sample(gone, a), gone, cbc, "2026-04-03 09:00:00");
         delete_without_cascade(f, QStringLiteral("patients"), gone);
     }},
    {"linked tests priced, the report's own test when none is",
     [](CommissionFixture& f) {
         const qint64 a = f.doctor("Anand", 3.3);
         const qint64 asha = f.db.add_patient("Asha");
         const qint64 cbc = f.db.add_test("CBC", 120.1);
         const qint64 lipid = f.db.add_test("Lipid", 333.3);
         const qint64 free = f.db.add_test("Free", 0.0);
         const qint64 sample = f.db.add_sample(asha, a);
         // The report's own test costs nothing and its two linked tests come to 333.3 + 120.1 =
         // 453.4, so pricing the wrong one shows at once.
         const qint64 panel = f.report_on(sample, asha, free, "2026-05-02 09:00:00");
         f.db.link_report_test(panel, lipid);
         f.db.link_report_test(panel, cbc);
         f.report_on(sample, asha, lipid, "2026-05-03 09:00:00");
     }},
    {"a linked test gone from the catalogue prices nothing",
     [](CommissionFixture& f) {
         const qint64 a = f.doctor("Anand", 10.0);
         const qint64 asha = f.db.add_patient("Asha");
         const qint64 cbc = f.db.add_test("CBC", 100.0);
         const qint64 gone = f.db.add_test("Gone", 70.0);
         const qint64 sample = f.db.add_sample(asha, a);
         // One report whose sole link will dangle and one with a live link beside the dangling
         // one, in different months so that their rows stay apart.
         const qint64 only_gone = f.report_on(sample, asha, cbc, "2026-04-02 09:00:00");
         f.db.link_report_test(only_gone, gone);
         const qint64 both = f.report_on(sample, asha, cbc, "2026-05-02 09:00:00");
         f.db.link_report_test(both, gone);
         f.db.link_report_test(both, cbc);
         delete_without_cascade(f, QStringLiteral("diagnostic_tests"), gone);
     }},
    {"links stored out of report order, doctors without reports",
     [](CommissionFixture& f) {
         const qint64 a = f.doctor("Anand", 10.0);
         f.doctor("Chand", 12.5);
         const qint64 none = f.doctor("Bose", QVariant());
         const qint64 asha = f.db.add_patient("Asha");
         const qint64 ravi = f.db.add_patient("Ravi");
         const qint64 cbc = f.db.add_test("CBC", 100.0);
         const qint64 first = f.db.add_report(asha, cbc, "2026-05-10", "2026-05-10 08:00:00");
         const qint64 second = f.db.add_report(ravi, cbc, "2026-05-10", "2026-06-10 08:00:00");
         // The later report is linked first, so reading links in stored order would not give
         // report order.
         f.db.link_report_sample(second, f.db.add_sample(ravi, a));
         f.db.link_report_sample(first, f.db.add_sample(asha, none));
         f.db.link_report_sample(first, f.db.add_sample(asha, a));
         f.db.link_report_sample(second, f.db.add_sample(ravi, QVariant()));
     }},
};

}  // namespace

class CommissionSumsTest : public QObject {
    Q_OBJECT

private slots:
    void month_sums_add_up_the_lines_of_every_month()
    {
        // QVERIFY2 leaves the method on failure, so scenarios after the first failing one do not
        // run.
        for (const Scenario& scenario : kScenarios) {
            CommissionFixture f;
            scenario.build(f);
            const Sums sums = month_sums(f.db.conn());
            const Sums expected = sums_of_lines(f.db.conn());
            // Comes before the money: equal rows also mean equal lengths, which the index loop
            // below needs.
            QVERIFY2(sums.rows == expected.rows,
                     qPrintable(QStringLiteral("%1:\n%2\nexpected:\n%3")
                                    .arg(scenario.name, sums.rows.join('\n'), expected.rows.join('\n'))));
            for (qsizetype at = 0; at < sums.rows.size(); ++at) {
                // qFuzzyCompare compares relative to the values and is of no use near zero. Adding
                // 1 to both sides lets rows without money compare, while small rounding
                // differences from another order of adding still pass.
                QVERIFY2(qFuzzyCompare(1 + sums.amounts.at(at), 1 + expected.amounts.at(at)),
                         qPrintable(QStringLiteral("%1, %2: amount %3, expected %4")
                                        .arg(scenario.name, sums.rows.at(at))
                                        .arg(sums.amounts.at(at))
                                        .arg(expected.amounts.at(at))));
                QVERIFY2(qFuzzyCompare(1 + sums.comms.at(at), 1 + expected.comms.at(at)),
                         qPrintable(QStringLiteral("%1, %2: commission %3, expected %4")
                                        .arg(scenario.name, sums.rows.at(at))
                                        .arg(sums.comms.at(at))
                                        .arg(expected.comms.at(at))));
            }
        }
    }
};

QTEST_GUILESS_MAIN(CommissionSumsTest)
#include "test_commission_sums.moc"
