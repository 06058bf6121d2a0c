#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class Db;
class LocalDatabase;
class QTemporaryDir;

// The shape of the benchmark database: a laboratory after some years of work.
struct BenchDatabaseSize {
    int patients = 100000;
    int reports = 200000;
    int results_per_report = 10;
    int tests = 50;  // catalogue tests added beside the built-in ones, each with results_per_report parameters
};

// Fills an up-to-date, otherwise empty database: centres, collectors, clinics, doctors,
// pathologists, catalogue tests with parameters, one sample per patient with two ordered tests,
// and reports spread over the patients, each linked to its test, its patient's sample and a
// pathologist, with its result rows. Everything is written with set-based statements in one
// transaction and committed. Rows are numbered, not random, so every run builds the same file.
void build_bench_database(Db& conn, const BenchDatabaseSize& size = {});

// The benchmark database: the file named by the program's first argument, built there once and
// kept for later runs, or else a file in `folder`. Built when empty, printing how long it took.
std::unique_ptr<LocalDatabase> open_bench_database(int argc, char** argv, const QTemporaryDir& folder,
                                                   const BenchDatabaseSize& size = {});

// Writes, when the file has none, one paid receipt for every second patient with a line for each
// of the patient's reports (50,000 receipts on the default size), and commits.
void add_bench_receipts(Db& conn);

// Writes, when the file has none, an advance on every `every`th report (every tenth: 20,000 on the
// default size), by cash, card or UPI, dated over two years, and commits.
void add_bench_advances(Db& conn, int every = 10);

// "<path>: 100000 patients, 200000 reports" for the tables named: what a bench measured on.
QString describe_bench_database(LocalDatabase& database, const QStringList& tables);
