/*
 * Checks the record types of the data layer as plain values: what a constructor fills in when
 * arguments are left out, what equality looks at, and the text that to_string gives. The static
 * asserts settle at compile time which argument lists are accepted, and the slots check the rest
 * at run time. The text check is data driven, so its rows are built in the _data slot and compared
 * one by one in the slot of the same name. No database is opened.
 */
#include "unwired/data/models.h"

#include <QRegularExpression>
#include <QtTest>

#include <type_traits>

// The price has no default: a test cannot be declared without one.
static_assert(!std::is_constructible_v<DiagnosticTest, std::optional<qint64>, std::optional<qint64>, QString>);
static_assert(std::is_constructible_v<DiagnosticTest, std::optional<qint64>, std::optional<qint64>, QString, double>);
// A user needs a role as well as a name; id and name alone must not compile.
static_assert(!std::is_constructible_v<User, std::optional<qint64>, QString>);

class SchemaRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void defaults_fill_the_optional_fields();
    void equality_compares_every_field();
    void text_form_names_every_field_data();
    void text_form_names_every_field();
    void report_date_defaults_to_one_local_time_stamp();
};

void SchemaRecordsTest::defaults_fill_the_optional_fields()
{
    const User user(1, QStringLiteral("ana"), QStringLiteral("staff"));
    QCOMPARE(user.permissions_json, std::optional<QString>(QStringLiteral("{}")));
    QCOMPARE(user.active, 1);
    QVERIFY(!user.full_name && !user.email && !user.phone && !user.last_login);

    // The title is the odd one out: left out, it holds an empty string, while the other optional
    // fields checked here hold nothing.
    const Patient patient(std::nullopt, QStringLiteral("Mira"), QStringLiteral("Sen"));
    QVERIFY(patient.title.has_value());
    QCOMPARE(*patient.title, QString());
    QVERIFY(!patient.id && !patient.age && !patient.collector_id && !patient.created_at);
}

void SchemaRecordsTest::equality_compares_every_field()
{
    const TestCategory a(1, QStringLiteral("HEMATOLOGY"));
    QCOMPARE(a, TestCategory(1, QStringLiteral("HEMATOLOGY"), std::nullopt));
    // An absent description and an empty one are different values, so nullopt must not equal
    // QString().
    QVERIFY(!(a == TestCategory(1, QStringLiteral("HEMATOLOGY"), QString())));
    QVERIFY(!(a == TestCategory(2, QStringLiteral("HEMATOLOGY"))));

    // The whole number 500 becomes the double 500.0, which is why this record equals the one built
    // with 500.0 below.
    const DiagnosticTest test(1, 1, QStringLiteral("Lipid Profile"), 500);
    DiagnosticTest changed = test;
    changed.reference_high = 200.0;
    QVERIFY(test == DiagnosticTest(1, 1, QStringLiteral("Lipid Profile"), 500.0));
    QVERIFY(!(test == changed));
}

void SchemaRecordsTest::text_form_names_every_field_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("user") << User(1, QStringLiteral("ana"), QStringLiteral("super_admin")).to_string()
                          << "User(id=1, username='ana', role='super_admin', full_name=None, email=None, phone=None, "
                             "permissions_json='{}', "
                             "active=1, last_login=None)";
    // The apostrophe in D'Souza must come out with a backslash before it, as the text is wrapped
    // in single quotes.
    QTest::newRow("patient") << Patient(7, QStringLiteral("D'Souza"), QStringLiteral("Rao"), QStringLiteral("Mr"),
                                        std::nullopt, 42)
                                    .to_string()
                             << "Patient(id=7, first_name='D\\'Souza', last_name='Rao', title='Mr', dob=None, age=42, "
                                "gender=None, phone=None, "
                                "email=None, address=None, collector_id=None, created_at=None)";
    QTest::newRow("category")
        << TestCategory(std::nullopt, QStringLiteral("URINALYSIS"), QStringLiteral("Urine tests")).to_string()
        << "TestCategory(id=None, name='URINALYSIS', description='Urine tests')";
    // The price is given as 150 but printed as 150.0, since the field is a double.
    QTest::newRow("test")
        << DiagnosticTest(3, std::nullopt, QStringLiteral("Serum Calcium"), 150, QStringLiteral("mg/dL"), 8.5, 10.5)
               .to_string()
        << "DiagnosticTest(id=3, category_id=None, name='Serum Calcium', price=150.0, unit='mg/dL', reference_low=8.5, "
           "reference_high=10.5, created_at=None)";
    QTest::newRow("report")
        << Report(9, 7, 3, QStringLiteral("9.6"), std::nullopt, QStringLiteral("2026-12-21")).to_string()
        << "Report(id=9, patient_id=7, test_id=3, result_value='9.6', result_text=None, report_date='2026-12-21', "
           "created_by=None, file_path=None, created_at=None)";
}

void SchemaRecordsTest::text_form_names_every_field()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void SchemaRecordsTest::report_date_defaults_to_one_local_time_stamp()
{
    // The two reports are built one after the other, yet must carry the same stamp. A default
    // worked out afresh for each report could differ in its microseconds.
    const Report first(std::nullopt, 1, 1);
    const Report second(std::nullopt, 2, 2);
    QCOMPARE(first.report_date, second.report_date);
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d{6})?$"))
                 .match(first.report_date)
                 .hasMatch(),
             qPrintable(first.report_date));
    // The first 19 characters are the date and time down to the second; this cuts off the optional
    // fraction.
    const QDateTime parsed = QDateTime::fromString(first.report_date.left(19), Qt::ISODate);
    QVERIFY(parsed.isValid());
    // An hour leaves room for a slow run, yet a stamp in UTC would fail wherever local time is an
    // hour or more away.
    QVERIFY(qAbs(parsed.secsTo(QDateTime::currentDateTime())) < 3600);
}

QTEST_GUILESS_MAIN(SchemaRecordsTest)
#include "test_schema_records.moc"
