/*
 * Pins down three input checks: which required fields of a record count as missing, which e-mail
 * texts pass, and which variants pass as a number. A slot ending in _data builds rows, and Qt Test
 * runs the slot of the same name without the suffix once for each row. There QFETCH picks up the
 * columns by name. The required-field test needs no rows and compares whole lists.
 */
#include "unwired/auth/validation.h"

#include <QTest>

#include <limits>

class TestValidation : public QObject {
    Q_OBJECT

private slots:
    void required_fields();
    void email_data();
    void email();
    void positive_number_data();
    void positive_number();
};

void TestValidation::required_fields()
{
    const Record data = {{QStringLiteral("name"), QStringLiteral("   ")},
                         {QStringLiteral("age"), 0},
                         {QStringLiteral("paid"), false},
                         {QStringLiteral("note"), QVariant()},
                         {QStringLiteral("city"), QStringLiteral("Lahore")}};
    // Blank text, a null variant and an absent key are missing, while 0 and false count as filled
    // in. The result follows the order of the asked names and repeats a duplicate, so name comes
    // back twice.
    QCOMPARE(validate_required(data, {"name", "age", "paid", "phone", "note", "city", "name"}),
             (QStringList{"name", "phone", "note", "name"}));
    QCOMPARE(validate_required(data, {"age", "city"}), QStringList());
}

void TestValidation::email_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("null") << QString() << true;
    QTest::newRow("ordinary") << "lab@example.com" << true;
    QTest::newRow("at sign without dot") << "lab@example" << false;
    // A dot before the at sign is enough, so the check does not demand one in the domain.
    QTest::newRow("dot before the at sign only") << "first.last@example" << true;
    QTest::newRow("neither") << "lab" << false;
}

void TestValidation::email()
{
    QFETCH(QString, email);
    QFETCH(bool, valid);
    QCOMPARE(validate_email(email), valid);
}

void TestValidation::positive_number_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("valid");
    // Zero passes, so the limit is "not below zero" rather than strictly positive.
    QTest::newRow("zero") << QVariant(0) << true;
    QTest::newRow("positive real") << QVariant(12.5) << true;
    QTest::newRow("minus one") << QVariant(-1) << false;
    QTest::newRow("text with blanks around") << QVariant(" 42.5 ") << true;
    QTest::newRow("text with exponent") << QVariant("1e3") << true;
    QTest::newRow("negative text") << QVariant("-0.5") << false;
    QTest::newRow("infinity word") << QVariant("Infinity") << true;
    QTest::newRow("negative infinity word") << QVariant("-inf") << false;
    QTest::newRow("not-a-number word") << QVariant("nan") << false;
    // NaN compares false with every number, so a bare test for value < 0 would let it through.
    QTest::newRow("not-a-number value") << QVariant(std::numeric_limits<double>::quiet_NaN()) << false;
    QTest::newRow("empty text") << QVariant("") << false;
    QTest::newRow("letters") << QVariant("ten") << false;
    QTest::newRow("number followed by letters") << QVariant("10kg") << false;
    QTest::newRow("null") << QVariant() << false;
}

void TestValidation::positive_number()
{
    QFETCH(QVariant, value);
    QFETCH(bool, valid);
    QCOMPARE(validate_positive_number(value), valid);
}

QTEST_GUILESS_MAIN(TestValidation)
#include "test_validation.moc"
