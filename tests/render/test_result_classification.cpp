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
    // "<100" is strictly below 100.
    row("equal to at most", "100", "<100", "high");
    row("above at most", "100.1", "<100", "high");
    row("leading sign on result", "<5", "< 10", "");
    row("up to", "6", "Up to 5", "high");
    row("upto with unit", "6", "upto 5 mg/dL", "high");
    row("plain number", "8", "5", "high");
    row("label before a range, inside it", "15", "Adult: 10-20", "");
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
    row("titre at its limit", "1:40", "<1:40", "high");
    row("titre below its limit", "1:20", "< 1:80", "");
    row("titre with blanks", "1 : 320", "<1:80", "high");
    row("titre below a higher limit", "1:80", "<1:160", "");
    row("titre at a higher limit", "1:160", "<1:160", "high");
    // Against a normal finding named in words, any other finding is abnormal.
    row("trace against nil", "Trace", "Nil", "positive");
    row("plus grade against nil", "++", "Nil", "positive");
    row("single plus against negative", "+", "Negative", "positive");
    row("numbered grade against nil", "1+", "Nil", "positive");
    row("highest grade against nil", "4+", "Nil", "positive");
    row("cells seen against not seen", "Pus cells seen", "Not seen", "positive");
    row("growth against no growth", "Growth of E. coli", "No growth", "positive");
    row("growth against sterile", "Growth of Staphylococcus aureus", "Sterile", "positive");
    row("named organism against none", "Escherichia coli", "None", "positive");
    row("deficient against normal", "Deficient", "Normal", "positive");
    row("turbid against clear", "Turbid", "Clear", "positive");
    row("loose against formed", "Loose", "Formed", "positive");
    row("turbid against clear and colourless", "Turbid", "Clear, Colourless", "positive");
    row("a listed choice against the normal one", "Leucopenia", "Normal - Normal, Leucocytosis, Leucopenia",
        "positive");
    row("the normal choice", "Normal", "Normal - Normal, Leucocytosis, Leucopenia", "negative");
    // Negations and the normal words themselves stay clean.
    row("no growth against sterile", "No growth", "Sterile", "negative");
    row("negative with its sign", "Negative (-)", "Negative", "negative");
    row("none against nil", "None", "Nil", "");
    row("same word", "Clear", "Clear", "");
    row("sterile against sterile", "Sterile", "Sterile", "");
    row("negated phrase", "No organisms seen", "No Organisms Seen", "");
    row("negation against none", "No pathogen isolated", "None", "");
    row("part of the normal words", "Clear", "Clear, Colourless", "");
    row("zero count against nil", "0", "Nil", "");
    row("count against nil", "2", "Nil", "positive");
    row("colour is no normal word", "Yellow", "Pale Yellow", "");
    row("choice list without a normal word", "Incompatible", "Compatible - Compatible, Incompatible", "");
    // A stain names the organism's kind, not the verdict.
    row("gram-negative against none", "Gram-negative bacilli", "None", "positive");
    row("gram-negative alone", "Gram-negative bacilli", none, "");
    row("gram-positive against none", "Gram-positive cocci", "None", "positive");
    row("gram-positive alone", "Gram-positive cocci", none, "");
    row("coagulase-negative against no growth", "Coagulase-negative staphylococci", "No growth", "positive");
    // Ranges with a label or a note read their numbers.
    row("men below", "12.0", "Men: 13.0–17.0", "low");
    row("men inside", "15", "Men: 13.0–17.0", "");
    row("short label", "18", "M: 13-17", "high");
    row("adult above", "25", "Adult: 10-20", "high");
    row("child below", "3", "Child: 5-15", "low");
    row("optimal above", "150", "Optimal: <130", "high");
    row("optimal inside", "120", "Optimal: <130", "");
    row("normal note after", "110", "70 - 100 (Normal)", "high");
    row("fasting note after", "110", "70 - 100 fasting", "high");
    row("fasting label", "65", "Fasting: 70-100 mg/dL", "low");
    row("significant titre above", "1:320", "Significant titre ≥ 1:160", "high");
    row("significant titre at", "1:160", "Significant titre ≥ 1:160", "high");
    row("below the significant titre", "1:80", "Significant titre ≥ 1:160", "");
    row("two populations between", "12.5", "Men: 13-17, Women: 12-15", "");
    row("two populations below both", "11", "Men: 13-17, Women: 12-15", "low");
    row("two populations above both", "18", "Men: 13-17, Women: 12-15", "high");
    row("risk bands beside the desirable one", "250", "Desirable: <200, Borderline high: 200-239, High: ≥240", "high");
    row("desirable", "180", "Desirable: <200, Borderline high: 200-239, High: ≥240", "");
    row("labels after the ranges", "12", "13-17 (Men), 12-15 (Women)", "");
    row("labels after the ranges below", "10", "13-17 (Men), 12-15 (Women)", "low");
    // Decimal commas where no comma groups digits.
    row("decimal comma below", "3,9", "4,2 – 6,1", "low");
    row("decimal comma inside", "5,0", "4,2 – 6,1", "");
    row("decimal comma above", "6,5", "4,2 - 6,1", "high");
    // A result that states a bound is compared as that bound.
    row("below the lower bound", "<0.5", "0.5 - 1.0", "low");
    row("stated bound below the range", "<10", "10-20", "low");
    row("stated bound inside the range", "<15", "10-20", "");
    row("above the upper bound", ">1000", "0 - 200", "high");
    row("above the upper limit", ">200", "100-200", "high");
    row("above a strict limit", ">10", "<10", "high");
    row("above less than a strict limit", ">9", "<10", "");
    // A range result is read by its upper value.
    row("range result above", "2-6", "0 - 4", "high");
    row("range result below", "0-1", "2-5", "low");
    row("range result inside", "2-4", "0 - 5", "");
    // Units with a power of ten after the range.
    row("multiplication sign unit", "12", "4.0 - 11.0 ×10³/µL", "high");
    row("x unit", "3.5", "4.0-11.0 x10³/µL", "low");
    row("caret unit", "500", "150 - 450 10^3/µL", "high");
    row("spaced power unit", "5", "4 - 11 x 10^9/L", "");
    // Odd input reads as plainly as the rest.
    row("digits of another script", "\u0661\u0662", "10-20", "");
    row("many labelled zones", "20", QString(QStringLiteral("Men: 13-17, ")).repeated(300), "high");
    row("label without a range", "15", "Adult: see note", "");
    row("full stop after the range", "110", "70 - 100.", "high");
    row("range without numbers after a label", "15", "Men: -", "");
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
