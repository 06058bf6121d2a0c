#pragma once

#include <QString>

#include <optional>

// The head of a printed report, read once from its store: who the patient is, the sample, the
// days and the referring doctor, as the patient block, the codes and the identity line print
// them. Each value is its stored text; an optional one is nothing where the report holds none,
// which prints apart from an empty text.
struct ReportHeading {
    std::optional<QString> report_id{};
    std::optional<QString> patient_id{};

    QString patient_title{};
    QString first_name{};
    QString last_name{};
    // A name held whole, as the designer's stand-in holds it, for a report without the parts.
    QString whole_name{};
    QString age{};  // whole years
    std::optional<QString> gender{};
    QString dob{};
    QString phone{};
    QString email{};

    std::optional<QString> sample_id{};
    QString report_date{};
    QString collection_date{};
    QString collected_by{};
    QString center_name{};
    QString test_name{};  // every test of the report, ", " apart

    QString doctor_title{};
    QString doctor_name{};
    QString clinic_name{};
    QString lab_name{};

    std::optional<QString> custom_barcode_text{};
    QString remarks{};  // as rich text

    bool operator==(const ReportHeading&) const = default;
};
