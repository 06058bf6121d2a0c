#pragma once

#include "data/record.h"

#include <QString>

#include <optional>

// A stored report as its list row and its detail show it: the report's own columns, its
// patient, and (in the detail) its referring doctor and first sample. Saving a report takes a
// ReportEntry; the header is what reads give back.
struct ReportHeader {
    qint64 id = 0;
    std::optional<qint64> patient_id;
    std::optional<qint64> test_id;  // the first test, where one test must stand for the report
    QString report_date;
    QString result_text;  // the remarks, as rich text
    QString result_value;
    std::optional<qint64> referral_doctor_id;
    std::optional<qint64> created_by;
    QString created_at;
    QString file_path;

    QString patient_title;
    QString first_name;
    QString last_name;
    QString patient_phone;
    QString test_name;  // every test of the report, ", " apart

    QString doctor_title;
    QString doctor_name;
    QString clinic_name;
    QString sample_label;
    QString collection_date;
    QString collected_by;
    QString center_name;

    bool operator==(const ReportHeader&) const = default;
};

// A row of the report list or the report detail (the patient's title as `title` or
// `patient_title`, the first sample's label as `sample_id`).
ReportHeader report_header_from_record(const Record& row);
