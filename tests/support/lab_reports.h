#pragma once

#include "data/record.h"
#include "support/repo_database.h"

#include <QString>

// Stored reports read back as the report page receives them (get_all_tests_for_report): a
// patient "Ms Mira Sen", 41, Female, phone 98450 11223, m.sen@example.org, born 1983-01-02;
// a report dated 2024-03-02 on the test "CBC".
class LabReports {
public:
    LabReports();

    // Referred by Dr. Iyer of City Clinic, with sample "S-1" collected 2024-03-01 at North.
    qint64 referred_report();
    // No referring doctor and no sample.
    qint64 walk_in_report();
    // One result row of the report; `row` holds parameter_name and whatever else it sets.
    void add_result(qint64 report_id, const Record& row);
    Record detail(qint64 report_id);
    // Stores each pathologist (name, designation, education, signature, ...), links them to the
    // report and returns the report's signers as the repository reads them.
    Records sign(qint64 report_id, const Records& pathologists);

    RepoDatabase db;
    qint64 patient = 0;
    qint64 cbc = 0;
};
