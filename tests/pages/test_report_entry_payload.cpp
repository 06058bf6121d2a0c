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
        QFETCH(QString, username);
        TempAppData app;
        LocalDatabase database(app.root() + QStringLiteral("/lab.db"));
        AuthManager auth(database);
        QWidget form;
        auto* field = new QWidget(&form);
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
        ReportEntryInputs inputs;
        inputs.created_by = signed_in_user_id(field);
        QCOMPARE(build_report_entry_payload(inputs).value("created_by").toLongLong(), expected.toLongLong());
    }

    void the_payload_reads_the_form()
    {
        ReportEntryInputs inputs;
        inputs.sample_id = 8;
        inputs.sample_list = {sample_from_record({{"id", 7}, {"patient_id", 1}}),
                              sample_from_record({{"id", 8}, {"patient_id", 42}})};
        inputs.test_ids = {5, 3};
        inputs.report_date = QDate(2026, 3, 9);
        inputs.result_text = QStringLiteral("<html>x</html>");
        inputs.referral_doctor_id = 11;
        inputs.ticked_pathologists = {QVariant(), Record{{"id", 0}}, Record{{"id", 4}, {"name", "Dr. A"}}};
        inputs.created_by = 2;
        const Record payload = build_report_entry_payload(inputs);
        QCOMPARE(payload.value("patient_id").toInt(), 42);
        QCOMPARE(payload.value("test_id").toInt(), 5);
        QCOMPARE(payload.value("test_ids").toList(), (QVariantList{5, 3}));
        QCOMPARE(payload.value("report_date").toString(), QStringLiteral("2026-03-09"));
        QCOMPARE(payload.value("pathologist_ids").toList(), QVariantList{4});
        QCOMPARE(payload.value("sample_id").toInt(), 8);
        QCOMPARE(payload.value("referral_doctor_id").toInt(), 11);

        const Record empty = build_report_entry_payload({});
        QVERIFY(empty.value("patient_id").isNull());
        QVERIFY(empty.value("test_id").isNull());
        QVERIFY(empty.value("sample_id").isNull());
        QCOMPARE(empty.value("test_groups").toList(), QVariantList());
    }
};

QTEST_MAIN(ReportEntryPayloadTest)
#include "test_report_entry_payload.moc"
