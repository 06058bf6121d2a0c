#include "render/results/result_classification.h"

#include <QtTest>

// Absent values travel as invalid variants.
Q_DECLARE_METATYPE(Qt::PenStyle)

class ResultClassificationTest : public QObject {
    Q_OBJECT

private slots:
    void classifies_result_against_reference_data();
    void classifies_result_against_reference();
    void numeric_zero_result_is_not_read();
    void pen_style_data();
    void pen_style();
};

void ResultClassificationTest::classifies_result_against_reference_data()
{
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<QVariant>("reference");
    QTest::addColumn<QString>("expected");
    const QVariant none;
    const auto row = [](const char* name, const QVariant& r, const QVariant& ref, const char* out) {
        QTest::newRow(name) << r << ref << QString::fromUtf8(out);
    };
    row("negative without reference", "Negative", none, "negative");
    row("negative with reference", "Negative", "10-20", "negative");
    row("positive without reference", "Positive", none, "positive");
    row("reactive", "Reactive", "Non-Reactive", "positive");
    row("non-reactive", "Non-Reactive", none, "negative");
    row("not detected", "Not Detected", none, "negative");
    row("detected", "Detected", none, "positive");
    row("absent", "Absent", none, "negative");
    row("present", "Present", none, "positive");
    row("normal", "Normal", "10-20", "negative");
    row("abnormal is not normal", "Abnormal", "10-20", "positive");
    row("no keyword", "Compatible", "10-20", "");
    row("number without reference", "12", none, "");
    row("text zero below range", "0", "1-5", "low");
    row("below range", "9.9", "10-20", "low");
    row("lower bound", "10", "10-20", "");
    row("upper bound", "20", "10-20", "");
    row("above range", "20.1", "10-20", "high");
    row("bounds swapped", "25", "20-10", "high");
    row("en dash range", "25", "10\u201320", "high");
    row("unit after range", "21", "10-20 g/dL", "high");
    row("cells unit", "3000", "4000-11000 cells/uL", "low");
    row("at least", "4", ">5", "low");
    row("equal to at least", "5", ">5", "");
    row("equal to at least or equal", "5", ">=5", "");
    row("below sign at least", "39.9", "\u2265 40", "low");
    row("equal to at most", "100", "<100", "");
    row("above at most", "100.1", "<100", "high");
    row("leading sign on result", "<5", "< 10", "");
    row("up to", "6", "Up to 5", "high");
    row("upto with unit", "6", "upto 5 mg/dL", "high");
    row("plain number", "8", "5", "high");
    row("label defeats every form", "15", "Adult: 10-20", "");
    row("em dash is no range", "15", "10\u201420", "");
    row("keyword in number text", "12 (normal)", "10-20", "negative");
    row("trace", "Trace", "10-20", "");
    // Digit groups belong to the number and "a to b" is a range: a normal count stays normal.
    row("grouped result in range", "4,500", "4000-11000", "");
    row("grouped result below range", "3,500", "4000-11000", "low");
    row("grouped result above range", "12,000", "4000-11000", "high");
    row("grouped bounds", "5000", "4,000 - 11,000", "");
    row("grouped bounds below", "3000", "4,000 - 11,000 cells/uL", "low");
    row("comma that is no digit group", "4,5000", "1-5", "");
    row("word range inside", "15", "10 to 20", "");
    row("word range above", "25", "10 to 20", "high");
    row("word range below with unit", "5", "10 To 20 mg/dL", "low");
    row("decimal with leading point", ".5", "1-5", "low");
    // Signed bounds: a base excess far below its range is low, inside it normal.
    row("signed range below", "-9.5", "-2 - +2", "low");
    row("signed range inside", "0", "-2 - +2", "");
    row("signed range with unit", "-1.5", "-2 - +2 mmol/L", "");
    row("typographic minus", "\u22129.5", "-2 - +2", "low");
    row("unsigned upper bound", "2.5", "-2 - 2", "high");
    row("negative range in words below", "-6", "-5 to -1", "low");
    row("negative range in words inside", "-3", "-5 to -1", "");
    row("negative range in words above", "0", "-5 to -1", "high");
    row("signed at least", "-3", ">= -2", "low");
    // Indian digit grouping is one number.
    row("lakh grouping normal", "2,50,000", "150000 - 450000", "");
    row("lakh grouping high", "12,50,000", "150000 - 450000", "high");
    row("lakh grouping low", "1,00,000", "150000 - 450000", "low");
    row("lakh grouped bounds", "2,50,000", "1,50,000 - 4,50,000 cells/uL", "");
    row("crore grouping", "1,00,00,000", "4,50,000", "high");
    // Negated findings are negative, never positive.
    row("not present", "Not Present", none, "negative");
    row("not seen", "Not seen", "Nil", "negative");
    row("nil", "Nil", none, "negative");
    row("no growth", "No growth after 48 hours", none, "negative");
    row("non-reactive with reference", "NON-REACTIVE", "Non-Reactive", "negative");
    row("negated within two words", "No abnormality detected", none, "negative");
    row("keyword inside a longer word", "Undetected", none, "");
    row("nil inside a word", "Vanilla", none, "");
    // Titres compare by their dilution: 1:160 is a higher titre than 1:40.
    row("titre above its limit", "1:160", "<1:40", "high");
    row("titre at its limit", "1:40", "<1:40", "");
    row("titre below its limit", "1:20", "< 1:80", "");
    row("titre with blanks", "1 : 320", "<1:80", "high");
}

void ResultClassificationTest::classifies_result_against_reference()
{
    QFETCH(QVariant, result);
    QFETCH(QVariant, reference);
    QFETCH(QString, expected);
    QCOMPARE(PageRenderer::_check_abnormal(result, reference), expected);
}

void ResultClassificationTest::numeric_zero_result_is_not_read()
{
    QCOMPARE(PageRenderer::_check_abnormal(QVariant(0), QVariant("1-5")), QString());
    QCOMPARE(PageRenderer::_check_abnormal(QVariant(0.0), QVariant("1-5")), QString());
    QCOMPARE(PageRenderer::_check_abnormal(QVariant(7), QVariant("1-5")), QStringLiteral("high"));
}

void ResultClassificationTest::pen_style_data()
{
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<Qt::PenStyle>("style");
    QTest::newRow("solid") << QVariant("solid") << Qt::SolidLine;
    QTest::newRow("dashed") << QVariant("dashed") << Qt::DashLine;
    QTest::newRow("dotted") << QVariant("dotted") << Qt::DotLine;
    QTest::newRow("dash-dot") << QVariant("dash-dot") << Qt::DashDotLine;
    QTest::newRow("dash-dot-dot") << QVariant("dash-dot-dot") << Qt::DashDotDotLine;
    QTest::newRow("capitalised") << QVariant("Dashed") << Qt::SolidLine;
    QTest::newRow("other word") << QVariant("wavy") << Qt::SolidLine;
    QTest::newRow("empty") << QVariant("") << Qt::SolidLine;
    QTest::newRow("null") << QVariant() << Qt::SolidLine;
}

void ResultClassificationTest::pen_style()
{
    QFETCH(QVariant, name);
    QFETCH(Qt::PenStyle, style);
    QCOMPARE(PageRenderer::_pen_style(name), style);
}

QTEST_APPLESS_MAIN(ResultClassificationTest)
#include "test_result_classification.moc"
