/*
 * Checks the two inputs a report save depends on: who is signed in, found from a widget inside the
 * form, and the entry assembled from the form's values. The first test works on a temporary
 * database with two accounts; the second is pure data in and data out, with no widgets or
 * database.
 */
#include "auth/auth_manager.h"
#include "data/connection.h"
#include "data/local_db.h"
#include "operations/samples/sample_columns.h"
#include "pages/reports/report_entry_payload.h"
#include "permissions/guards.h"
#include "support/known_account.h"
#include "support/temp_app_data.h"

#include <QWidget>
#include <QtTest>

class ReportEntryPayloadTest : public QObject {
    Q_OBJECT

private slots:
    void created_by_is_whoever_is_signed_in_data()
    {
        QTest::addColumn<QString>("username");
        QTest::newRow("first account") << "amna";
        QTest::newRow("second account") << "bilal";
    }

    void created_by_is_whoever_is_signed_in()
    {
        // The row's name decides who signs in, while both accounts are stored each time. An answer
        // fixed to one account would therefore fail in one of the two rows.
        QFETCH(QString, username);
        TempAppData app;
        LocalDatabase database(app.root() + QStringLiteral("/lab.db"));
        AuthManager auth(database);
        QWidget form;
        // The form owns the field. The manager is set on the form but asked for through the child,
        // so the lookup has to climb to the parent.
        auto* field = new QWidget(&form);
        // With no manager set on the field or its parent, the answer is a null value and not an
        // id.
        QVERIFY(signed_in_user_id(field).isNull());
        set_auth_manager(&form, &auth);
        for (const QString& name : {QStringLiteral("amna"), QStringLiteral("bilal")}) {
            add_known_account(database.get_connection(), name, QStringLiteral("staff"), QStringLiteral("{}"));
        }
        QVERIFY(auth.login(username, kKnownPassword));
        const QVariant expected = database.get_connection()
                                      .query_one(QStringLiteral("SELECT id FROM users WHERE username = ?"), {username})
                                      ->value("id");
        QCOMPARE(signed_in_user_id(field).toLongLong(), expected.toLongLong());
    }

    void the_payload_reads_the_form()
    {
        ReportEntryInputs inputs;
        inputs.sample_id = 8;
        // Sample 8 is the chosen one, so the patient must come out as 42; taking the first sample
        // in the list would give 1.
        inputs.sample_list = {sample_from_record({{"id", 7}, {"patient_id", 1}}),
                              sample_from_record({{"id", 8}, {"patient_id", 42}})};
        // Deliberately not in ascending order: the entry must keep 5 before 3.
        inputs.test_ids = {5, 3};
        inputs.report_date = QDate(2026, 3, 9);
        inputs.result_text = QStringLiteral("<html>x</html>");
        inputs.referral_doctor_id = 11;
        // An empty value and a record with id 0 are both dropped, which leaves only pathologist 4.
        inputs.ticked_pathologists = {QVariant(), Record{{"id", 0}}, Record{{"id", 4}, {"name", "Dr. A"}}};
        inputs.test_groups = {{.test_id = 5,
                               .test_name = QStringLiteral("CBC"),
                               .params = {ResultRow::from_record({{"result_value", "13"}})},
                               .report_type = {}}};
        const ReportEntry entry = build_report_entry(inputs);
        QCOMPARE(entry.patient_id, std::optional<qint64>(42));
        QCOMPARE(entry.test_ids, (QList<qint64>{5, 3}));
        QCOMPARE(entry.report_date, QStringLiteral("2026-03-09"));
        QCOMPARE(entry.result_text, QStringLiteral("<html>x</html>"));
        QCOMPARE(entry.pathologist_ids, QList<qint64>{4});
        QCOMPARE(entry.sample_id, std::optional<qint64>(8));
        QCOMPARE(entry.referral_doctor_id, std::optional<qint64>(11));
        QVERIFY(entry.test_groups == inputs.test_groups);
        QVERIFY(entry.is_complete());

        // Inputs left at their defaults give an entry without patient, sample, tests or groups,
        // and it counts as incomplete.
        const ReportEntry empty = build_report_entry({});
        QCOMPARE(empty.patient_id, std::nullopt);
        QVERIFY(empty.test_ids.isEmpty());
        QCOMPARE(empty.sample_id, std::nullopt);
        QVERIFY(empty.test_groups.isEmpty());
        QVERIFY(!empty.is_complete());
    }
};

QTEST_MAIN(ReportEntryPayloadTest)
#include "test_report_entry_payload.moc"
