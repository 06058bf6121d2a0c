#pragma once

#include "data/record.h"

// Reports, each call on a connection of its own.
class ReportService {
public:
    // The 500 newest reports with their patient's title, names and phone and their test names.
    Records list() const;
    // Stores the report with the path of its summary file (report_summary.h) and returns its id.
    // All or nothing: the row is committed only once the file is written and its path set; on
    // any failure the row is rolled back and a file already written removed. A file_path in
    // `data` is not used.
    qint64 create(const Record& data) const;
};
