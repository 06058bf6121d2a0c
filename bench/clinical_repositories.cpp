// Times the clinical list and detail reads on the benchmark database and shows the plan of
// every statement they run, so a missing index shows up as a SCAN.
#include "bench_database.h"
#include "round_times.h"

#include "data/local_db.h"
#include "data/repositories/patients.h"
#include "data/repositories/reports.h"
#include "data/repositories/samples.h"

#include <sqlite3.h>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

namespace {

constexpr int kRounds = 15;

// One stream for the whole program, so that text from print_plans() and measure() comes out in the
// order written.
QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Collects the statements a call runs, with their bound values written in.
int collect_statement(unsigned type, void* context, void* statement, void*)
{
    if (type != SQLITE_TRACE_STMT) return 0;
    // The text is SQLite's own allocation and has to be given back with sqlite3_free(), which also
    // takes the null returned when memory runs out.
    char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql) static_cast<QStringList*>(context)->append(QString::fromUtf8(sql));
    sqlite3_free(sql);
    return 0;
}

// Runs `call` once more with tracing on, outside the timed rounds, then asks SQLite for the plan
// of each SELECT it ran.
void print_plans(Db& conn, const std::function<void()>& call)
{
    QStringList statements;
    sqlite3_trace_v2(conn.handle(), SQLITE_TRACE_STMT, collect_statement, &statements);
    call();
    // Tracing ends before the plans are queried; otherwise those queries would be added to the
    // list while the loop walks it.
    sqlite3_trace_v2(conn.handle(), 0, nullptr, nullptr);
    // The bound values are part of the text, so a statement run with two different values keeps
    // two entries.
    statements.removeDuplicates();
    for (const QString& sql : std::as_const(statements)) {
        // A statement that opens with another word, WITH among them, is passed over.
        if (!sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) continue;
        // Needs nothing bound, since the values are already written into the text.
        for (const Row& row : conn.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql)) {
            out() << "      plan: " << row.value(QStringLiteral("detail")).toString() << '\n';
        }
    }
}

// `call` returns its row count, which time_rounds() hands back through `rows`. The rounds end
// before the plans are collected, so tracing does not slow the times.
void measure(Db& conn, const QString& label, const std::function<int()>& call)
{
    int rows = 0;
    const RoundTimes times = time_rounds(kRounds, call, rows);
    out() << QStringLiteral("%1  %2 rows  median %3 ms  worst %4 ms\n")
                 .arg(label, -52)
                 .arg(rows, 5)
                 .arg(times.median_ms, 8, 'f', 2)
                 .arg(times.worst_ms, 8, 'f', 2);
    print_plans(conn, [&] { call(); });
    out().flush();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const BenchDatabaseSize size;
    const std::unique_ptr<LocalDatabase> database = open_bench_database(argc, argv, folder, size);
    Db& conn = database->get_connection();
    out() << describe_bench_database(*database, {"patients", "samples", "reports", "report_parameters"}) << "\n\n";

    const qint64 newest_report = conn.scalar(QStringLiteral("SELECT MAX(id) FROM reports")).toLongLong();
    // Half the default number of reports back from the newest: on a fresh default build 200,000 -
    // 100,000 = 100,000, a report with others stored on both sides.
    const qint64 middle_report = newest_report - size.reports / 2;
    measure(conn, QStringLiteral("list_patients()"), [&] { return int(list_patients(conn).size()); });
    measure(conn, QStringLiteral("list_patients(search \"Family42\")"),
            [&] { return int(list_patients(conn, QStringLiteral("Family42")).size()); });
    measure(conn, QStringLiteral("list_patients(search \"Given99\", limit 50)"),
            [&] { return int(list_patients(conn, QStringLiteral("Given99"), 50).size()); });
    measure(conn, QStringLiteral("list_samples()"), [&] { return int(list_samples(conn).size()); });
    measure(conn, QStringLiteral("list_samples(status \"pending\")"),
            [&] { return int(list_samples(conn, {.status = QStringLiteral("pending")}).size()); });
    measure(conn, QStringLiteral("list_samples(search \"BEN-777\")"),
            [&] { return int(list_samples(conn, {.search = QStringLiteral("BEN-777")}).size()); });
    // Collection dates repeat every 730 samples, so a fresh default build has 137 on each of these
    // 31 days, 4,247 in all.
    measure(conn, QStringLiteral("list_samples(2024-03-01 .. 2024-03-31)"), [&] {
        return int(
            list_samples(conn, {.date_from = QStringLiteral("2024-03-01"), .date_to = QStringLiteral("2024-03-31")})
                .size());
    });
    measure(conn, QStringLiteral("list_reports()"), [&] { return int(list_reports(conn).size()); });
    // Searches over the whole table: a patient whose reports are among the oldest, a test name, a
    // report id, a name shared by many patients, the same with the newest of them far back, a full
    // name, and a text found nowhere.
    for (const QString& search : {QStringLiteral("Given12345"), QStringLiteral("Bench test 7"),
                                  QString::number(middle_report), QStringLiteral("Family42"), QStringLiteral("Given1"),
                                  QStringLiteral("Given12 Family"), QStringLiteral("zzz")}) {
        measure(conn, QStringLiteral("list_reports(search \"%1\")").arg(search),
                [&] { return int(list_reports(conn, search).size()); });
    }
    measure(conn, QStringLiteral("list_report_parameters(middle report)"),
            [&] { return int(list_report_parameters(conn, middle_report).size()); });
    // Counts 1 for a report found and 0 for none.
    measure(conn, QStringLiteral("get_report(middle report)"), [&] { return get_report(conn, middle_report) ? 1 : 0; });
    // The row count is the length of the `parameters` list inside the one record returned.
    measure(conn, QStringLiteral("get_all_tests_for_report(middle report)"), [&] {
        return int(get_all_tests_for_report(conn, middle_report)->value(QStringLiteral("parameters")).toList().size());
    });
    return 0;
}
