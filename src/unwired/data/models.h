#pragma once

#include <QString>

#include <optional>

// Typed declarations of five records and the columns they mirror. The running program passes rows
// as Record maps and builds none of these; they document the shapes next to the schema.
// Constructors take the fields in the order declared, optional trailing fields defaulted; the
// text form is "User(id=1, username='ana', ...)" with None for a missing value.

struct User {
    User(std::optional<qint64> id, QString username, QString role, std::optional<QString> full_name = std::nullopt,
         std::optional<QString> email = std::nullopt, std::optional<QString> phone = std::nullopt,
         std::optional<QString> permissions_json = QStringLiteral("{}"), qint64 active = 1,
         std::optional<QString> last_login = std::nullopt);

    std::optional<qint64> id;
    QString username;
    QString role;
    std::optional<QString> full_name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> permissions_json;
    qint64 active;
    std::optional<QString> last_login;

    bool operator==(const User&) const = default;
    QString to_string() const;
};

// Field order differs from the table: title follows the two names.
struct Patient {
    Patient(std::optional<qint64> id, QString first_name, QString last_name, std::optional<QString> title = QString(),
            std::optional<QString> dob = std::nullopt, std::optional<qint64> age = std::nullopt,
            std::optional<QString> gender = std::nullopt, std::optional<QString> phone = std::nullopt,
            std::optional<QString> email = std::nullopt, std::optional<QString> address = std::nullopt,
            std::optional<qint64> collector_id = std::nullopt, std::optional<QString> created_at = std::nullopt);

    std::optional<qint64> id;
    QString first_name;
    QString last_name;
    std::optional<QString> title;
    std::optional<QString> dob;
    std::optional<qint64> age;
    std::optional<QString> gender;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> address;
    std::optional<qint64> collector_id;
    std::optional<QString> created_at;

    bool operator==(const Patient&) const = default;
    QString to_string() const;
};

struct TestCategory {
    TestCategory(std::optional<qint64> id, QString name, std::optional<QString> description = std::nullopt);

    std::optional<qint64> id;
    QString name;
    std::optional<QString> description;

    bool operator==(const TestCategory&) const = default;
    QString to_string() const;
};

struct DiagnosticTest {
    DiagnosticTest(std::optional<qint64> id, std::optional<qint64> category_id, QString name, double price,
                   std::optional<QString> unit = std::nullopt, std::optional<double> reference_low = std::nullopt,
                   std::optional<double> reference_high = std::nullopt,
                   std::optional<QString> created_at = std::nullopt);

    std::optional<qint64> id;
    std::optional<qint64> category_id;
    QString name;
    double price;
    std::optional<QString> unit;
    std::optional<double> reference_low;
    std::optional<double> reference_high;
    std::optional<QString> created_at;

    bool operator==(const DiagnosticTest&) const = default;
    QString to_string() const;
};

// The default report date: the local date and time as ISO 8601 text, taken once per run on first
// use ("2026-12-21T10:54:17" or with ".123000" when the fraction is not zero).
QString default_report_date();

struct Report {
    Report(std::optional<qint64> id, qint64 patient_id, qint64 test_id,
           std::optional<QString> result_value = std::nullopt, std::optional<QString> result_text = std::nullopt,
           QString report_date = default_report_date(), std::optional<qint64> created_by = std::nullopt,
           std::optional<QString> file_path = std::nullopt, std::optional<QString> created_at = std::nullopt);

    std::optional<qint64> id;
    qint64 patient_id;
    qint64 test_id;
    std::optional<QString> result_value;
    std::optional<QString> result_text;
    QString report_date;
    std::optional<qint64> created_by;
    std::optional<QString> file_path;
    std::optional<QString> created_at;

    bool operator==(const Report&) const = default;
    QString to_string() const;
};
