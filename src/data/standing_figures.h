#pragma once

#include <QString>

class Db;

// Dashboard totals that the database keeps current itself, so the dashboard reads a few
// thousand rows instead of every report and link. A report is worth its linked tests, or its
// first test while it has none; each table counts reports:
//   stats_doctor_tests (doctor_id, test_id, reports): reports worth test_id that count for the
//     doctor, once per doctor of their samples;
//   stats_day_tests (day, test_id, reports): reports worth test_id created on the day;
//   stats_day_first_tests (day, test_id, reports): reports created on the day with that first test;
//   stats_doctor_patients (doctor_id, patients): the distinct patients of a doctor's samples.
// A day is the first ten characters of the stored creation stamp (the UTC date); stamps that are
// not text count on no day. Triggers on reports, report_tests, report_samples, samples and
// doctors keep the tables current for every writer. Deletions may leave counts at 0; readers
// skip them. Writers must not use INSERT OR REPLACE on these tables: SQLite fires no delete
// trigger for the row it replaces.

// The day of a report row named r, as SQL.
extern const QString kStampDay;

// The tests each existing report is worth, as SQL rows (report_id, test_id).
extern const QString kReportWorth;

// Creates the tables and triggers where any is missing or differs from this version's, and then
// fills the tables from the data. Does nothing when all are in place. All or nothing, in a
// savepoint: a database that cannot take them (a table or column missing) is left as it was
// and the failure logged, so that it still opens; the figures then report errors.
void install_standing_figures(Db& conn);

// Counts everything again from the data (tables and triggers must exist). Commits nothing.
void rebuild_standing_figures(Db& conn);
