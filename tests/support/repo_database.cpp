/*
 * Prepares a test database and fills it with small linked rows. The add and link methods go
 * through one insert helper that commits at once, so their rows can be seen from a second
 * connection, and the ids it returns are what the linking calls take.
 */
#include "support/repo_database.h"

RepoDatabase::RepoDatabase(Catalogue catalogue)
{
    if (catalogue == Catalogue::BuiltIn) return;
    // Tests go before categories because their `category_id` refers to a category.
    conn().execute(QStringLiteral("DELETE FROM diagnostic_tests"));
    conn().execute(QStringLiteral("DELETE FROM test_categories"));
    conn().commit();
}

std::unique_ptr<Db> RepoDatabase::other_connection() const
{
    auto other = Db::open(data_.db_path());
    // SQLite keeps foreign key enforcement per connection, not in the file, so a new connection
    // has to switch it on for itself.
    other->rows(QStringLiteral("PRAGMA foreign_keys = ON"));
    return other;
}

qint64 RepoDatabase::count(const QString& table)
{
    // A table name cannot be bound as a parameter, so it is joined into the SQL as it stands; pass
    // a plain table name.
    return conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}

qint64 RepoDatabase::insert(const QString& sql, const QVariantList& params)
{
    conn().execute(sql, params);
    // Read before anything else is inserted on this connection, since the next insert would
    // replace it.
    const qint64 id = conn().last_insert_id();
    conn().commit();
    return id;
}

qint64 RepoDatabase::add_patient(const QString& first_name, const QString& last_name)
{
    return insert(QStringLiteral("INSERT INTO patients (first_name, last_name, phone) VALUES (?, ?, '555')"),
                  {first_name, last_name});
}

qint64 RepoDatabase::add_category(const QString& name)
{
    return insert(QStringLiteral("INSERT INTO test_categories (name) VALUES (?)"), {name});
}

qint64 RepoDatabase::add_test(const QString& name, double price, const QVariant& category_id)
{
    // An invalid or null `category_id` is meant for a test without a category; the same holds for
    // the clinic and doctor ids below.
    return insert(QStringLiteral("INSERT INTO diagnostic_tests (name, price, category_id) VALUES (?, ?, ?)"),
                  {name, price, category_id});
}

qint64 RepoDatabase::add_report(qint64 patient_id, qint64 test_id, const QString& report_date,
                                const QString& created_at)
{
    // An empty `created_at` leaves the column out of the statement, so the table's own default
    // applies instead of an empty string being stored.
    if (created_at.isEmpty()) {
        return insert(QStringLiteral("INSERT INTO reports (patient_id, test_id, report_date) VALUES (?, ?, ?)"),
                      {patient_id, test_id, report_date});
    }
    return insert(
        QStringLiteral("INSERT INTO reports (patient_id, test_id, report_date, created_at) VALUES (?, ?, ?, ?)"),
        {patient_id, test_id, report_date, created_at});
}

void RepoDatabase::link_report_test(qint64 report_id, qint64 test_id)
{
    // Adds a row beside the report's own `test_id`, which stays unchanged; add_report() does not
    // create this link itself.
    insert(QStringLiteral("INSERT INTO report_tests (report_id, test_id) VALUES (?, ?)"), {report_id, test_id});
}

qint64 RepoDatabase::add_doctor(const QString& name, const QVariant& clinic_id)
{
    return insert(QStringLiteral("INSERT INTO doctors (name, clinic_id) VALUES (?, ?)"), {name, clinic_id});
}

qint64 RepoDatabase::add_sample(qint64 patient_id, const QVariant& doctor_id)
{
    // Collector and collection date are fixed, so samples made here differ only in id, patient and
    // doctor as far as this statement sets them.
    return insert(QStringLiteral("INSERT INTO samples (patient_id, doctor_id, collected_by, collection_date) "
                                 "VALUES (?, ?, 'Lab', '2026-01-10')"),
                  {patient_id, doctor_id});
}

void RepoDatabase::link_report_sample(qint64 report_id, qint64 sample_id)
{
    insert(QStringLiteral("INSERT INTO report_samples (report_id, sample_id) VALUES (?, ?)"), {report_id, sample_id});
}

void RepoDatabase::order_test_on_sample(qint64 sample_id, qint64 test_id)
{
    insert(QStringLiteral("INSERT INTO sample_tests (sample_id, test_id) VALUES (?, ?)"), {sample_id, test_id});
}
