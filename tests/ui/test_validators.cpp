/*
 * Checks the form validators and the number parser against tables of input and expected outcome.
 * Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row.
 * A validator returns an optional message, where no value means the input passed; shown() turns
 * that into plain text, so most tests compare the exact wording. The email test instead compares
 * pass or fail and then the fixed start and end of the message.
 */
#include "ui/widgets/form_navigation/form_validators.h"
#include "ui/widgets/form_navigation/number_text.h"

#include <QtTest>

#include <cmath>

using V = FormValidators;

// Lists of this type are stored in a test column, which goes through QVariant and so needs the
// element type known to Qt's meta-type system.
Q_DECLARE_METATYPE(ValidationMessage)

namespace {

// Stands for "no message" and differs from an empty string, so a message that is present but empty
// is not mistaken for a pass.
const QString kNone = QStringLiteral("<nothing>");

// A result in a form the test table can compare and print.
QString shown(const ValidationMessage& message) { return message ? *message : kNone; }

}  // namespace

class ValidatorsTest : public QObject {
    Q_OBJECT

private slots:
    void required_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        const QString message = QStringLiteral("Test Name is required.");
        QTest::newRow("nothing") << QVariant() << message;
        QTest::newRow("empty text") << QVariant(QString()) << message;
        QTest::newRow("blanks and tabs") << QVariant(QStringLiteral(" \t  ")) << message;
        // U+00A0 is a space to Unicode but not to ASCII, so a check for plain blanks and tabs
        // alone would let it through.
        QTest::newRow("no-break space") << QVariant(QStringLiteral("\u00A0")) << message;
        // False counts as missing while the 0 in the next row does not, so the check cannot simply
        // test whether the value is truthy.
        QTest::newRow("false") << QVariant(false) << message;
        QTest::newRow("the number 0 is a real value") << QVariant(0) << kNone;
        QTest::newRow("the float 0.0 is a real value") << QVariant(0.0) << kNone;
        QTest::newRow("the number 3") << QVariant(3) << kNone;
        QTest::newRow("the text 0") << QVariant(QStringLiteral("0")) << kNone;
        // Blanks around real text do no harm; only a text with nothing else in it is missing.
        QTest::newRow("a name") << QVariant(QStringLiteral(" Asha ")) << kNone;
    }

    void required()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(shown(V::validate_required(value, QStringLiteral("Test Name"))), expected);
    }

    void email_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("passes");
        // Empty and blank texts pass here: whether a field must be filled is left to
        // validate_required.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blank") << "   " << true;
        QTest::newRow("valid with blanks around") << "  lab.desk+1@example.co.in " << true;
        QTest::newRow("no dot after the at") << "desk@example" << false;
        // The part after the last dot needs at least two letters, so "c" fails where "in" in the
        // row above passes.
        QTest::newRow("one-letter last part") << "desk@example.c" << false;
        QTest::newRow("digit in last part") << "desk@example.c0m" << false;
        QTest::newRow("non-ASCII letter") << "d\u00e9sk@example.com" << false;
        QTest::newRow("nothing between at and dot") << "desk@.com" << false;
        QTest::newRow("two ats") << "a@b@example.com" << false;
        // Either line alone is a valid address; the row fails because the whole text has to match,
        // not one line of it.
        QTest::newRow("inner line break") << "a@example.com\nb@example.com" << false;
        QTest::newRow("injection text") << "x'; DROP TABLE users;--@a.com" << false;
    }

    void email()
    {
        QFETCH(QString, value);
        QFETCH(bool, passes);
        const ValidationMessage message = V::validate_email(value);
        QCOMPARE(!message.has_value(), passes);
        // Only the words around the sample address are pinned, so the sample can change without
        // breaking the test.
        if (message) QVERIFY(message->startsWith(QStringLiteral("Invalid email format (e.g. ")));
        if (message) QVERIFY(message->endsWith(QStringLiteral(").")));
    }

    void phone_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("min_digits");
        QTest::addColumn<int>("max_digits");
        QTest::addColumn<QString>("expected");
        // Both limits are inclusive: 7 and 15 digits pass, 6 and 16 fail.
        const QString too_few = QStringLiteral("Phone number must have at least 7 digits.");
        const QString too_many = QStringLiteral("Phone number must have at most 15 digits.");
        QTest::newRow("blank") << "  " << 7 << 15 << kNone;
        // Only digits are counted, not the plus, blank or dash: 9, 8, 7, 6, 5, 4 make six, one
        // short of the minimum.
        QTest::newRow("six digits among signs") << "+98 76-54" << 7 << 15 << too_few;
        QTest::newRow("seven digits") << "987 6543" << 7 << 15 << kNone;
        QTest::newRow("fifteen digits") << "123456789012345" << 7 << 15 << kNone;
        QTest::newRow("sixteen digits") << "(123) 4567-890123456" << 7 << 15 << too_many;
        // Letters get no message of their own; the text simply holds 0 digits, which is below 7.
        QTest::newRow("letters only") << "call me" << 7 << 15 << too_few;
        QTest::newRow("other-script digits count") << "\u0967\u0968\u0969\u096A\u096B\u096C\u096D" << 7 << 15 << kNone;
        // Five plain digits and two superscripts make seven. The age rows below treat a
        // superscript the other way, as no digit.
        QTest::newRow("superscript digits count") << "12345\u00B2\u00B3" << 7 << 15 << kNone;
        // Equal limits demand an exact count, and the two rows that follow show that the message
        // quotes the limit passed in rather than a fixed 7 or 15.
        QTest::newRow("exactly ten of ten") << "98765 43210" << 10 << 10 << kNone;
        QTest::newRow("nine of ten") << "98765 4321" << 10 << 10
                                     << QStringLiteral("Phone number must have at least 10 digits.");
        QTest::newRow("eleven of ten") << "98765 432109" << 10 << 10
                                       << QStringLiteral("Phone number must have at most 10 digits.");
    }

    void phone()
    {
        QFETCH(QString, value);
        QFETCH(int, min_digits);
        QFETCH(int, max_digits);
        QFETCH(QString, expected);
        QCOMPARE(shown(V::validate_phone(value, min_digits, max_digits)), expected);
    }

    void age_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        const QString not_number = QStringLiteral("Age must be a valid number.");
        const QString range = QStringLiteral("Age must be between 0 and 150.");
        QTest::newRow("empty") << "" << kNone;
        QTest::newRow("zero") << "0" << kNone;
        QTest::newRow("upper bound") << "150" << kNone;
        QTest::newRow("blanks around") << "  42 " << kNone;
        QTest::newRow("plus sign") << "+7" << kNone;
        // A single underscore between digits is a separator, so this reads as 15; doubled or
        // trailing ones are refused further down.
        QTest::newRow("underscore between digits") << "1_5" << kNone;
        // These are the Devanagari digits 0 and 5, so the text reads as age 5.
        QTest::newRow("Devanagari digits") << "\u0966\u096B" << kNone;
        QTest::newRow("below") << "-1" << range;
        QTest::newRow("above") << "151" << range;
        // The value does not fit a 64-bit integer, yet it must be reported as out of range and not
        // as something other than a number.
        QTest::newRow("huge") << "99999999999999999999999" << range;
        // Ages are whole numbers: 25.5 lies within 0 to 150 but is still refused.
        QTest::newRow("decimal") << "25.5" << not_number;
        QTest::newRow("letters") << "abc" << not_number;
        QTest::newRow("blank inside") << "4 2" << not_number;
        QTest::newRow("two signs") << "+-4" << not_number;
        QTest::newRow("double underscore") << "1__5" << not_number;
        QTest::newRow("trailing underscore") << "15_" << not_number;
        QTest::newRow("superscript is not a digit here") << "4\u00B2" << not_number;
    }

    void age()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(shown(V::validate_age(value)), expected);
    }

    void numeric_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("allow_negative");
        QTest::addColumn<QString>("expected");
        const QString not_number = QStringLiteral("Price must be a valid number.");
        const QString negative = QStringLiteral("Price cannot be negative.");
        QTest::newRow("blank") << " " << false << kNone;
        QTest::newRow("negative") << "-5" << false << negative;
        QTest::newRow("negative allowed") << "-5" << true << kNone;
        // Minus zero is not less than zero, so it passes even where negatives are forbidden.
        QTest::newRow("minus zero") << "-0" << false << kNone;
        QTest::newRow("exponent") << "1e3" << false << kNone;
        QTest::newRow("small exponent") << " 2.5E-2 " << false << kNone;
        QTest::newRow("leading point") << ".5" << false << kNone;
        QTest::newRow("trailing point") << "5." << false << kNone;
        QTest::newRow("underscores") << "1_000.5" << false << kNone;
        QTest::newRow("letters after digits") << "12a" << false << not_number;
        // The words for NaN and infinity are refused whether or not negatives are allowed,
        // although parse_float_text can read such words.
        QTest::newRow("nan") << "nan" << false << not_number;
        QTest::newRow("NaN allowed negative") << "NaN" << true << not_number;
        QTest::newRow("inf") << "inf" << false << not_number;
        QTest::newRow("minus infinity") << "-Infinity" << true << not_number;
        // 1e999 is beyond the range of a double and counts as no number, while 1e308 below is
        // still finite and gets the message about the largest amount.
        QTest::newRow("overflow") << "1e999" << false << not_number;
        QTest::newRow("lone point") << "." << false << not_number;
        QTest::newRow("hex") << "0x10" << false << not_number;
        // The comma is not taken as a decimal point, so 2,5 is refused rather than read as 2.5 or
        // 25.
        QTest::newRow("comma decimal") << "2,5" << false << not_number;
        QTest::newRow("largest amount") << "99999999.99" << false << kNone;
        QTest::newRow("a cent above the largest")
            << "100000000" << false << QStringLiteral("Price cannot be more than 99,999,999.99.");
        QTest::newRow("huge but finite") << "1e308" << true
                                         << QStringLiteral("Price cannot be more than 99,999,999.99.");
        // With negatives allowed, the lower limit mirrors the upper one and has its own wording.
        QTest::newRow("huge negative") << "-1e308" << true
                                       << QStringLiteral("Price cannot be less than -99,999,999.99.");
    }

    void numeric()
    {
        QFETCH(QString, value);
        QFETCH(bool, allow_negative);
        QFETCH(QString, expected);
        QCOMPARE(shown(V::validate_numeric(value, QStringLiteral("Price"), allow_negative)), expected);
    }

    // Calls the parser directly, below the validators. It keeps NaN and infinity as values, lets
    // 1e-999 underflow to 0, and reads Arabic-Indic digits, so U+0661, a point and U+0665 give
    // 1.5.
    void float_text_reads_the_special_values()
    {
        QVERIFY(std::isnan(*parse_float_text(QStringLiteral("-nan"))));
        QCOMPARE(*parse_float_text(QStringLiteral("-inf")), -std::numeric_limits<double>::infinity());
        QCOMPARE(*parse_float_text(QStringLiteral("1e-999")), 0.0);
        QCOMPARE(*parse_float_text(QStringLiteral("\u0661.\u0665")), 1.5);
    }

    void run_validations_data()
    {
        QTest::addColumn<QList<ValidationMessage>>("validations");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first message wins")
            << QList<ValidationMessage>{std::nullopt, QStringLiteral("A"), QStringLiteral("B")} << "A";
        // The second entry holds an empty string, which is still a message: it wins over B, and
        // shown() returns the empty text instead of kNone.
        QTest::newRow("an empty message counts")
            << QList<ValidationMessage>{std::nullopt, QString(), QStringLiteral("B")} << "";
        QTest::newRow("only nothing") << QList<ValidationMessage>{std::nullopt, std::nullopt} << kNone;
        // With nothing to check there is nothing to report, the same result as a list of passes.
        QTest::newRow("empty list") << QList<ValidationMessage>{} << kNone;
    }

    void run_validations()
    {
        QFETCH(QList<ValidationMessage>, validations);
        QFETCH(QString, expected);
        QCOMPARE(shown(V::run_validations(validations)), expected);
    }
};

// This main creates no application object, so the code under test has to work without widgets or
// an event loop.
QTEST_APPLESS_MAIN(ValidatorsTest)
#include "test_validators.moc"
