/*
 * Fills a test database one clinical row per call and counts rows afterwards. Ids returned by one
 * call are arguments of the next, and an optional link that is left out goes in as an empty
 * QVariant.
 */
#pragma once

#include <QString>
#include <QVariant>

class Db;

// Rows the clinical repositories read, written directly and committed.
qint64 add_patient(Db& conn, const QString& first_name, const QString& last_name = QStringLiteral("Rao"),
                   const QVariant& title = QString());
qint64 add_test(Db& conn, const QString& name, const QString& report_config = QStringLiteral("{}"));
qint64 add_test_parameter(Db& conn, qint64 test_id, const QString& name, const QVariant& low, const QVariant& high,
                          const QString& group = QString());
// `patient_id` and `test_id` are ids returned by add_patient and add_test.
qint64 add_report(Db& conn, qint64 patient_id, qint64 test_id, const QVariant& referral_doctor_id = {});
qint64 add_sample(Db& conn, qint64 patient_id, const QString& label,
                  const QString& collection_date = QStringLiteral("2024-03-01"), const QVariant& center_id = {});
qint64 add_center(Db& conn, const QString& name, const QVariant& address = {});
qint64 add_collector(Db& conn, const QString& first_name, const QVariant& last_name, const QVariant& center_id = {});
qint64 add_clinic(Db& conn, const QString& name);
qint64 add_doctor(Db& conn, const QString& name, const QVariant& clinic_id = {});
qint64 add_pathologist(Db& conn, const QString& name);
// The default condition "1" is true for each row, so it counts the whole table; `params` must
// follow the order of the "?" marks in `where`.
qint64 count_rows(Db& conn, const QString& table, const QString& where = QStringLiteral("1"),
                  const QVariantList& params = {});
