#pragma once

#include "data/record.h"
#include "operations/reports/report_header.h"

#include <QList>
#include <QString>
#include <QStringList>

// One stored result row as the report's summary shows it.
struct ResultLine {
    QString test_name;
    QString parameter_group;
    QString parameter_name;
    QString result_value;
    QString reference_range;

    bool operator==(const ResultLine&) const = default;
};

// A stored report read for its on-screen summary: the detail, the result rows of every test on
// its sample and the names of the pathologists linked to it.
struct ReportSummary {
    ReportHeader header;
    QList<ResultLine> results;
    QStringList pathologist_names;
};

// A row of report_parameters.
ResultLine result_line_from_record(const Record& row);
