#pragma once

#include "data/connection.h"
#include "data/local_db.h"
#include "support/temp_app_data.h"

#include <QString>
#include <QVariant>
#include <memory>

// Whether a test database keeps the catalogue the program seeds, or starts without tests and
// categories so that a test sees only the rows it adds.
enum class Catalogue { Emptied, BuiltIn };

// The program's database file in a temporary data folder, brought up to date by its own
// start-up path.
class RepoDatabase {
public:
    explicit RepoDatabase(Catalogue catalogue = Catalogue::Emptied);
    Db& conn() { return local_.get_connection(); }
    QString path() const { return data_.db_path(); }
    // A second connection to the same file, as a background loader would open it.
    std::unique_ptr<Db> other_connection() const;
    qint64 count(const QString& table);

    // Rows for the tables the repositories read, written and committed directly.
    qint64 add_patient(const QString& first_name = QStringLiteral("Asha"),
                       const QString& last_name = QStringLiteral("Rao"));
    qint64 add_category(const QString& name);
    qint64 add_test(const QString& name, double price, const QVariant& category_id = {});
    // created_at is the stored UTC text; empty keeps the column default (now).
    qint64 add_report(qint64 patient_id, qint64 test_id, const QString& report_date = QStringLiteral("2026-01-10"),
                      const QString& created_at = {});
    void link_report_test(qint64 report_id, qint64 test_id);
    qint64 add_doctor(const QString& name, const QVariant& clinic_id = {});
    qint64 add_sample(qint64 patient_id, const QVariant& doctor_id = {});
    void link_report_sample(qint64 report_id, qint64 sample_id);
    void order_test_on_sample(qint64 sample_id, qint64 test_id);

private:
    qint64 insert(const QString& sql, const QVariantList& params);
    TempAppData data_;
    LocalDatabase local_;
};
