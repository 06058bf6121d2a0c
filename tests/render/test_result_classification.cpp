/*
 * Tables of lab results, reference texts and the flag that PageRenderer::_check_abnormal must give
 * for them: low, high, positive, negative or an empty text for no verdict. One table covers result
 * against reference alone, one asks only whether a worded result is flagged, and others add powers
 * of ten, the patient's sex and age, or the name and unit of the row. Many rows come in pairs that
 * differ in one word, sign or digit, so that a change to one rule shows up in its neighbour. Two
 * small slots cover numeric zero and the mapping of pen style names.
 */
#include "render/results/result_classification.h"

#include <QtTest>

// Absent values travel as invalid variants.
Q_DECLARE_METATYPE(Qt::PenStyle)
Q_DECLARE_METATYPE(RangePatient)

class ResultClassificationTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a _data slot with the slot of the same name without that suffix and runs the
    // latter once per row, so the two names have to change together.
    void classifies_result_against_reference_data();
    void classifies_result_against_reference();
    void reads_what_a_worded_result_states_data();
    void reads_what_a_worded_result_states();
    void reads_powers_of_ten_whole_data();
    void reads_powers_of_ten_whole();
    void reads_the_patients_own_zone_data();
    void reads_the_patients_own_zone();
    void reads_the_row_name_and_unit_data();
    void reads_the_row_name_and_unit();
    void numeric_zero_result_is_not_read();
    void pen_style_data();
    void pen_style();
};

void ResultClassificationTest::classifies_result_against_reference_data()
{
    // Result and reference are variants because either may be absent, and because the text "0"
    // must stay distinct from the number 0, which has a slot of its own further down.
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<QVariant>("reference");
    QTest::addColumn<QString>("expected");
    // Stands for a row without any reference. A printed dash is another case, with rows of its own
    // below.
    const QVariant none;
    // The literals hold characters outside ASCII, and QVariant reads a char pointer as UTF-8, so
    // inputs and expected text go through the same encoding. An empty last argument means that no
    // verdict is expected.
    const auto row = [](const char* name, const QVariant& r, const QVariant& ref, const char* out) {
        QTest::newRow(name) << r << ref << QString::fromUtf8(out);
    };
    row("negative without reference", "Negative", none, "negative");
    // A verdict word decides even beside a numeric range that it cannot be compared with.
    row("negative with reference", "Negative", "10-20", "negative");
    row("positive without reference", "Positive", none, "positive");
    // The reference holds the word reactive too, behind its negation. The result must still be
    // judged by its own words.
    row("reactive", "Reactive", "Non-Reactive", "positive");
    row("non-reactive", "Non-Reactive", none, "negative");
    row("not detected", "Not Detected", none, "negative");
    row("detected", "Detected", none, "positive");
    row("absent", "Absent", none, "negative");
    row("present", "Present", none, "positive");
    row("normal", "Normal", "10-20", "negative");
    // Abnormal contains normal, and the row above gives negative for that word. Only matching of
    // whole words keeps the two apart.
    row("abnormal is not normal", "Abnormal", "10-20", "positive");
    row("no keyword", "Compatible", "10-20", "");
    // With nothing to compare with, a number gets no verdict at all, which is not the same answer
    // as negative.
    row("number without reference", "12", none, "");
    // Written as text, zero is a measured value: 0 lies below 1 and is low.
    row("text zero below range", "0", "1-5", "low");
    row("below range", "9.9", "10-20", "low");
    // Both ends belong to a range. Against 10-20 the values 10 and 20 pass, while 9.9 is low and
    // 20.1 is high.
    row("lower bound", "10", "10-20", "");
    row("upper bound", "20", "10-20", "");
    row("above range", "20.1", "10-20", "high");
    // Bounds written the wrong way round are the same range: 20-10 runs from 10 to 20, so 25 is
    // high.
    row("bounds swapped", "25", "20-10", "high");
    row("en dash range", "25", "10\u201320", "high");
    row("unit after range", "21", "10-20 g/dL", "high");
    row("cells unit", "3000", "4000-11000 cells/uL", "low");
    row("at least", "4", ">5", "low");
    // A strict bound leaves the bound itself outside, on either side alike.
    row("equal to a strict lower bound", "5", ">5", "low");
    // The unit after the bound does not soften it: 40 is still not above 40.
    row("equal to a strict lower bound with its unit", "40", "> 40 mL/min", "low");
    row("above a strict lower bound", "40.1", ">40", "");
    // Here the bound belongs to the range, so 5 passes, although it is low against >5 a few rows
    // up.
    row("equal to at least or equal", "5", ">=5", "");
    row("equal to at least with its sign", "5", "\u2265 5", "");
    row("equal to at most or equal", "0.5", "<=0.5", "");
    row("equal to at most with its sign", "0.5", "\u2264 0.5 mg/dL", "");
    row("below sign at least", "39.9", "\u2265 40", "low");
    // "<100" is strictly below 100.
    row("equal to at most", "100", "<100", "high");
    row("above at most", "100.1", "<100", "high");
    // A result may carry a sign of its own. Whatever is below 5 is also below 10, so nothing is
    // flagged.
    row("leading sign on result", "<5", "< 10", "");
    // "Up to" takes in its bound, unlike "Less than": 6 is high here, while 5 against Up-to 5
    // passes further down.
    row("up to", "6", "Up to 5", "high");
    row("upto with unit", "6", "upto 5 mg/dL", "high");
    // Comparisons in words read as the signs they stand for.
    row("less than, below it", "4", "Less than 5", "");
    // The words are as strict as the sign: 5 against Less than 5 is high, just as 100 is against
    // <100.
    row("less than, at it", "5", "Less than 5", "high");
    row("less than in capitals with a unit", "5.5", "LESS THAN 5 mg/dL", "high");
    row("below", "6", "Below 5", "high");
    row("under, below it", "4.9", "Under 5", "");
    row("up-to, at it", "5", "Up-to 5", "");
    row("up-to, above it", "5.1", "Up-to 5", "high");
    // The "not" turns the comparison round. Taken as "more than 5" alone, this row would be low
    // and the 6 in the next row would pass; the expected answers are the opposite.
    row("not more than, at it", "5", "Not more than 5", "");
    row("not more than, above it", "6", "Not more than 5", "high");
    row("more than, below it", "39", "More than 40", "low");
    row("above, at it", "40", "Above 40", "low");
    row("over, above it", "41", "Over 40", "");
    row("greater than, at it", "40", "Greater than 40", "low");
    row("at least, at it", "40", "At least 40", "");
    row("at least, below it", "39.9", "at least 40 mL/min", "low");
    // The label in front is passed over and the words after it are read as <130, so 150 is high.
    row("a label before words", "150", "Desirable: Less than 130", "high");
    // Less than 0.5 lies wholly below the range of 0.5 - 1.0 and is low. Below 0.8, in the next
    // row, may still be inside it, so nothing is flagged.
    row("a result in words", "Less than 0.5", "0.5 - 1.0", "low");
    row("a result in words inside", "Below 0.8", "0.5 - 1.0", "");
    // A lone number serves as an upper limit: 8 is high against 5.
    row("plain number", "8", "5", "high");
    row("label before a range, inside it", "15", "Adult: 10-20", "");
    row("em dash range, inside it", "15", "10\u201420", "");
    // The word wins over the number beside it. The 12 alone would give an empty answer, as it lies
    // inside 10-20.
    row("keyword in number text", "12 (normal)", "10-20", "negative");
    // Against a numeric range a trace says neither low nor high. Against a dash or Nil the same
    // word is a finding.
    row("trace", "Trace", "10-20", "");
    // Digit groups belong to the number and "a to b" is a range: a normal count stays normal.
    row("grouped result in range", "4,500", "4000-11000", "");
    row("grouped result below range", "3,500", "4000-11000", "low");
    // Joined to 12000 the value lies above 11000. With the comma as a decimal point it would be 12
    // and come out low.
    row("grouped result above range", "12,000", "4000-11000", "high");
    row("grouped bounds", "5000", "4,000 - 11,000", "");
    row("grouped bounds below", "3000", "4,000 - 11,000 cells/uL", "low");
    // Four digits after the comma are no digit group, so the value must not be joined to 45000,
    // which would be high against 1-5.
    row("comma that is no digit group", "4,5000", "1-5", "");
    row("word range inside", "15", "10 to 20", "");
    row("word range above", "25", "10 to 20", "high");
    // The joining word is accepted with a capital, and the unit behind the upper bound does not
    // get in the way.
    row("word range below with unit", "5", "10 To 20 mg/dL", "low");
    // The point counts without a digit before it: .5 is 0.5 and low. Dropped, it would leave 5,
    // which passes.
    row("decimal with leading point", ".5", "1-5", "low");
    // Signed bounds: a base excess far below its range is low, inside it normal.
    row("signed range below", "-9.5", "-2 - +2", "low");
    row("signed range inside", "0", "-2 - +2", "");
    row("signed range with unit", "-1.5", "-2 - +2 mmol/L", "");
    // The typographic minus, U+2212, must read as the plain one. Without its sign the 9.5 would be
    // high instead of low.
    row("typographic minus", "\u22129.5", "-2 - +2", "low");
    // The first dash is the sign of the lower bound and the second joins the range, which runs
    // from -2 to 2, so 2.5 is high.
    row("unsigned upper bound", "2.5", "-2 - 2", "high");
    // With both bounds below zero the order still follows value: -6 is below -5 and low, -3 is
    // inside, and 0 is above -1 and high.
    row("negative range in words below", "-6", "-5 to -1", "low");
    row("negative range in words inside", "-3", "-5 to -1", "");
    row("negative range in words above", "0", "-5 to -1", "high");
    row("signed at least", "-3", ">= -2", "low");
    // Indian digit grouping is one number.
    row("lakh grouping normal", "2,50,000", "150000 - 450000", "");
    // Groups of two digits after the first three from the right are joined as well: 12,50,000 is
    // 1250000, above 450000, and 1,00,000 in the next row is 100000, below 150000.
    row("lakh grouping high", "12,50,000", "150000 - 450000", "high");
    row("lakh grouping low", "1,00,000", "150000 - 450000", "low");
    row("lakh grouped bounds", "2,50,000", "1,50,000 - 4,50,000 cells/uL", "");
    row("crore grouping", "1,00,00,000", "4,50,000", "high");
    // Negated findings are negative, never positive.
    row("not present", "Not Present", none, "negative");
    // The word seen alone is a finding, and so is present in the row above. It is the "not" in
    // front that makes these results negative.
    row("not seen", "Not seen", "Nil", "negative");
    row("nil", "Nil", none, "negative");
    // The 48 belongs to the time of incubation and is no count, so the negated word alone decides.
    row("no growth", "No growth after 48 hours", none, "negative");
    row("non-reactive with reference", "NON-REACTIVE", "Non-Reactive", "negative");
    // The negation reaches over the word between it and "detected". Bound only to its neighbour,
    // it would leave "detected" to be read as positive.
    row("negated within two words", "No abnormality detected", none, "negative");
    // Undetected contains detected and Vanilla contains nil, yet neither keyword stands as a word
    // of its own, so both rows stay without a verdict.
    row("keyword inside a longer word", "Undetected", none, "");
    row("nil inside a word", "Vanilla", none, "");
    // Titres compare by their dilution: 1:160 is a higher titre than 1:40.
    row("titre above its limit", "1:160", "<1:40", "high");
    // The limit is strict, so 1:40 against <1:40 is already high. Compared as plain fractions the
    // order would turn round, as 1/160 is less than 1/40.
    row("titre at its limit", "1:40", "<1:40", "high");
    row("titre below its limit", "1:20", "< 1:80", "");
    row("titre with blanks", "1 : 320", "<1:80", "high");
    row("titre below a higher limit", "1:80", "<1:160", "");
    row("titre at a higher limit", "1:160", "<1:160", "high");
    // Titres in words or with a slash are titres alike.
    row("titre in words above", "1 in 320", "<1:80", "high");
    row("titre in words below", "1 in 40", "<1:80", "");
    // The slash is the mark of a titre here, so 320 is compared with 80. A division would give
    // about 0.003.
    row("titre with a slash above", "1/320", "<1:80", "high");
    row("titre with a slash below", "1/40", "< 1:80", "");
    row("limit in words", "1:320", "< 1 in 80", "high");
    row("cut in words reached", "1 in 160", "\u2265 1 in 80", "high");
    // The 40 stays short of the cut at 80, so nothing is flagged, and the slash is read alike on
    // both sides.
    row("cut with a slash not reached", "1/40", "\u2265 1/80", "");
    // Against a normal finding named in words, any other finding is abnormal.
    row("trace against nil", "Trace", "Nil", "positive");
    row("plus grade against nil", "++", "Nil", "positive");
    // A bare plus is a finding, while the bracketed minus after Negative further down only repeats
    // the word before it.
    row("single plus against negative", "+", "Negative", "positive");
    // A digit with a plus behind it is a grade. It is flagged because Nil is normal, without any
    // comparison of numbers.
    row("numbered grade against nil", "1+", "Nil", "positive");
    row("highest grade against nil", "4+", "Nil", "positive");
    // Both texts hold the word seen. The missing "not" is the whole difference between them.
    row("cells seen against not seen", "Pus cells seen", "Not seen", "positive");
    row("growth against no growth", "Growth of E. coli", "No growth", "positive");
    row("growth against sterile", "Growth of Staphylococcus aureus", "Sterile", "positive");
    // An organism's name holds no verdict word. It is the reference None that turns the named
    // finding into a positive one.
    row("named organism against none", "Escherichia coli", "None", "positive");
    row("deficient against normal", "Deficient", "Normal", "positive");
    row("turbid against clear", "Turbid", "Clear", "positive");
    row("loose against formed", "Loose", "Formed", "positive");
    // A reference may list several normal words. Turbid is none of them, while Clear alone is
    // accepted against the same list further down.
    row("turbid against clear and colourless", "Turbid", "Clear, Colourless", "positive");
    // The part before the spaced dash names the normal choice and the part after it lists all
    // choices. Leucopenia stands in the list, but that does not make it normal.
    row("a listed choice against the normal one", "Leucopenia", "Normal - Normal, Leucocytosis, Leucopenia",
        "positive");
    row("the normal choice", "Normal", "Normal - Normal, Leucocytosis, Leucopenia", "negative");
    // Negations and the normal words themselves stay clean.
    row("no growth against sterile", "No growth", "Sterile", "negative");
    row("negative with its sign", "Negative (-)", "Negative", "negative");
    // The exact answer is pinned: None against Nil gives an empty text, while Nil seen. against
    // Nil gives negative. Neither is a flag.
    row("none against nil", "None", "Nil", "");
    row("same word", "Clear", "Clear", "");
    row("sterile against sterile", "Sterile", "Sterile", "");
    row("negated phrase", "No organisms seen", "No Organisms Seen", "");
    row("negation against none", "No pathogen isolated", "None", "");
    row("part of the normal words", "Clear", "Clear, Colourless", "");
    // Zero is what Nil means, so 0 passes; the 2 in the next row is a count of something found and
    // is positive.
    row("zero count against nil", "0", "Nil", "");
    row("count against nil", "2", "Nil", "positive");
    row("colour is no normal word", "Yellow", "Pale Yellow", "");
    // The normal words with a qualifier after them are still the normal finding.
    row("no growth after its incubation", "No growth after 48 hours of incubation", "No growth", "negative");
    // The 5 counts days, not colonies. The long row of qualifiers further down ends in "5
    // colonies" and must be positive.
    row("sterile after days", "Sterile after 5 days of aerobic incubation", "Sterile", "");
    row("nil seen", "Nil seen.", "Nil", "negative");
    row("none detected", "None detected", "None", "negative");
    row("compatible by its method", "Compatible by tube method", "Compatible", "");
    row("a negation with its incubation", "No bacterial growth after 48 hours", "No growth", "");
    row("a negation of a kind with its incubation", "No growth of pathogens after 48 hours of incubation", "No growth",
        "negative");
    row("no pathogen isolated in days", "No pathogen isolated after 5 days", "None", "");
    // Apart from the missing "No" this text has the shape of a normal one with its incubation, so
    // the hours must not make it pass.
    row("growth after its incubation", "Growth after 48 hours", "No growth", "positive");
    row("growth of a kind after its incubation", "Growth of E. coli after 48 hours", "No growth", "positive");
    row("cells seen after a time against not seen", "Pus cells seen after 2 hours", "Not seen", "positive");
    // An exception written after the normal word takes it back. The same goes for "with deposits"
    // in the next row.
    row("sterile but for a finding", "Sterile except for a few colonies", "Sterile", "positive");
    row("clear with a finding", "Clear with deposits", "Clear", "positive");
    // The prefix denies the normal word, and the method named after it changes nothing. Compatible
    // by the same method passes a few rows up.
    row("incompatible by its method", "Incompatible by tube method", "Compatible", "positive");
    row("choice list negating its normal word", "Incompatible", "Compatible - Compatible, Incompatible", "positive");
    // A stain names the organism's kind, not the verdict.
    row("gram-negative against none", "Gram-negative bacilli", "None", "positive");
    // Without a reference the "negative" of the stain must give no verdict at all, neither
    // negative nor positive.
    row("gram-negative alone", "Gram-negative bacilli", none, "");
    row("gram-positive against none", "Gram-positive cocci", "None", "positive");
    row("gram-positive alone", "Gram-positive cocci", none, "");
    // The rule is wider than the word Gram: a "-negative" that is part of an organism's name is no
    // verdict either.
    row("coagulase-negative against no growth", "Coagulase-negative staphylococci", "No growth", "positive");
    // Ranges with a label or a note read their numbers.
    row("men below", "12.0", "Men: 13.0–17.0", "low");
    row("men inside", "15", "Men: 13.0–17.0", "");
    // A single letter with a colon serves as a label, so 18 is compared with 17.
    row("short label", "18", "M: 13-17", "high");
    row("adult above", "25", "Adult: 10-20", "high");
    row("child below", "3", "Child: 5-15", "low");
    row("optimal above", "150", "Optimal: <130", "high");
    row("optimal inside", "120", "Optimal: <130", "");
    // The word in brackets is a note on the range. It must not turn the reference into a worded
    // one, for then 110 would escape the comparison with 100.
    row("normal note after", "110", "70 - 100 (Normal)", "high");
    row("fasting note after", "110", "70 - 100 fasting", "high");
    row("fasting label", "65", "Fasting: 70-100 mg/dL", "low");
    // The words before the sign do not hide the cut. The result 1:320 is above 1:160 and high,
    // 1:160 is high as well, and 1:80 gives nothing.
    row("significant titre above", "1:320", "Significant titre ≥ 1:160", "high");
    row("significant titre at", "1:160", "Significant titre ≥ 1:160", "high");
    row("below the significant titre", "1:80", "Significant titre ≥ 1:160", "");
    // Without a known patient a value is flagged only when it is outside both zones: 12.5 is too
    // low for 13-17 but fits 12-15, while 11 is below both and 18 above both.
    row("two populations between", "12.5", "Men: 13-17, Women: 12-15", "");
    row("two populations below both", "11", "Men: 13-17, Women: 12-15", "low");
    row("two populations above both", "18", "Men: 13-17, Women: 12-15", "high");
    // The risk bands must not count as further normal zones. Otherwise 250 would lie inside the
    // one from 240 upwards and pass.
    row("risk bands beside the desirable one", "250", "Desirable: <200, Borderline high: 200-239, High: ≥240", "high");
    row("desirable", "180", "Desirable: <200, Borderline high: 200-239, High: ≥240", "");
    // A label in brackets belongs to the range before it. The 12 fits the second zone, so nothing
    // is flagged for an unknown patient.
    row("labels after the ranges", "12", "13-17 (Men), 12-15 (Women)", "");
    row("labels after the ranges below", "10", "13-17 (Men), 12-15 (Women)", "low");
    // Decimal commas where no comma groups digits.
    row("decimal comma below", "3,9", "4,2 – 6,1", "low");
    // One digit after a comma is no digit group, so 5,0 is 5.0 and lies between 4.2 and 6.1; 6,5
    // in the next row is above.
    row("decimal comma inside", "5,0", "4,2 – 6,1", "");
    row("decimal comma above", "6,5", "4,2 - 6,1", "high");
    // A comma before three digits is a decimal comma only where the range has decimals and the
    // grouped reading is a thousand times beyond it.
    row("specific gravity with a comma inside", "1,015", "1.005 - 1.030", "");
    row("specific gravity with a comma above", "1,040", "1.005-1.030", "high");
    // This row tells the two readings apart: 1.001 is below 1.005 and low, whereas one thousand
    // and one would be high.
    row("specific gravity with a comma below", "1,001", "1.005-1.030", "low");
    row("thousands against a whole range", "1,500", "150 - 400", "high");
    // Decimals in the range are not enough. The value 1500 is not four times the upper bound of
    // 400, far from a thousand times, so the comma groups digits and the answer is high; 1.5 would
    // be low.
    row("thousands against a range with decimals near it", "1,500", "150.0 - 400.0", "high");
    row("thousands inside a whole range", "1,015", "1005 - 1030", "");
    // A result that states a bound is compared as that bound.
    row("below the lower bound", "<0.5", "0.5 - 1.0", "low");
    // All values below 10 are outside 10-20, so the bound itself is low. A bound of <15 leaves
    // values from 10 up possible and is not flagged.
    row("stated bound below the range", "<10", "10-20", "low");
    row("stated bound inside the range", "<15", "10-20", "");
    row("above the upper bound", ">1000", "0 - 200", "high");
    // More than 200 lies outside even though 200 itself is still inside the range.
    row("above the upper limit", ">200", "100-200", "high");
    row("above a strict limit", ">10", "<10", "high");
    // A value above 9 may still be 9.5 and so below 10. What is not certain to be outside is not
    // flagged.
    row("above less than a strict limit", ">9", "<10", "");
    // A range result is read by its upper value.
    row("range result above", "2-6", "0 - 4", "high");
    // The upper value is 1, below 2, so the result is low. For 2-6 against 0 - 4 the 6 decides and
    // gives high.
    row("range result below", "0-1", "2-5", "low");
    row("range result inside", "2-4", "0 - 5", "");
    // Units with a power of ten after the range.
    row("multiplication sign unit", "12", "4.0 - 11.0 ×10³/µL", "high");
    row("x unit", "3.5", "4.0-11.0 x10³/µL", "low");
    // The power is the unit of both bounds, so 500 is compared with 450. Multiplied out to 450000
    // the range would make it low.
    row("caret unit", "500", "150 - 450 10^3/µL", "high");
    row("spaced power unit", "5", "4 - 11 x 10^9/L", "");
    // Odd input reads as plainly as the rest.
    row("digits of another script", "\u0661\u0662", "10-20", "");
    // The same zone stands here three hundred times with a comma left at the end. The value 20 is
    // above it, and the repetition must not change that.
    row("many labelled zones", "20", QString(QStringLiteral("Men: 13-17, ")).repeated(300), "high");
    // A label followed by words leaves nothing to compare with, so there is no verdict.
    row("label without a range", "15", "Adult: see note", "");
    // The full stop ends the sentence and is not part of the bound, which stays 100.
    row("full stop after the range", "110", "70 - 100.", "high");
    row("range without numbers after a label", "15", "Men: -", "");
    // A result that negates the normal word of its reference is abnormal; the word itself is not.
    row("compatible against compatible", "Compatible", "Compatible", "");
    row("incompatible against compatible", "Incompatible", "Compatible", "positive");
    row("not compatible against compatible", "Not compatible", "Compatible", "positive");
    // Reactive is positive on its own, but a reference that names the same word makes it the
    // normal finding.
    row("reactive against reactive", "Reactive", "Reactive", "");
    row("non-reactive against reactive", "Non-reactive", "Reactive", "positive");
    row("non reactive against reactive", "Non Reactive", "Reactive", "positive");
    row("present against present", "Present", "Present", "");
    row("absent against present", "Absent", "Present", "positive");
    row("not present against present", "Not present", "Present", "positive");
    row("motile against motile", "Motile", "Motile", "");
    // What stands before the colon names the thing looked for. Only the word after it is held
    // against the reference.
    row("present behind its name", "Fructose: present", "Present", "");
    row("sperms present behind their name", "Sperm: present", "Present", "");
    // The name may come without a colon. Absent denies the normal Present, so the result is
    // positive although it reports nothing found.
    row("absent behind its name against present", "Fructose absent", "Present", "positive");
    row("not detected behind its name against present", "Fructose: not detected", "Present", "positive");
    row("detected behind its name against detected", "Fructose detected", "Detected", "");
    row("nil behind its name against detected", "Fructose: nil", "Detected", "positive");
    row("non-motile against motile", "Non-motile", "Motile", "positive");
    row("colour against a colour", "Yellow", "Pale Yellow", "");
    // A blood group is an identity, never a finding.
    row("group O positive", "O Positive", none, "");
    // The reference lists groups without a sign, and the word Positive behind the B must still not
    // be taken for a finding.
    row("group B positive against a list", "B Positive", "A, B, AB, O", "");
    row("group AB negative", "AB Negative", none, "");
    row("rh (d) positive", "Rh (D) Positive", none, "");
    row("group with rh and sign", "A Rh +ve", none, "");
    row("rhesus positive", "Rhesus Positive", none, "");
    // After a group letter the plus is the Rh sign. A plus alone is a grade and is flagged against
    // Negative.
    row("group by sign", "O+", none, "");
    row("a positive finding is still one", "Positive", none, "positive");
    // Powers of ten are numbers in results and ranges; a power that leads a unit stays a unit.
    row("power above a plain bound", ">10^5", "<10000", "high");
    // Both sides are multiplied out: 1 x 10^5 is 100000 and the limit 10^4 is 10000, so the result
    // is high.
    row("power with a mantissa above a power", "1 x 10^5", "<10^4 CFU/mL", "high");
    row("power with its unit above a power", "10^5 CFU/mL", "<10^4 CFU/mL", "high");
    row("multiplication sign power", "1.5\u00D710^5", "<10^4 CFU/mL", "high");
    // The raised digit stands for the caret notation: 10 to the fifth is 100000, ten times the
    // bound.
    row("superscript power", "10\u2075 CFU/mL", "<10000", "high");
    row("power below a power bound", "10^3 CFU/mL", "<10^4 CFU/mL", "");
    // The value equals the limit of 10000, and since the limit is strict the result is high.
    row("at a strict power bound", "1 x 10^4", "<10^4 CFU/mL", "high");
    row("result in the range's power of ten", "5.2 x10^3/\u00B5L", "4.0 - 11.0 x10^3/\u00B5L", "");
    // The result has a power but no unit, the range has both. With the same power on either side,
    // 12 is compared with 11.0.
    row("result with a power against a range in its units", "12 x 10^3", "4.0 - 11.0 x10^3/\u00B5L", "high");
    // A power of ten with two digits that leads a unit is read whole.
    const QString red_cells = QStringLiteral("4.5 - 5.5 x10^12/L");
    // Result and range share the power, so the numbers before it are compared: 5.2 passes, 4.0 is
    // low, 6.0 is high, and the bounds 4.5 and 5.5 themselves are inside.
    row("a count in tens of twelve inside", "5.2 x10^12/L", red_cells, "");
    row("a count in tens of twelve below", "4.0 x10^12/L", red_cells, "low");
    row("a count in tens of twelve above", "6.0 x10^12/L", red_cells, "high");
    row("a count in tens of twelve at its foot", "4.5 x10^12/L", red_cells, "");
    row("a count in tens of twelve at its top", "5.5x10^12/L", red_cells, "");
    // A bare number is taken to be in the range's own power. Read as five single units it would be
    // far below the range.
    row("a bare count against tens of twelve", "5.2", red_cells, "");
    // Blanks around the x, the caret and the slash must not break up the power.
    row("a count in tens of twelve with blanks", "5.2 x 10 ^ 12 / L", red_cells, "");
    const QString superscript_cells = QStringLiteral("4.5 - 5.5 \u00D710\u00B9\u00B2/L");
    // The raised one and two are U+00B9 and U+00B2. They lie outside the Unicode block that holds
    // the raised 5 and 9 of other rows, so a lookup by that block alone would miss them.
    row("a superscript twelve inside", "5.2 \u00D710\u00B9\u00B2/L", superscript_cells, "");
    row("a superscript twelve below", "4.0 \u00D710\u00B9\u00B2/L", superscript_cells, "low");
    row("a superscript twelve above", "5.6 \u00D7 10\u00B9\u00B2/L", superscript_cells, "high");
    row("a superscript twelve without its unit inside", "5.2 \u00D710\u00B9\u00B2", superscript_cells, "");
    row("a superscript twelve without its unit below", "4.0 \u00D710\u00B9\u00B2", superscript_cells, "low");
    const QString tens_of_ten = QStringLiteral("1.5 - 4.0 x 10^10/L");
    // Here the exponent has the same digits as the base. The count 5 is above 4.0 and high, 3
    // passes and 1.2 is low, the last one written with a capital X.
    row("a count in tens of ten above", "5 x 10^10/L", tens_of_ten, "high");
    row("a count in tens of ten inside", "3 x 10^10/L", tens_of_ten, "");
    row("a count in tens of ten below", "1.2 X10^10/L", tens_of_ten, "low");
    // Grading words lie above any finite range.
    row("plenty", "Plenty", "0 - 5", "high");
    row("numerous", "Numerous", "0-5 /HPF", "high");
    row("full field", "Full field", "0 - 5", "high");
    row("tntc", "TNTC", "0 - 5", "high");
    // An upper bound alone is enough to be exceeded. Only against a lower bound, as with Plenty
    // against >= 5 further down, do such words go unflagged.
    row("too numerous to count", "Too numerous to count", "<10", "high");
    // The unit is joined to the word by a slash, with no number before it, and the word still
    // counts.
    row("plenty per field", "Plenty/HPF", "0 - 5", "high");
    row("plenty behind the name of what it counts", "Pus cells: plenty", "0-5 /hpf", "high");
    row("numerous behind the name of what it counts", "RBCs: numerous", "0 - 2", "high");
    // After the name the result is the range 2-3. Its upper value 3 is within 0-5.
    row("a count behind the name of what it counts", "Pus cells: 2-3", "0-5 /hpf", "");
    // Result and limit state the same bound, so what is below 200 on one side is allowed on the
    // other and nothing is flagged.
    row("a bound behind the name of what was measured", "ASO titre: < 200 IU/mL", "< 200 IU/mL", "");
    row("a bound in words behind a name", "CRP: less than 6 mg/L", "0 - 6 mg/L", "");
    // The 4 belongs to the name. The value is 0.5, below 0.8 and low; taking the 4 would make it
    // high.
    row("a value behind a name with a digit, below", "FT4 0.5 ng/dL", "0.8 - 1.8 ng/dL", "low");
    // The 1 inside the name is no value either: 5.2 lies within 4.0 - 5.6, whereas 1 would be low.
    row("a value behind a name with a digit, inside", "HbA1c: 5.2 %", "4.0 - 5.6 %", "");
    // The value 1800 is above 1500 and high. Stopping at the 4 of the name would give low.
    row("a value behind a name with a digit, above", "CD4 count 1800 cells/\u00B5L", "500 - 1500 cells/\u00B5L",
        "high");
    // Nothing counted lies at zero.
    row("nil below a lower bound", "Nil", "\u2265 15 million/mL", "low");
    // None stands for 0, and 0 is below 1, so a word that is normal elsewhere is low here.
    row("none below a range", "None", "1 - 5", "low");
    row("no sperms seen below a lower bound", "No sperms seen", ">= 15 million/mL", "low");
    // Zero is the foot of this range and passes. The answer is the empty one, whereas Nil without
    // a reference gives negative.
    row("nil inside a range from zero", "Nil", "0-5 /hpf", "");
    row("not seen under an upper bound", "Not seen", "< 5 /hpf", "");
    row("nil behind its name inside a range", "Pus cells: nil", "0 - 5", "");
    row("not detected under a limit", "Not detected", "< 20 IU/mL", "");
    // The words stand for more than any finite bound, and a reference with only a lower bound has
    // no top to exceed.
    row("plenty against a lower bound", "Plenty", ">= 5", "");
    row("plenty against nil", "Plenty", "Nil", "positive");
    row("heavy", "Heavy", "0 - 5", "high");
    row("loaded", "Loaded", "0 - 5 /HPF", "high");
    row("packed", "Packed", "<5", "high");
    row("packed field", "Packed field", "0-2", "high");
    row("sheets", "Sheets", "0-2", "high");
    // What is counted and the field it is counted in may follow the word of quantity without
    // weakening it.
    row("sheets of cells per field", "Sheets of pus cells/HPF", "0 - 5", "high");
    row("heavy against a lower bound", "Heavy", ">= 5", "");
    row("heavy against nil", "Heavy", "Nil", "positive");
    row("a count in the range", "3", "0 - 5", "");
    // Microscopy findings against "-" or no reference.
    row("afb seen with grade against a dash", "AFB Seen (2+)", "-", "positive");
    // Having no reference and having a dash for one lead to the same verdict for a finding that
    // was seen.
    row("seen without reference", "Seen", none, "positive");
    row("detected against a dash", "Detected", "-", "positive");
    row("first grade against a dash", "1+", "-", "positive");
    row("fourth grade without reference", "4+", none, "positive");
    row("plus signs against a dash", "+++", "-", "positive");
    // The dash in the reference is an en dash, and it says as little about the normal as a hyphen
    // does.
    row("scanty against a dash", "Scanty", "\u2013", "positive");
    row("seen against not seen", "AFB seen (3+)", "Not seen", "positive");
    row("scanty against nil", "Scanty", "Nil", "positive");
    // Not seen gives negative, while No AFB seen in the next row gives an empty text. The
    // difference is pinned although neither is flagged.
    row("not seen against a dash", "Not seen", "-", "negative");
    row("none seen against a dash", "No AFB seen", "-", "");
    // Against "-" a barely positive or equivocal finding is marked: it is not a negative one.
    row("trace against a dash", "Trace", "-", "positive");
    row("weakly positive against a dash", "Weakly positive", "-", "positive");
    row("equivocal against a dash", "Equivocal", "-", "positive");
    row("borderline against an en dash", "Borderline", "\u2013", "positive");
    row("indeterminate against a dash", "Indeterminate", "-", "positive");
    row("inconclusive against a dash", "Inconclusive", "-", "positive");
    // The negation in front takes the finding back, so the word trace alone must not decide.
    row("no trace against a dash", "No trace", "-", "");
    row("borderline named normal", "Borderline", "Borderline", "");
    // Trace is listed among the normal findings here, which outweighs its usual reading as a
    // barely positive one.
    row("trace among the normal choices", "Trace", "Negative, Trace", "");
    row("dash against a dash", "-", "-", "");
    // A plus before a digit is the sign of a number, a plus behind it marks a grade. Here it is
    // +1.5, and there is nothing to compare it with.
    row("a signed number is no grade", "+1.5", none, "");
    // A dash gives no bounds, so a plain number gets no verdict, unlike a grade such as 1+.
    row("a number against a dash", "14", "-", "");
    // A lower bound on a titre is a significance cut: at or above it abnormal, below it nothing.
    row("titre below its cut", "1:40", "\u2265 1:80", "");
    row("titre at its cut", "1:80", "\u2265 1:80", "high");
    // This is the reverse of a plain lower bound: 160 is past the cut at 80 and high, 40 gives
    // nothing, while 39 against a bound of at least 40 is low.
    row("titre above its cut", "1:160", "\u2265 1:80", "high");
    row("titre at a typed cut", "1:80", ">=1:80", "high");
    row("titre below a typed cut", "1:40", ">=1:80", "");
    // With a strict cut the value on it has not passed it yet, so 1:80 against >1:80 gives
    // nothing.
    row("titre at a strict cut", "1:80", ">1:80", "");
    row("titre cut after a label", "1:160", "Widal O: \u2265 1:80", "high");
    row("plain lower bound stays a bound", "39", "\u2265 40", "low");
    // Digit groups set apart by blanks.
    row("blank-grouped result in range", "4 500", "4000 - 11000", "");
    // The groups join to 12500, above 11000. Taking only the first group, 12, would turn the
    // answer into low.
    row("blank-grouped result above", "12 500", "4000 - 11000", "high");
    row("blank-grouped bounds", "250000", "150 000 - 450 000", "");
    // The groups are held apart by thin spaces, U+2009, and join to 1000000, which is above
    // 450000.
    row("thin-space groups", "1\u2009000\u2009000", "150000 - 450000", "high");
    // A group must have three digits. Joined to 450 the value would be high against 1-5, which the
    // empty answer rules out.
    row("groups of other than three digits", "4 50", "1-5", "");
    // Exponent notation reads as its value; one past any double lies above every range.
    row("exponent in range", "2.5E3", "1000 - 3000", "");
    // This value is close to the largest a double can hold, about 1.8e308, and still compares as a
    // number.
    row("exponent above", "1e308", "4.0 - 11.0", "high");
    // A negative exponent makes the value smaller: 5e-1 is 0.5, below 1. Without its exponent the
    // 5 would pass.
    row("negative exponent", "5e-1", "1-5", "low");
    row("exponent beyond any number", "1e999", "4.0 - 11.0", "high");
    // A result plainly in units against a range in a power of ten of them is compared scaled.
    row("units against thousands in range", "4000", "4.0 - 11.0 x10^3/\u00B5L", "");
    // Divided by a thousand the count is 3.5, below 4.0 and low. Compared unscaled it would be
    // high.
    row("units against thousands below", "3500", "4.0 - 11.0 x10^3/\u00B5L", "low");
    row("units against thousands above", "12000", "4.0 - 11.0 \u00D710\u00B3/\u00B5L", "high");
    row("units against lakhs", "250000", "150 - 450 10^3/\u00B5L", "");
    // Scaled down this would be 1.0 and low. The expected high shows that 1000 is kept as written,
    // while 3500 is scaled.
    row("not plainly in units", "1000", "4.0 - 11.0 x10^3/\u00B5L", "high");
    // Without a power of ten in the unit there is nothing to scale by, so 4000 is simply above
    // 11.0.
    row("a range without a power", "4000", "4.0 - 11.0 g/dL", "high");
    // Four hundred brackets are opened and not closed before the one real range. The 15 lies in
    // 10-20; an age such as 1-12 taken for a range would make it high.
    row("a long run of half labels", "15",
        QString(QStringLiteral("Child (1-12 y ")).repeated(400) + QStringLiteral(": 10-20"), "");
    row("a long run of digit groups", QString(QStringLiteral("1 000 ")).repeated(500), "10-20", "high");
    row("a long run of powers", QString(QStringLiteral("1 x 10^5 x ")).repeated(300), "<10000", "high");
    // The many words after Sterile look like qualifiers, but the text ends in a count of colonies,
    // so reading must go on to the end.
    row("a long run of qualifiers",
        QStringLiteral("Sterile") + QString(QStringLiteral(" by on")).repeated(3000) + QStringLiteral(" 5 colonies"),
        "Sterile", "positive");
    // Only the last "Less than" has a number behind it. The limit is 5 and the 6 is high, however
    // often the words come before.
    row("a long run of words for signs", "6",
        QString(QStringLiteral("Less than ")).repeated(2000) + QStringLiteral("5"), "high");
    row("a long run of sex labels", "1.2", QString(QStringLiteral("M 0.7-1.3 / ")).repeated(500), "");
    // All the clauses are negated, so thousands of them leave the verdict of the opening Nil in
    // place.
    row("a long run of negated clauses",
        QStringLiteral("Nil") + QString(QStringLiteral("; no pus cells")).repeated(3000), "Nil", "negative");
    row("a long run of clauses before a finding",
        QStringLiteral("No growth") + QString(QStringLiteral(", by on")).repeated(3000)
            + QStringLiteral(", E. coli 10^5"),
        "No growth", "positive");
    // A normal word at the start hides no finding written after it.
    row("an organism isolated after no growth", "No growth; Klebsiella isolated", "No growth", "positive");
    // The word "but" starts a new statement. The negation before it does not cover the organism
    // after it.
    row("a finding after but", "No growth but E. coli isolated", "No growth", "positive");
    // After the full stop comes an organism with its count, so the normal words of the first
    // sentence do not decide alone.
    row("a count after a full stop", "No growth. E. coli 10^5 CFU/mL", "No growth", "positive");
    row("a new subject after nil seen", "Nil seen. Plenty of pus cells", "Nil", "positive");
    // The grade after "but" is the finding. The word later does not make it a plan or an aside.
    row("a grade after nil and but", "Nil, but 2+ later", "Nil", "positive");
    // One text holds two verdicts, and the positive one prevails. With both negative, a few rows
    // down, the answer is negative.
    row("positive for another", "Negative for A, positive for B", "Negative", "positive");
    row("detected on repeat", "Not detected; detected on repeat", "Not detected", "positive");
    row("an organism isolated after no growth without a reference", "No growth; Klebsiella isolated", none, "positive");
    // The number in brackets is the limit of the method. It must not be taken for an amount that
    // was found.
    row("a detection limit after not detected", "Not detected (< 20 IU/mL)", "Not detected", "negative");
    row("a negation after nil", "Nil; no pus cells seen", "Nil", "negative");
    row("negative for both", "Negative for A, negative for B", "Negative", "negative");
    // An index behind the verdict is no count either, so the number 0.23 does not turn the result
    // into a finding.
    row("an index after non-reactive", "Non-reactive 0.23 S/CO", "Non-reactive", "negative");
    // Doubtful is as equivocal as Equivocal.
    row("doubtful against a dash", "Doubtful", "-", "positive");
    // A reference may name an equivocal finding as normal.
    row("equivocal named normal", "Equivocal", "Negative/Equivocal", "");
    row("borderline named normal", "Borderline", "Negative or Borderline", "");
    row("weakly positive named normal", "Weakly positive", "Negative/Weakly positive", "");
    // Allowing equivocal findings does not allow clear ones: Positive is in neither part of the
    // reference.
    row("positive against negative or equivocal", "Positive", "Negative/Equivocal", "positive");
    // Other dashes between the bounds of a range.
    row("em dash range above", "1.4", "0.7\u20141.3", "high");
    row("figure dash range below", "0.5", "0.7\u20121.3", "low");
    row("horizontal bar range above", "1.4", "0.7 \u2015 1.3", "high");
    // A bound with its comparison in words after it.
    row("or more, below it", "39", "40 or more", "low");
    // The words after the number take in the bound: 40 passes and 39 is low. Read as a lone
    // number, 40 would be an upper limit and both would pass.
    row("or above, at it", "40", "40 or above", "");
    row("and above, below it", "39.9", "40 and above mL/min", "low");
    row("or below, at it", "5", "5 or below", "");
    // Full-width and slanted comparison signs.
    row("full-width less than", "6", "\uFF1C5", "high");
    row("full-width greater than", "39", "\uFF1E40", "low");
    // The slanted sign U+2266 means at most, so its bound is inside and only a value past it, such
    // as 5.1, is high.
    row("slanted at most, above it", "5.1", "\u2266 5", "high");
    row("slanted at least, below it", "39", "\u226740", "low");
    // A number too large for a double lies above every finite range, below it when negative.
    row("a huge exponent against a range", "1e999", "0-5", "high");
    row("a hundred thousand digits", QString(100000, QLatin1Char('9')), "0-5", "high");
    // The sign survives when the number itself no longer fits a double: the value goes below the
    // range instead of above it.
    row("a hundred thousand digits below zero", QStringLiteral("-") + QString(100000, QLatin1Char('9')), "0-5", "low");
    row("a huge power of ten", "10^999", "0-5", "high");
    // Zero times any power of ten is zero. The huge exponent must not push the value above the
    // range, so the answer is low.
    row("zero times a huge exponent", "0e999", "1-5", "low");
    // Direction controls print as nothing and read as nothing.
    row("direction controls", "\u202D25\u202C", "10\u2067 - 20", "high");
    // A zone that does not read is passed over, never a reason to flag nothing.
    row("an unreadable zone beside a readable one", "25", "10-20; 1.2.3", "high");
    // The value fits the zone that can be read, and the broken one beside it must not cause a
    // flag.
    row("an unreadable zone beside one the value is in", "15", "10-20; 1.2.3", "");
    // A unit after each bound, or one before both, leaves both bounds to read.
    const QString calcium = QStringLiteral("2.0 mmol/L - 2.6 mmol/L");
    row("units after both bounds, below", "1.9", calcium, "low");
    row("units after both bounds, at the lower", "2.0", calcium, "");
    row("units after both bounds, inside", "2.3", calcium, "");
    row("units after both bounds, at the upper", "2.6", calcium, "");
    row("units after both bounds, above", "2.7", calcium, "high");
    row("units after both bounds joined by to, below", "69", "70 mg/dL to 100 mg/dL", "low");
    row("units after both bounds joined by to, inside", "85", "70 mg/dL to 100 mg/dL", "");
    row("units after both bounds joined by to, above", "101", "70 mg/dL to 100 mg/dL", "high");
    // Only the lower bound carries a unit here. The upper bound is still 2.6, so 2.7 is high.
    row("a unit after the lower bound only, above", "2.7", "2.0 mmol/L \u2013 2.6", "high");
    row("powers of ten after both bounds, below", "3.9", "4.0 x10^3/\u00B5L - 11.0 x10^3/\u00B5L", "low");
    row("powers of ten after both bounds, above", "11.5", "4.0 x10^3/\u00B5L - 11.0 x10^3/\u00B5L", "high");
    row("units after both bounds of a labelled zone, below", "1.9", "Adult: 2.0 mmol/L - 2.6 mmol/L", "low");
    // A unit may stand before both bounds, where a label could stand as well. The range behind it
    // is read as usual.
    row("a unit before the bounds, below", "1.9", "mmol/L 2.0 - 2.6", "low");
    row("a unit before the bounds, inside", "2.3", "mmol/L 2.0 - 2.6", "");
    row("a unit before the bounds, above", "2.7", "mmol/L 2.0 - 2.6", "high");
    row("a unit before bounds joined by to, above", "101", "mg/dL 70 to 100", "high");
    row("a unit before bounds joined by to, below", "69", "mg/dL 70 to 100", "low");
    // The dash after the first unit joins the bounds. As a minus it would make them 135 and -145,
    // and 134 would pass between them.
    row("units after both bounds without blanks, below", "134", "135mEq/L-145mEq/L", "low");
    row("units after both bounds without blanks, above", "146", "135mEq/L-145mEq/L", "high");
    row("units after both bounds without blanks, inside", "140", "135mEq/L-145mEq/L", "");
    row("per cent after both bounds, above", "51", "40 % - 50 %", "high");
    // With a colon the unit looks like a label that names a group. It is passed over, and 11 is
    // below 12.
    row("a unit with a colon before the bounds, below", "11", "g/dL: 12 - 16", "low");
    // A centre and its spread ("5.5 \u00B1 0.4") are the two bounds about it.
    row("a spread about zero, inside", "0", "0 \u00B1 3", "");
    // The spread reaches from -3 to 3 and both ends are inside, so 3 passes and 3.1 is high.
    row("a spread about zero, at its top", "3", "0 \u00B1 3", "");
    row("a spread about zero, above", "3.1", "0 \u00B1 3", "high");
    row("a spread about zero, below", "-3.1", "0 \u00B1 3", "low");
    row("a spread with a unit, below", "5.0", "5.5 \u00B1 0.4 mmol/L", "low");
    row("a spread with a unit, at its foot", "5.1", "5.5 \u00B1 0.4 mmol/L", "");
    // The bounds are worked out, 5.5 less 0.4 and 5.5 plus 0.4. Decimal fractions are not exact in
    // a double, yet 5.1 and 5.9 have to count as inside.
    row("a spread with a unit, at its top", "5.9", "5.5 \u00B1 0.4 mmol/L", "");
    row("a spread with a unit, above", "6.0", "5.5 \u00B1 0.4 mmol/L", "high");
    row("a spread without blanks, above", "5.95", "5.5\u00B10.4", "high");
    // Without a centre the spread lies about zero, from -1.5 to 1.5.
    row("a spread alone, above", "1.6", "\u00B1 1.5", "high");
    row("a spread alone, below", "-1.6", "\u00B1 1.5", "low");
    row("a spread alone with a unit, inside", "-1.2", "\u00B11.5 mmol/L", "");
    row("a spread typed with a slash, above", "6.0", "5.5 +/- 0.4", "high");
    row("a spread typed with a slash, inside", "5.2", "5.5 +/- 0.4", "");
    row("a spread after a label, below", "-2.5", "Adult: 0 \u00B1 2", "low");
    // The minus belongs to the centre only: -2 with a spread of 1 runs from -3 to -1, so -0.5 is
    // above it.
    row("a spread below zero, above", "-0.5", "-2 \u00B1 1", "high");
    // A ratio range ("8:1 - 15:1") reads its ratios, not titres.
    row("a ratio above its range", "18:1", "8:1 \u2013 15:1", "high");
    // The first numbers are compared here: 6 is below 8 and low. Read as titres by the number
    // after the colon, all of them would be 1.
    row("a ratio below its range", "6:1", "8:1 \u2013 15:1", "low");
    row("a ratio inside its range", "10:1", "8:1 - 15:1", "");
    row("a ratio at the top of its range", "15:1", "8:1 - 15:1", "");
    row("a ratio above a range joined by to", "16:1", "8:1 to 15:1", "high");
    // A plain number is compared with the same first numbers, so 18 is above 15.
    row("a plain ratio above a ratio range", "18", "8:1 \u2013 15:1", "high");
    row("a plain ratio below a ratio range", "7.5", "8:1 - 15:1", "low");
    row("a titre is still a titre", "1:160", "<1:40", "high");
    // A titre threshold followed by words: at or above it is significant, below it nothing.
    row("a titre at a threshold and above", "1:80", "1:80 and above", "high");
    // "And above" makes the titre a cut: 40 is below 80 and says nothing, while the same words
    // after a plain number make a lower bound that flags what is below.
    row("a titre below a threshold and above", "1:40", "1:80 and above", "");
    row("a titre above a threshold or more", "1:640", "1:320 or more", "high");
    row("a titre below a threshold or more", "1:160", "1:320 or more", "");
    // The cut is found in the middle of a sentence, and the word significant behind it does not
    // change how it is read.
    row("a titre at a threshold in a sentence", "1:160", "titre of 1:160 or higher is significant", "high");
    row("a titre below a threshold in a sentence", "1:80", "titre of 1:160 or higher is significant", "");
    row("a titre in words at a threshold in words", "1 in 80", "1 in 80 and above", "high");
    row("a titre with a slash below a threshold", "1/40", "1/80 or more", "");
    row("a titre above a threshold or greater", "1:320", "1:160 or greater", "high");
    row("a titre below a threshold and higher", "1:80", "1:160 and higher", "");
    row("a titre at a labelled threshold in words", "1:80", "Significant: 1:80 and above", "high");
    // This text and the three long ones after it are full of numbers but form no range or cut that
    // can be read, so the answer is empty.
    row("a long run of units between numbers", "3", QString(QStringLiteral("1 mmol/L - ")).repeated(3000), "");
    row("a long run of spreads", "3", QString(QStringLiteral("1 \u00B1 ")).repeated(3000), "");
    row("a long run of ratios", "3", QString(QStringLiteral("8:1:")).repeated(3000), "");
    row("a long run of titres and words", "1:80", QString(QStringLiteral("1:80 and ")).repeated(3000), "");
    // Uncountable words lie above a count per field.
    row("many per high power field", "Many", "0 - 5 /HPF", "high");
    row("innumerable", "Innumerable", "0-2 /HPF", "high");
    row("countless per low power field", "Countless", "0 - 4 /LPF", "high");
    row("numerous per low power field", "Numerous", "0-2/LPF", "high");
    row("full field per field", "Full field", "0-5 /HPF", "high");
    // The kind of cell stands between the word of quantity and the field, and the word still lies
    // above 5.
    row("many cells of a kind", "Many pus cells/HPF", "0-5/HPF", "high");
    row("plenty per low power field", "Plenty", "0 - 2 /LPF", "high");
    row("loaded per field", "Loaded", "0-3 /HPF", "high");
    row("many against a lower bound", "Many", ">= 5", "");
    // The short forms of the normal words read as the words they shorten.
    row("NEG against nil", "NEG", "Nil", "negative");
    row("Neg against negative", "Neg", "Negative", "negative");
    row("neg with a stop against not detected", "neg.", "Not detected", "negative");
    row("NR against non reactive", "NR", "Non Reactive", "negative");
    row("Nr against non-reactive", "Nr", "Non-Reactive", "negative");
    // With stops between the letters the short form must not fall apart into two words.
    row("N.R. against non reactive", "N.R.", "Non Reactive", "negative");
    row("NR against negative", "NR", "Negative", "negative");
    row("Nr. against not detected", "Nr.", "Not Detected", "negative");
    row("NEGATIVE spelt out", "NEGATIVE", "Nil", "negative");
    // The short form is tied to a worded normal. Beside a numeric range it states nothing.
    row("NR without a normal word is no verdict", "NR", "10-20", "");
    row("a finding against nil is still one", "POS", "Nil", "positive");
    // The commensal flora of a culture is one normal finding under any of its names.
    row("commensals against normal flora", "Commensals", "Normal Flora", "");
    row("commensal flora only against normal flora", "Commensal flora only", "Normal Flora", "");
    // This gives negative, while Commensals against Normal Flora gives an empty text. Both count
    // as normal, but the exact answers differ.
    row("normal flora against commensals", "Normal flora", "Commensals", "negative");
    row("commensals against oropharyngeal flora", "Commensals", "Normal Oropharyngeal Flora", "");
    // The word growth would be a finding against No growth. That it is only of the normal flora
    // takes the flag away.
    row("growth of commensals against no growth", "Growth of commensal flora only", "No growth", "");
    row("a pathogen against normal flora", "Streptococcus pyogenes isolated", "Normal Flora", "positive");
    // A reference listing normal alternatives accepts each of them.
    row("occasional against nil or occasional", "Occasional", "Nil or occasional", "");
    row("nil against nil or occasional", "Nil", "Nil or occasional", "negative");
    // The list allows Nil and occasional findings, not larger amounts, so Many is positive.
    row("many against nil or occasional", "Many", "Nil or occasional", "positive");
    row("a grade against nil or occasional", "2+", "Nil or occasional", "positive");
    row("rare against absent or rare", "Rare", "Absent/Rare", "");
    row("absent against absent or rare", "Absent", "Absent/Rare", "negative");
    // Few is not Rare. An amount has to be named in the reference to be accepted, and blanks
    // around the slash do not matter.
    row("few against absent or rare", "Few", "Absent / Rare", "positive");
    row("occasional against nil with a slash", "Occasional", "Nil/Occasional", "");
    row("few against none or few", "Few", "None or few", "");
    row("plenty against none or few", "Plenty", "None or few", "positive");
    // A pick list naming its normal choice flags every other choice, whatever its words.
    const QString morphology =
        QStringLiteral("Normocytic Normochromic - Normocytic Normochromic, Normocytic Hypochromic, Macrocytic");
    // One word is shared with the normal choice, but the choice counts as a whole, and Hypochromic
    // makes it another one.
    row("another choice of the pick list", "Normocytic Hypochromic", morphology, "positive");
    row("a third choice of the pick list", "Macrocytic", morphology, "positive");
    row("the pick list's normal choice", "Normocytic Normochromic", morphology, "");
    // The result contains the normal word and is even in the list. It is still a choice other than
    // the one before the spaced dash.
    row("a choice with a normal word in it", "Not normal", "Normal - Normal, Mildly reduced, Not normal", "positive");
    row("the normal choice beside it", "Normal", "Normal - Normal, Mildly reduced, Not normal", "negative");
    row("the negation of a normal look", "Not clear", "Clear", "positive");
    row("another look than the normal one", "Slightly hazy", "Clear", "positive");
    // Zones named for a disease or its border: a negated name is the normal zone, and a value in
    // any other zone is flagged on the side it lies.
    const QString hba1c = QStringLiteral("Non-diabetic <5.7 %, Prediabetic 5.7-6.4, Diabetic \u22656.5");
    row("a non-diabetic value", "5.6", hba1c, "");
    // The normal zone has no lower bound, so a value far below 5.7 is not flagged.
    row("a low value in the non-diabetic zone", "4.0", hba1c, "");
    // The bound of the normal zone is strict, so 5.7 is outside it and in the next zone. That zone
    // lies above, hence high.
    row("at the foot of the prediabetic zone", "5.7", hba1c, "high");
    row("at the foot of the diabetic zone", "6.5", hba1c, "high");
    row("in the diabetic zone", "7.2", hba1c, "high");
    // The same kind of list with semicolons between the zones, nouns for their names and another
    // unit.
    const QString ifcc = QStringLiteral("Non-diabetic <42 mmol/mol; Prediabetes 42-47; Diabetes \u226548");
    row("below the foot of prediabetes", "41", ifcc, "");
    row("at the foot of prediabetes", "42", ifcc, "high");
    row("at the foot of diabetes", "48", ifcc, "high");
    const QString not_diabetic = QStringLiteral("Not diabetic: < 5.7; Pre-diabetes: 5.7 - 6.4; Diabetes: >= 6.5");
    row("not diabetic, inside", "5.0", not_diabetic, "");
    row("not diabetic, in pre-diabetes", "6.0", not_diabetic, "high");
    const QString non_diabetic =
        QStringLiteral("Non diabetic: 4.0-5.6 %, Prediabetic: 5.7-6.4 %, Diabetic: 6.5 % or above");
    // This normal zone has a foot as well: 3.9 is below 4.0 and low, although the zones named for
    // the disease all lie above.
    row("non diabetic with a foot, below it", "3.9", non_diabetic, "low");
    row("non diabetic with a foot, at its top", "5.6", non_diabetic, "");
    row("non diabetic with a foot, in the diabetic zone", "6.5", non_diabetic, "high");
    row("nondiabetic in one word, in the diabetic zone", "6.8", "Nondiabetic <5.7, Diabetic >=6.5", "high");
    // Here the normal zone is the topmost one, so the other zones are flagged as low: 25 and 12
    // both lie below 30.
    const QString vitamin_d = QStringLiteral("No deficiency \u2265 30, Insufficient 20-29, Deficient < 20 ng/mL");
    row("no deficiency, at its foot", "30", vitamin_d, "");
    row("insufficient", "25", vitamin_d, "low");
    row("deficient", "12", vitamin_d, "low");
    const QString lead = QStringLiteral("Non-toxic: <20 \u00B5g/dL; Toxic: \u226520 \u00B5g/dL");
    row("non-toxic, inside", "19.9", lead, "");
    row("at the foot of the toxic zone", "20", lead, "high");
    // The value lies in the borderline band, above the negated zone that ends at 0.9, and so it is
    // high.
    row("a borderline zone beside a negated one", "1.0", "Non-reactive <0.9, Borderline 0.9-1.1, Reactive >1.1",
        "high");
    row("no risk, inside", "0.5", "No risk: <1.0; Moderate risk: 1.0-3.0; High risk: >3.0", "");
    row("no risk, in the moderate zone", "2.0", "No risk: <1.0; Moderate risk: 1.0-3.0; High risk: >3.0", "high");
    // A zone named for low risk is no risk band: only the high-risk side is flagged.
    const QString hdl = QStringLiteral("Low risk >60, Average 40-60, High risk <40 mg/dL");
    // The desirable side is upwards: 65 and the average 50 pass, 40 is still average, and 35 falls
    // below it into the high-risk zone.
    row("in the low-risk zone", "65", hdl, "");
    row("in the average zone", "50", hdl, "");
    row("at the foot of the average zone", "40", hdl, "");
    row("in the high-risk zone", "35", hdl, "low");
    const QString hdl_colons = QStringLiteral("Low Risk: > 60 mg/dL; Borderline: 40 - 60; High Risk: < 40");
    row("low risk with colons, inside", "72", hdl_colons, "");
    // The middle zone is called Borderline here, not Average, and that is flagged: 50 lies below
    // the low-risk zone and is low.
    row("low risk beside a borderline zone", "50", hdl_colons, "low");
    row("low-risk with a hyphen, inside", "70", "Low-risk: >60, High-risk: <40", "");
    row("low-risk with a hyphen, high risk", "39", "Low-risk: >60, High-risk: <40", "low");
    // "=<" and "=>" are "\u2264" and "\u2265".
    row("=< at its bound", "1.5", "=<1.5", "");
    row("=< above its bound", "1.6", "=<1.5", "high");
    row("=< with a blank and a unit, above", "1.51", "=< 1.5 mg/dL", "high");
    row("=> at its bound", "30", "=>30", "");
    row("=> below its bound", "29.9", "=>30", "low");
    // The sign of the bound is kept behind the comparison: -2.5 is below -2 and low.
    row("=> with a negative bound, below", "-2.5", "=> -2", "low");
    row("=< after a label, above", "1.6", "Adult =<1.5", "high");
    // In a result the sign works as well. At most 1.5 lies wholly below 2 and is low.
    row("a result written =<", "=<1.5", "2 - 5", "low");
    // "~" between two numbers joins a range.
    row("tilde range, below", "3.4", "3.5~5.0", "low");
    row("tilde range, at its foot", "3.5", "3.5~5.0", "");
    row("tilde range, at its top", "5.0", "3.5~5.0", "");
    row("tilde range, above", "5.1", "3.5~5.0", "high");
    row("tilde range with blanks and a unit, above", "5.1", "3.5 ~ 5.0 g/dL", "high");
    row("tilde range with units after both bounds, below", "3.4", "3.5 g/dL ~ 5.0 g/dL", "low");
    // The full-width tilde, U+FF5E, joins bounds just as the plain one does.
    row("full-width tilde range, above", "5.1", "3.5\uFF5E5.0", "high");
    row("tilde range of signed bounds, below", "-5.5", "-5~5", "low");
    // The first minus is the sign of the lower bound and the last that of the upper one: the range
    // runs from -5 to -1 and holds -4.
    row("tilde range of signed bounds, inside", "-4", "-5 ~ -1", "");
    // Without blanks the first dash is a sign and the second one joins, so the range is -5 to 5
    // and 5.5 is high.
    row("a dash range of signed bounds, above", "5.5", "-5-5", "high");
    row("a long run of tildes between units", "3", QString(QStringLiteral("1 mg/dL~")).repeated(3000), "");
    // A range inside brackets is the range.
    row("a range in parentheses, below", "3.9", "(4.0-10.0)", "low");
    row("a range in parentheses, inside", "4.0", "(4.0-10.0)", "");
    row("a range in parentheses, above", "10.1", "( 4.0 - 10.0 )", "high");
    row("a range in square brackets with a unit, above", "5.1", "[3.5-5.0] g/dL", "high");
    row("a range in square brackets with a unit, inside", "5.0", "[3.5-5.0] g/dL", "");
    row("a range in brackets after a label, below", "3.4", "Adult: [3.5 - 5.0]", "low");
    // With no patient given, 11.9 is flagged because it lies below both 13 and 12.
    row("a range in brackets after a sex, below", "11.9", "Male (13-17), Female (12-15)", "low");
    row("a bound in brackets, above", "6", "(<5)", "high");
    row("a range with its unit in brackets, above", "5.1", "(3.5-5.0 g/dL)", "high");
    // The range in brackets is the same one in other units. Against the first range 10.5 is high,
    // whereas against the second it would be low.
    row("a range beside another in brackets, above", "10.5", "4.0-10.0 (4000-10000)", "high");
    // The brackets hold an age. Taken for a range, 1-12 would have no place for 12.5, which lies
    // inside 11-13.
    row("an age in brackets before a range is no range", "12.5", "(1-12 years) 11-13", "");
    // The power behind the bracket belongs to both bounds, so 3.9 is compared with 4.0.
    row("a range in brackets before a power of ten, below", "3.9", "[4.0-11.0] x10^3/\u00B5L", "low");
    // "10*3/uL" is a unit, as "10^3/uL" is.
    row("a unit of 10*3, inside", "400", "150-400 10*3/uL", "");
    row("a unit of 10*3, above", "401", "150-400 10*3/uL", "high");
    row("a unit of 10*3, below", "149", "150 - 400 10*3/uL", "low");
    row("a unit of 10*6, above", "6.2", "4.5-5.9 10*6/uL", "high");
    row("a unit of x10*9, below", "3.9", "4.0-11.0 x10*9/L", "low");
    // A star leads to the same scaling as a caret: 12000 divided by a thousand is 12, above 11.0.
    row("units against a range in 10*3", "12000", "4.0 - 11.0 10*3/uL", "high");
    // With no number in front, 10*5 is itself the count, 100000, and it exceeds the limit of
    // 10000.
    row("a count in 10*5 above a power bound", "10*5 CFU/mL", "<10^4 CFU/mL", "high");
    // "10E3/uL" leads a unit as "10^3/uL" does; "1.0E3" alone is a number.
    row("a unit of 10E3, inside", "11.0", "4.5-11.0 10E3/uL", "");
    // The 10E3 must not be read as a third number of ten thousand. It is part of the unit, so 11.1
    // is held against 11.0.
    row("a unit of 10E3, above", "11.1", "4.5-11.0 10E3/uL", "high");
    row("a unit of 10e3 with a micro sign, below", "3.5", "4.0-10.0 10e3/\u00B5L", "low");
    row("a unit of 10E6, above", "6.5", "4.5-5.5 10E6/uL", "high");
    row("a unit of x10E9, above", "12", "4.0-11.0 x10E9/L", "high");
    // Without a unit behind it the notation is an ordinary number: the limit is 1000, and 2000 is
    // high.
    row("a bound in exponent notation, above", "2000", "<1.0E3", "high");
    // "Grey zone" is as equivocal as "Equivocal".
    row("grey zone against a dash", "Grey zone", "-", "positive");
    row("gray zone against a dash", "Gray zone", "-", "positive");
    row("grey zone in capitals against an en dash", "GREY ZONE", "\u2013", "positive");
    row("grey-zone without reference", "Grey-zone", none, "positive");
    row("grey zone named normal", "Grey zone", "Negative/Grey zone", "");
    // The negation covers the term as a whole, though the word "in" stands between them.
    row("no grey zone against a dash", "Not in grey zone", "-", "");
    // A zone's name may follow its range or bound, with or without a colon, after its unit.
    const QString named_after = QStringLiteral("4.0 - 5.6 % Normal\n5.7 - 6.4 % Prediabetes\n\u2265 6.5 % Diabetes");
    // The zones are on lines of their own, each name belonging to the range before it. Tied to the
    // range after it, Normal would move to 5.7 - 6.4 and 5.6 would be low.
    row("a name after the range, at the top of the normal zone", "5.6", named_after, "");
    row("a name after the range, at the foot of the next zone", "5.7", named_after, "high");
    row("a name after the range, below the normal zone", "3.9", named_after, "low");
    const QString reactive_cut = QStringLiteral("< 1.00 : Non Reactive\n>= 1.00 : Reactive");
    // The names here come after a colon. Non Reactive marks the side below 1.00 as normal, so 0.99
    // passes and 1.00 is high.
    row("below a cut named after it", "0.99", reactive_cut, "");
    row("at a cut named after it", "1.00", reactive_cut, "high");
    const QString unit_then_name = QStringLiteral("< 20 U/mL : Negative\n>= 20 U/mL : Positive");
    row("a unit and a name after the bound, below the cut", "19", unit_then_name, "");
    row("a unit and a name after the bound, at the cut", "20", unit_then_name, "high");
    // A general label opens the text and the zones are named behind their bounds. The 0.9 of the
    // middle zone is above the normal one, so 1.0 is high.
    const QString index = QStringLiteral("Index: <0.9 Negative, 0.9-1.1 Equivocal, >1.1 Positive");
    row("an index below its negative cut", "0.8", index, "");
    row("an index in the equivocal zone named after it", "1.0", index, "high");
    row("an index in the positive zone named after it", "2.5", index, "high");
    const QString bmi = QStringLiteral("<18.5 Underweight, 18.5-24.9 Normal, 25-29.9 Overweight, >=30 Obese");
    // The normal zone is the second of four here, so flags go both ways: 17 is below 18.5 and low,
    // 25 is above 24.9 and high.
    row("below the normal zone named after it", "17", bmi, "low");
    row("at the foot of the normal zone named after it", "18.5", bmi, "");
    row("at the top of the normal zone named after it", "24.9", bmi, "");
    row("in the overweight zone named after it", "25", bmi, "high");
    row("in the obese zone named after it", "31", bmi, "high");
    const QString desirable_after = QStringLiteral("< 200 Desirable, 200 - 239 Borderline High, >= 240 High");
    row("below a desirable bound named after it", "199", desirable_after, "");
    // The desirable bound is strict, so 200 falls into the borderline zone above it.
    row("at the foot of a borderline zone named after it", "200", desirable_after, "high");
    const QString grey_after = QStringLiteral("<0.90 Non Reactive; 0.90-1.00 Grey zone; >1.00 Reactive");
    row("below a non-reactive bound named after it", "0.89", grey_after, "");
    row("in a grey zone named after it", "0.95", grey_after, "high");
    const QString risks_after = QStringLiteral("Less than 40 : High risk, 40 - 60 : Average, More than 60 : Low risk");
    row("in an average zone named after it", "45", risks_after, "");
    // High risk is the low end of this list, so a value above the average zone is in the low-risk
    // one and passes.
    row("above an average zone, in the low-risk zone named after it", "65", risks_after, "");
    row("in a high-risk zone named after it", "39", risks_after, "low");
    const QString vitamin_d_after = QStringLiteral(
        "30 - 100 ng/mL Sufficient; 20 - 29 ng/mL Insufficient; < 20 ng/mL Deficient; > 100 ng/mL Toxic");
    // The sufficient zone is listed first but lies in the middle: 29 is below it and low, 101 is
    // above it and high, while 30 and 100 are inside.
    row("an insufficient value named after its range", "29", vitamin_d_after, "low");
    row("at the foot of a sufficient range named after it", "30", vitamin_d_after, "");
    row("at the top of a sufficient range named after it", "100", vitamin_d_after, "");
    row("a toxic value named after its bound", "101", vitamin_d_after, "high");
    // Fasting says how the sample was taken. It does not make the range a zone of its own kind, so
    // 110 is compared with 100.
    row("a word after the range that names no zone", "110", "70-100 mg/dL Fasting", "high");
    // A comparison in words after a bound and its unit ("6.5% or higher", "30 ng/mL or above").
    const QString words_after_units =
        QStringLiteral("Below 5.7% : Normal; 5.7 - 6.4% : Prediabetes; 6.5% or higher : Diabetes");
    row("below a normal bound in words", "5.6", words_after_units, "");
    row("in the zone between bounds in words", "6.1", words_after_units, "high");
    // The per cent sign stands between the bound and its words. The zone starts at 6.5 and lies
    // above the normal one, so 7.0 is high.
    row("above a bound in words after a per cent sign", "7.0", words_after_units, "high");
    const QString desirable_or_above =
        QStringLiteral("Desirable: 30 ng/mL or above; Insufficient: 20-29 ng/mL; Deficient: below 20 ng/mL");
    row("at a desirable bound with its unit and words", "30", desirable_or_above, "");
    // "Or above" belongs to the 30 although the unit stands between them. The 29 is below the
    // desirable zone and low.
    row("below a desirable bound with its unit and words", "29", desirable_or_above, "low");
    row("at a bound with its unit or more", "20", "20 ng/mL or more", "");
    row("below a bound with its unit or more", "19", "20 ng/mL or more", "low");
    row("below a bound with a per cent sign and above", "6.0", "6.5 % and above", "low");
    // With "or less" the bound is an upper one, so 5.6 is above 5.5 and high.
    row("above a bound with a per cent sign or less", "5.6", "5.5% or less", "high");
    // Zones named for intoxication, excess or adverse effects lie above the normal one.
    const QString adverse =
        QStringLiteral("Deficiency <25 nmol/L; Insufficiency 25-50; Adequate 50-125; Potential adverse effects >125");
    // The zone of adverse effects starts strictly above 125, so 125 is still adequate and 126 is
    // high.
    row("at the top of an adequate zone", "125", adverse, "");
    row("in a zone of adverse effects", "126", adverse, "high");
    row("below an adequate zone", "40", adverse, "low");
    const QString intoxication = QStringLiteral(
        "Severe deficiency: <10; Deficiency: 10-19; Insufficiency: 20-29; Sufficiency: 30-100; Intoxication: >150");
    row("in a sufficiency zone", "100", intoxication, "");
    row("in an intoxication zone", "160", intoxication, "high");
    row("in an excess zone", "126", "Adequate: 50-125 nmol/L; Excess: >125", "high");
    // A result not given yet, or not at all, is no finding against any reference.
    const QStringList worded_normals{"Negative",
                                     "Nil",
                                     "Normal",
                                     "Sterile",
                                     "No Growth",
                                     "Not Isolated",
                                     "Not Detected",
                                     "Non Reactive",
                                     "Not Seen",
                                     "Clear",
                                     "Normal Oropharyngeal Flora",
                                     "No Enteric Pathogens Isolated"};
    // These texts speak of a report to come, a rejected sample or a test not done, in different
    // cases and spellings. Against a worded normal they must give no verdict, not even negative.
    const QStringList not_given{"Pending",
                                "Awaited",
                                "Result awaited",
                                "To follow",
                                "Report to follow",
                                "Under incubation",
                                "Culture in progress",
                                "Incubation in progress; final report to follow",
                                "See below",
                                "Refer to comment",
                                "Not done",
                                "Sample rejected",
                                "Cancelled",
                                "N/A",
                                "PENDING",
                                "pending.",
                                "Result: Awaited",
                                "Results awaited...",
                                "Report will follow",
                                "Final report to follow after 48 hours",
                                "Culture report to follow (48-72 hrs)",
                                "UNDER INCUBATION",
                                "Culture & sensitivity in progress",
                                "Refer to comments",
                                "See remarks",
                                "Test not performed",
                                "Specimen rejected - haemolysed",
                                "Insufficient sample",
                                "QNS",
                                "Canceled",
                                "n/a",
                                "NA",
                                "Final report after 48 hrs",
                                "Report to be followed",
                                "Repeat sample requested",
                                "Sent to referral lab"};
    for (qsizetype i = 0; i < not_given.size(); ++i) {
        // Each text meets two of the twelve references, five places apart and counted round the
        // list. Not done, at index 10, is paired with Normal Oropharyngeal Flora and, as 15 wraps
        // to 3, with Sterile.
        for (const qsizetype at : {i, i + 5}) {
            const QString& normal = worded_normals.at(at % worded_normals.size());
            // The printable copies only make up the row's name. The values under test go into the
            // table as they are, so characters lost in a console encoding do not affect them.
            QTest::addRow("%s against %s", qPrintable(not_given.at(i)), qPrintable(normal))
                << QVariant(not_given.at(i)) << QVariant(normal) << QString();
        }
    }
    // The text is one of the listed choices and not the normal one. That it reports no work done
    // still outweighs the rule that flags other choices.
    row("not given against a pick list", "Not done", "Normal - Normal, Abnormal, Not done", "");
    // The 48 counts hours. Taken as the result it would be high against 11.0.
    row("not given, with hours, against a numeric range", "Report to follow in 48 hours", "4.0 - 11.0", "");
    row("not given against a positive word", "Pending", "Compatible", "");
    // A finding beside words of a later report is still one.
    row("a finding before a report to follow", "Growth of E. coli; sensitivity to follow", "No Growth", "positive");
    row("a finding before a report in words of time", "Growth of E. coli; sensitivity to follow in two days",
        "No Growth", "positive");
    // A pending word at the start must not end the reading, as an organism is named after it.
    row("a pending word before a finding", "Pending; Klebsiella isolated so far", "No Growth", "positive");
    // Alone the word is a finding that denies the normal. Insufficient sample, in the list above,
    // speaks of the material and gives nothing.
    row("a word for the patient's state is a finding", "Insufficient", "Sufficient", "positive");
    row("no growth is still negative", "No growth", "No Growth", "negative");
    row("not detected is still negative", "Not detected", "Not Detected", "negative");
    row("a finding with a result awaited is one", "Turbid; culture awaited", "Clear", "positive");
    // A text about the sample or the work states no finding, its words in any order, with any
    // time unit, in any case and spacing.
    const QStringList about_the_work{"Results awaited from referral lab",
                                     "Awaiting report from outside lab",
                                     "Will be reported separately",
                                     "Report to follow in 3 weeks",
                                     "Report to follow in 3 wks.",
                                     "Report to follow in three weeks",
                                     "Report to follow in 3 weeks time",
                                     "Report in two weeks’ time",
                                     "Report to follow in two days",
                                     "Report after one week",
                                     "Final report in a few days",
                                     "Final report after 6 weeks",
                                     "Final report within 2 months",
                                     "Culture under incubation, report after 72 hrs",
                                     "To be repeated",
                                     "Repeat awaited",
                                     "Awaited repeat",
                                     "Repeat after 2 weeks",
                                     "Haemolysed sample",
                                     "Sample haemolysed",
                                     "Hemolysed",
                                     "HEMOLYZED SAMPLE",
                                     "Grossly haemolysed sample - kindly repeat",
                                     "Lipaemic sample",
                                     "Lipemic",
                                     "Icteric sample",
                                     "Sample clotted",
                                     "Clotted sample, repeat requested",
                                     "Sample haemolysed, repeat requested",
                                     "Repeat requested, sample haemolysed",
                                     "Sample quantity insufficient",
                                     "Insufficient quantity of sample",
                                     "Q.N.S.",
                                     "Sent to outside lab; report awaited",
                                     "Referred to reference laboratory",
                                     "Report awaited from reference lab (5-7 days)",
                                     "Sample rejected due to haemolysis",
                                     "Not done - sample insufficient",
                                     "Test cancelled by the doctor",
                                     "In progress",
                                     "Please see comments below",
                                     "See comment",
                                     "PENDING CONFIRMATION",
                                     "  awaiting   RESULTS  ",
                                     "Results awaited\u2026",
                                     "Report to follow \u2013 sample sent to referral lab"};
    // Six references are enough to cover the kinds of worded normal: by negation, by absence and
    // by the plain word.
    const QStringList hiv_and_more{"Non Reactive", "Negative", "No Growth", "Nil", "Normal", "Not Detected"};
    for (qsizetype i = 0; i < about_the_work.size(); ++i) {
        // The step of three, half of the list, gives each text two different references. The first
        // text meets Non Reactive and Nil.
        for (const qsizetype at : {i, i + 3}) {
            const QString& normal = hiv_and_more.at(at % hiv_and_more.size());
            QTest::addRow("%s against %s", qPrintable(about_the_work.at(i)), qPrintable(normal))
                << QVariant(about_the_work.at(i)) << QVariant(normal) << QString();
        }
    }
    row("a test sent away against a numeric range", "Sent to reference lab", "4.0 - 11.0", "");
    row("a fresh sample asked for", "Fresh sample requested", "Nil", "");
    row("a report sent soon", "Report will be sent soon", "Negative", "");
    // The sentence has no word of result, sample or report in it, and it still counts as one about
    // the work.
    row("being processed", "Being processed", "No Growth", "");
    // Odd spellings of the same texts.
    row("full-width digits in a time", "Report to follow in \uFF13 weeks", "Nil", "");
    // A hyphen in place of the blank must not make one unknown word of two known ones.
    row("a hyphen between the words", "Repeat-awaited", "Non Reactive", "");
    row("punctuation all round", "(Sample: haemolysed!) / repeat?", "Non Reactive", "");
    row("curly quotes and a dash", "\u2018Haemolysed\u2019 \u2014 repeat", "Negative", "");
    row("a long run of words about the work",
        QString(QStringLiteral("sample haemolysed, repeat requested in 2 days; ")).repeated(3000), "Non Reactive", "");
    // Thousands of words about the work must not hide the organism that stands at the very end.
    row("a long run of such words before a finding",
        QString(QStringLiteral("awaited ")).repeated(3000) + QStringLiteral("E. coli"), "No Growth", "positive");
    // A finding beside such words is still one, as is a time that is the result itself.
    row("reactive beside a lab it goes to", "Reactive; sent to reference lab for confirmation", "Non Reactive",
        "positive");
    row("an organism beside a sensitivity awaited", "Klebsiella pneumoniae isolated, sensitivity awaited", "No Growth",
        "positive");
    // The count with its field is a finding of its own, and the culture still awaited does not
    // take it back.
    row("a count beside a culture awaited", "Pus cells 10-12/HPF, culture awaited", "Nil", "positive");
    row("positive beside a repeat advised", "Positive, repeat advised", "Negative", "positive");
    row("a trace beside a haemolysed sample", "Trace, sample haemolysed", "Nil", "positive");
    // Hemolysed alone speaks of the sample. Together with trace it describes something found, and
    // the result is positive.
    row("a haemolysed trace of blood", "Hemolysed trace", "Nil", "positive");
    // The word repeat and a time would look like a plan, but the range is in minutes: 12 is the
    // result and lies above 7.
    row("a repeated time above its range", "Repeat: 12 min", "2 - 7 min", "high");
    row("a time above its range", "12 min", "2 - 7 min", "high");
    row("an organism named beside a sensitivity to follow", "E. coli, sensitivity to follow", "No Growth", "positive");
    row("a follow-up advised is a plan, no finding", "Follow up advised", "Negative", "");
    // The advice to repeat and its two weeks leave the stated verdict as it is.
    row("negative beside a repeat advised", "Negative, repeat after 2 weeks", "Negative", "negative");
    // Other words that say normal.
    row("within normal limits", "Within normal limits", "Normal", "negative");
    // Against Nil the phrase gives an empty text, while Within normal limits against Normal gives
    // negative.
    row("within the reference range against nil", "Within the reference range", "Nil", "");
    row("WNL", "WNL", "Normal", "");
    row("wnl in lower case against negative", "wnl", "Negative", "");
    row("NAD", "NAD", "Normal", "");
    // Stops between the letters are ignored, as they are for N.R. further up.
    row("N.A.D. with stops", "N.A.D.", "Normal", "");
    row("no abnormality detected against normal", "No abnormality detected", "Normal", "negative");
    // The word abnormal is there, but nothing in front of it denies it. Alone, a few rows down, it
    // is positive.
    row("nothing abnormal detected", "Nothing abnormal detected", "Normal", "negative");
    row("unremarkable", "Unremarkable", "Normal", "");
    row("UNREMARKABLE against nil", "UNREMARKABLE.", "Nil", "");
    row("abnormal is still a finding against normal", "Abnormal", "Normal", "positive");
    // Another cell form or colour than the normal one is a finding.
    const QString normocytic = QStringLiteral("Normocytic Normochromic");
    row("microcytic hypochromic against normocytic", "Microcytic Hypochromic", normocytic, "positive");
    row("macrocytic against normocytic", "Macrocytic", normocytic, "positive");
    row("a dimorphic picture against normocytic", "Dimorphic picture", normocytic, "positive");
    row("normocytic hypochromic against normocytic", "normocytic hypochromic", normocytic, "positive");
    // The normal forms are all named, yet a further finding follows "with", and one finding is
    // enough.
    row("anisocytosis beside the normal forms", "Normocytic normochromic with anisocytosis", normocytic, "positive");
    row("the normal forms", "Normocytic Normochromic", normocytic, "");
    // The reference names a set of forms, so their order in the result does not matter.
    row("the normal forms the other way round", "Normochromic normocytic", normocytic, "");
    row("the normal forms with blanks and a stop", "  NORMOCYTIC   normochromic. ", normocytic, "");
    // The nouns name the same forms as the adjectives in the reference.
    row("the normal forms as nouns", "Normocytosis, normochromia", normocytic, "");
    row("red against pale yellow", "Red", "Pale Yellow", "positive");
    row("reddish against pale yellow", "Reddish", "Pale Yellow", "positive");
    row("dark brown against pale yellow", "Dark brown", "Pale Yellow", "positive");
    row("red against straw", "RED", "Straw", "positive");
    row("dark brown against straw", "Dark Brown", "Straw", "positive");
    row("reddish brown against pale yellow", "Reddish-brown", "Pale Yellow", "positive");
    row("red and turbid against pale yellow", "Red, turbid", "Pale Yellow", "positive");
    // Straw, amber, dark yellow and colourless pass against pale yellow in these rows, while red,
    // reddish and dark brown do not.
    row("pale yellow against straw", "Pale yellow", "Straw", "");
    row("straw against pale yellow", "Straw coloured", "Pale Yellow", "");
    row("dark yellow against pale yellow", "Dark Yellow", "Pale Yellow", "");
    row("amber against pale yellow", "Amber", "Pale Yellow", "");
    row("colourless against pale yellow", "Colourless", "Pale Yellow", "");
    // Turbid says nothing about the colour, and the reference says nothing about clarity, so there
    // is no contradiction to flag.
    row("a look without a colour against pale yellow", "Turbid", "Pale Yellow", "");
    row("black against brown", "Black", "Brown", "positive");
    row("tarry black against brown", "Tarry black", "Brown", "positive");
    row("clay coloured against brown", "Clay coloured", "Brown", "positive");
    // A shade of the normal colour passes, as does yellowish brown. Black and clay are other
    // colours and are flagged.
    row("dark brown against brown", "Dark brown", "Brown", "");
    row("yellowish brown against brown", "Yellowish brown", "Brown", "");
    row("green against yellow", "Green", "Yellow", "positive");
    row("greenish against yellow", "Greenish", "Yellow", "positive");
    row("yellow against yellow", "yellow", "Yellow", "");
    // Yellowish is flagged against greyish white, while plain white passes in the next row.
    row("yellow against greyish white", "Yellowish", "Greyish White", "positive");
    row("white against greyish white", "White", "Greyish White", "");
    row("a colour against a range of yellows", "Red", "Pale yellow to amber", "positive");
    row("amber within a range of yellows", "Amber", "Pale yellow to amber", "");
    // Full-width points and dashes are the plain ones, as full-width digits and signs are.
    const QString full_width = QStringLiteral("\uFF11\uFF13\uFF0E\uFF15\uFF0D\uFF11\uFF17\uFF0E\uFF15");
    // The reference is 13.5-17.5 with its digits, points and dash in full-width form. If the
    // points were lost, 13.4 could not be placed just below it.
    row("below a full-width range", "13.4", full_width, "low");
    row("at the foot of a full-width range", "13.5", full_width, "");
    row("at the top of a full-width range", "17.5", full_width, "");
    row("above a full-width range", "17.6", full_width, "high");
    row("a full-width range with blanks and a unit, above", "17.6",
        "\uFF11\uFF13\uFF0E\uFF15 \uFF0D \uFF11\uFF17\uFF0E\uFF15 g/dL", "high");
    row("a full-width result above", "\uFF11\uFF17\uFF0E\uFF16", "13.5-17.5", "high");
    row("a full-width result inside", "\uFF11\uFF15\uFF0E\uFF10", "13.5-17.5", "");
    // Sign, digits and point are all full-width. The bound is strict, so 5.0 is high and 4.9
    // passes.
    row("a full-width bound, at it", "5.0", "\uFF1C\uFF15\uFF0E\uFF10", "high");
    row("a full-width bound, below it", "4.9", "\uFF1C\uFF15\uFF0E\uFF10", "");
    row("a full-width negative bound, below", "-2.5", "\uFF0D\uFF12 - +2", "low");
    // A range printed in two units reads the result in its own unit; one without a unit is read
    // against the first.
    const QString calcium_two_units = QStringLiteral("2.15-2.55 mmol/L (8.6-10.2 mg/dL)");
    // The unit selects the range in brackets, where 9.0 lies between 8.6 and 10.2. Against the
    // first range it would be high.
    row("in the second unit, inside", "9.0 mg/dL", calcium_two_units, "");
    row("in the second unit, at its foot", "8.6 mg/dL", calcium_two_units, "");
    row("in the second unit, at its top", "10.2 mg/dL", calcium_two_units, "");
    row("in the second unit, below", "8.5 mg/dL", calcium_two_units, "low");
    row("in the second unit, above", "10.3 mg/dL", calcium_two_units, "high");
    // The unit is matched without regard to case and without a blank before it.
    row("in the second unit without a blank, inside", "9.0mg/dl", calcium_two_units, "");
    row("in the first unit, inside", "2.40 mmol/L", calcium_two_units, "");
    row("in the first unit, above", "2.60 mmol/L", calcium_two_units, "high");
    row("without a unit, against the first", "2.40", calcium_two_units, "");
    row("without a unit, above the first", "9.0", calcium_two_units, "high");
    // A unit that neither range names falls back to the first one, so 9.0 is compared with 2.55
    // and is high.
    row("in a unit the range does not name", "9.0 g/L", calcium_two_units, "high");
    const QString neutrophils = QStringLiteral("40-75 % (2.0-7.0 x10^9/L)");
    // The power of ten is part of the unit that selects the range: 8.1 is above 7.0. Against the
    // percentages it would be low.
    row("a count in the second unit, above", "8.1 x10^9/L", neutrophils, "high");
    row("a count in the second unit, inside", "5.0 x10^9/L", neutrophils, "");
    row("a count in the second unit, below", "1.9 x10^9/L", neutrophils, "low");
    row("a count in the second unit with a blank and a sign", "7.0 \u00D7 10\u2079/L", neutrophils, "");
    row("a count in the second unit with a sign, above", "7.1 \u00D710\u2079/L", neutrophils, "high");
    row("a share in the first unit, above", "80 %", neutrophils, "high");
    row("a share in the first unit, inside", "55%", neutrophils, "");
    row("a share without a unit", "55", neutrophils, "");
    // The value is compared in its own unit: 130 is below 135. Against 17.5 it would be high.
    row("a second unit in square brackets, below", "130 g/L", "13.5-17.5 g/dL [135-175 g/L]", "low");
    row("a second unit in square brackets, inside", "140 g/L", "13.5-17.5 g/dL [135-175 g/L]", "");
    // Single bounds come in pairs of units too: 210 is above 200, and 190 in the next row passes
    // although it is far above 5.2.
    row("a bound in two units, above", "210 mg/dL", "< 5.2 mmol/L (< 200 mg/dL)", "high");
    row("a bound in two units, below it", "190 mg/dL", "< 5.2 mmol/L (< 200 mg/dL)", "");
    // "Euthyroid" names the normal zone; the zones named for a thyroid disease lie on its sides.
    const QString tsh = QStringLiteral("Euthyroid: 0.4-4.0; Subclinical hypothyroid: 4.0-10; Hypothyroid: >10");
    row("at the foot of the euthyroid zone", "0.4", tsh, "");
    row("below the euthyroid zone", "0.3", tsh, "low");
    // The value 4.0 is the top of one zone and the foot of the next. The normal zone wins, so the
    // first flagged value here is 4.1.
    row("at the top of the euthyroid zone", "4.0", tsh, "");
    row("just above the euthyroid zone", "4.1", tsh, "high");
    row("in the subclinical hypothyroid zone", "6", tsh, "high");
    row("in the hypothyroid zone", "15", tsh, "high");
    const QString thyroid_sides =
        QStringLiteral("Hyperthyroid: <0.4; Euthyroid: 0.4-4.0; Hypothyroid: >4.0 \u00B5IU/mL");
    // The answer tells where the value lies, not what the zone is called: this zone is below the
    // normal one, so the flag is low.
    row("in the hyperthyroid zone", "0.2", thyroid_sides, "low");
    row("in the euthyroid zone between both", "2.5", thyroid_sides, "");
    row("in the hypothyroid zone beside the hyperthyroid one", "5.5", thyroid_sides, "high");
    row("a euthyroid name after its range, above it", "6", "0.4 - 4.0 Euthyroid; > 10 Hypothyroid", "high");
    // The first range has no name. Beside a zone named for a disease it is the normal one, and 15
    // is above it.
    row("hypothyroid zones without a euthyroid one", "15", "0.4-4.0; Hypothyroid: >10", "high");
    row("hyperthyroidism beside an unnamed zone", "0.1", "Hyperthyroidism: <0.3; 0.3-4.5", "low");
    // Between a low-risk and a high-risk zone, an average or moderate risk is not abnormal.
    const QString hdl_risks = QStringLiteral("Low risk: >60; Average risk: 40-60; High risk: <40");
    row("in the average-risk zone", "45", hdl_risks, "");
    // The average zone includes 40, and the high-risk bound is strict, so the first value below
    // it, such as 39, is low.
    row("at the foot of the average-risk zone", "40", hdl_risks, "");
    row("at the top of the average-risk zone", "60", hdl_risks, "");
    row("below the average-risk zone", "39", hdl_risks, "low");
    row("in the low-risk zone beside an average risk", "65", hdl_risks, "");
    const QString crp = QStringLiteral("Low risk <1.0 mg/L; Average risk 1.0-3.0 mg/L; High risk >3.0 mg/L");
    row("an average cardiac risk", "2.0", crp, "");
    // In this list the risk grows upwards, so the high-risk side is the top and 3.1 is flagged as
    // high.
    row("above an average cardiac risk", "3.1", crp, "high");
    row("a low cardiac risk", "0.5", crp, "");
    const QString ldl = QStringLiteral("Low risk: <100; Moderate risk: 100-129; High risk: >=130");
    row("in the moderate-risk zone", "110", ldl, "");
    row("at the foot of the high-risk zone beside a moderate one", "130", ldl, "high");
    row("a moderate risk named after its range", "45", "> 60 : Low risk, 40 - 60 : Moderate risk, < 40 : High risk",
        "");
    // With a zone called Normal and none called low risk, the moderate band is a departure from
    // normal, and 2.0 is high.
    row("a moderate risk beside no low-risk zone stays a risk", "2.0",
        "Normal: <1.0; Moderate risk: 1.0-3.0; High risk: >3.0", "high");
}

void ResultClassificationTest::classifies_result_against_reference()
{
    QFETCH(QVariant, result);
    QFETCH(QVariant, reference);
    QFETCH(QString, expected);
    // A null and an empty QString compare equal, so an empty expected text covers either answer.
    QCOMPARE(PageRenderer::_check_abnormal(result, reference), expected);
}

// Against a normal named in words, a result is flagged for a finding it states now, never for
// words it is not known by; "negative" and no answer both print no flag.
void ResultClassificationTest::reads_what_a_worded_result_states_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("reference");
    // This table asks only whether the answer is positive. Low, high, negative and an empty text
    // all count as not flagged.
    QTest::addColumn<bool>("flagged");
    const auto row = [](const char* result, const char* reference, bool flagged) {
        QTest::addRow("%s against %s", result, reference)
            << QString::fromUtf8(result) << QString::fromUtf8(reference) << flagged;
    };
    const QString parasite = QStringLiteral("Malarial parasite not seen");
    // mp points into this byte array, so the array has to stay alive while the rows are added. A
    // pointer taken from a temporary would dangle.
    const QByteArray parasite_text = parasite.toUtf8();
    const char* mp = parasite_text.constData();
    // Words of the sample, the work, a plan or the patient's treatment state no finding.
    row("Sample spilt in transit", "Negative", false);
    // The text states neither the normal nor a finding. A rule that flags whatever differs from
    // the normal would be wrong here.
    row("Analyser under maintenance", "Non Reactive", false);
    row("Result on hold \u2013 call the lab", "No growth", false);
    // The 3 counts days of treatment and must not be read as a count of something found.
    row("Patient on antibiotics since 3 days", "No growth", false);
    row("Kindly correlate clinically", "Negative", false);
    row("Machine breakdown, will inform", "Nil", false);
    row("On ATT since 2 months", "Not seen", false);
    // Against a worded normal a number can mean a finding, as 180 mg/dL does below, so dates here
    // and clock times in the next row have to be told apart from counts.
    row("Discussed with Dr. Rao on 12/03/2026", "Non Reactive", false);
    row("Collected at 07:45, received 09:10", "Not detected", false);
    row("Patient advised to come fasting", "Nil", false);
    row("Follow up after treatment", "Absent", false);
    // A normal followed by such an aside stays normal.
    row("Negative; repeat after 6 months", "Negative", false);
    // The condition at the end belongs to the plan for a repeat. It does not weaken the verdict
    // before it.
    row("Non reactive. Repeat after 3 months if exposure continues", "Non Reactive", false);
    row("Negative - kindly send a fresh sample for confirmation", "Negative", false);
    row("No growth, sample to be repeated", "No growth", false);
    // The normal in any words or order, a negation bound to what it denies wherever it stands.
    row("Malaria parasite: not seen", mp, false);
    row("MP not seen", mp, false);
    row("No malarial parasite seen", mp, false);
    // Neither and nor spread one negation over both names, although no "not" stands before "seen".
    row("Neither cysts nor ova seen", "Not seen", false);
    // The negation comes last and covers the whole list before it. Bound to the nearest name
    // alone, it would leave the ova as found.
    row("Ova and cysts not seen", "Nil", false);
    row("Cysts, ova: absent", "Nil", false);
    // Here the negation comes first and has to reach across commas and "or" to the last name.
    row("No ova, cysts or trophozoites seen", "Not seen", false);
    row("Microfilariae not seen", "Not seen", false);
    row("Acid fast bacilli not seen", "No AFB seen", false);
    // The digits belong to the names of the two types. As counts they would turn a normal result
    // into a finding.
    row("HIV-1 and HIV-2 antibodies non-reactive", "Non Reactive", false);
    row("Water clear", "Clear", false);
    row("Crystal clear", "Clear, Colourless", false);
    row("Firm, well formed", "Formed", false);
    row("Well-formed", "Formed", false);
    row("Normochromic, normocytic", "Normocytic normochromic", false);
    row("RBCs are normocytic and normochromic", "Normocytic normochromic", false);
    row("NAD", "Nil", false);
    row("Nothing abnormal detected", "Negative", false);
    row("Yellow, clear", "Pale yellow, clear", false);
    row("Adequate on smear", "Adequate", false);
    // Amounts are weighed against the one the reference allows: Occasional passes where Few is
    // normal, while Many against Few is flagged below.
    row("Occasional", "Few", false);
    // Organisms named under a negation are not found ones. Shigella sonnei without it is flagged
    // against the same reference.
    row("No growth of Salmonella or Shigella", "No enteric pathogens isolated", false);
    // The clause marked as now decides, and the earlier one counts for nothing. The next row has
    // the same in other words and order.
    row("Earlier reactive, now non-reactive", "Non Reactive", false);
    row("Reactive before treatment; non reactive now", "Non Reactive", false);
    // A finding by its presence, a grade, an amount or an undecided reading.
    row("Occult blood positive", "Negative", true);
    row("Reducing substances present", "Absent", true);
    row("Fat globules seen", "Nil", true);
    row("Trace", "Negative", true);
    row("Mild", "Nil", true);
    row("Few", "Nil", true);
    row("Many", "Few", true);
    // The count is a finding because Nil allows none. The bracketed 0-1 after the word Nil,
    // further down, stays unflagged.
    row("2-3 /hpf", "Nil", true);
    row("8-10 /HPF", "Nil", true);
    row("180 mg/dL", "Nil", true);
    row("10^5 CFU/mL", "No growth", true);
    row("Equivocal", "Negative", true);
    row("Borderline", "Non Reactive", true);
    row("Indeterminate", "Not detected", true);
    row("Grey zone", "Negative", true);
    // An organism, parasite, crystal, cast or cell named as found, by name or by its shape.
    row("Schizonts of P. vivax", mp, true);
    row("Ring forms of Plasmodium falciparum seen", "Not seen", true);
    // The name alone, with no word such as seen or positive, is enough for a finding.
    row("P. falciparum", "Negative", true);
    row("Shigella sonnei", "No enteric pathogens isolated", true);
    row("Salmonella typhi", "No growth", true);
    row("Klebsiella spp.", "No growth", true);
    row("Budding yeast cells", "Nil", true);
    row("Pseudohyphae", "Nil", true);
    // The positive belongs to the stain and is not the verdict. What flags the row is the named
    // shape of an organism.
    row("Gram positive cocci in clusters", "No organisms seen", true);
    row("Cysts of Giardia lamblia", "Not seen", true);
    row("Ova of Ascaris lumbricoides", "Not seen", true);
    row("Trichomonas vaginalis", "Not seen", true);
    row("Hookworm ova", "Nil", true);
    row("Calcium oxalate crystals", "Nil", true);
    row("Uric acid crystals", "Absent", true);
    row("Hyaline casts", "Nil", true);
    row("Granular casts 1-2/lpf", "Nil", true);
    row("Clue cells", "Absent", true);
    // A cell form named on its own is a finding against the normal forms, without any word for
    // another size or colour.
    row("Helmet cells", "Normocytic normochromic", true);
    row("Target cells and schistocytes", "Normocytic normochromic", true);
    // The negation covers the hyphae only and does not reach back to the yeast cells before the
    // comma.
    row("Yeast cells, no hyphae", "Nil", true);
    // The normal denied, by a word or a prefix.
    row("Not negative", "Negative", true);
    row("No longer negative", "Negative", true);
    // Two denials meet: what is no longer non-reactive is reactive, so the row is flagged.
    row("No longer non-reactive", "Non Reactive", true);
    row("Not within normal limits", "Normal", true);
    // The denial may be a prefix inside the word. Adequate is contained in it, but must not be
    // matched there.
    row("Inadequate", "Adequate", true);
    row("Immotile", "Motile", true);
    // The normal word appears as a noun, weakened by the word before it. Actively motile in the
    // next row passes.
    row("Sluggish motility", "Motile", true);
    row("Actively motile", "Motile", false);
    // Well formed alone passes further up; here the "not" reaches over "well" to the normal word.
    row("Not well formed", "Formed", true);
    // What it states now decides, and one finding is enough.
    row("Earlier non-reactive, now reactive", "Non Reactive", true);
    // Two kinds with two verdicts: the non-reactive one does not cancel the reactive one. The next
    // row has them in the other order.
    row("HIV-1 reactive, HIV-2 non-reactive", "Non Reactive", true);
    row("Non-reactive for HIV-2; reactive for HIV-1", "Non Reactive", true);
    row("Previously negative, positive on repeat", "Negative", true);
    row("Malaria parasite not seen; P. vivax rings seen on repeat smear", mp, true);
    // An aside about another time, a clause in the past tense or dated beside one of now.
    row("Now reactive (earlier non-reactive)", "Non Reactive", true);
    // The brackets hold the verdict of the past, marked by "was". It must not outweigh the one
    // before them.
    row("Reactive now (was non-reactive)", "Non Reactive", true);
    row("Positive now (negative earlier)", "Negative", true);
    row("Negative now (earlier positive)", "Negative", false);
    row("Non-reactive (previously reactive)", "Non Reactive", false);
    // The date marks the second clause as past because the first says now. In the next row the
    // clauses are swapped with the same answer.
    row("Non-reactive now; reactive on 12/01", "Non Reactive", false);
    row("Reactive on 12/01, non-reactive now", "Non Reactive", false);
    // The rule works both ways: the dated negative is past and the positive one of now is flagged.
    row("Negative on 12/01; positive now", "Negative", true);
    row("Was positive, now negative", "Negative", false);
    row("Negative (was positive)", "Negative", false);
    row("Reactive (was non-reactive)", "Non Reactive", true);
    // The second clause carries no mark of another time, so it still holds beside the one that
    // says now.
    row("HIV-1 non-reactive now, HIV-2 reactive", "Non Reactive", true);
    // The past tense alone does not make a finding old. No clause of now stands against it, so the
    // organism still counts.
    row("E. coli was isolated, sensitivity to follow", "No growth", true);
    // Another colour, clarity, consistency, plenty or cell form than the normal's.
    row("Cloudy", "Clear", true);
    row("Opalescent", "Clear", true);
    row("Frothy", "Clear", true);
    row("Slightly hazy with deposits", "Clear", true);
    row("Watery", "Formed", true);
    row("Semi-formed", "Formed", true);
    row("Loose, mucoid", "Formed", true);
    // A word of consistency is a finding even against Nil, which names no consistency at all.
    row("Watery", "Nil", true);
    // Beside Adequate a smaller amount is the finding, while against Nil it is any amount.
    row("Moderate", "Adequate", true);
    row("Sparse", "Adequate", true);
    row("Markedly reduced", "Adequate", true);
    row("Greenish", "Pale yellow", true);
    row("Cola coloured", "Pale yellow", true);
    // One of the two normals being denied would be enough; here both the colour and the clarity
    // differ.
    row("Red, turbid", "Pale yellow, clear", true);
    row("Microcytic hypochromic", "Normocytic normochromic", true);
    row("Anisopoikilocytosis", "Normocytic normochromic", true);
    // More of the same kinds, as reports write them.
    row("Contaminated sample, please repeat", "No growth", false);
    row("Invalid run, repeat test", "Negative", false);
    row("Test not required", "Nil", false);
    row("Nil (0-1)", "Nil", false);
    // Growth is reported, but only of the normal flora, so the amount in front does not flag it.
    row("Scanty growth of commensals", "No growth", false);
    row("Positive earlier, now negative", "Negative", false);
    row("Negative for malignancy", "Negative for malignancy", false);
    row("MTB not detected", "Not detected", false);
    row("MRSA", "No growth", true);
    row("Cryptococcus neoformans seen on India ink", "Not seen", true);
    row("Charcot-Leyden crystals", "Nil", true);
    // A suspicion is neither a clear positive nor the normal negative, and it is flagged.
    row("Suspicious for malignancy", "Negative for malignancy", true);
    row("Hypersegmented neutrophils", "Normal", true);
    row("Platelet clumps seen", "Adequate", true);
    row("Xanthochromic", "Clear, Colourless", true);
    row("Blood stained", "Clear", true);
    row("Faint line seen", "Negative", true);
    row("Weakly reactive", "Non Reactive", true);
    row("Occasional RBCs", "Nil", true);
    row("Mixed growth of 3 or more organisms", "No growth", true);
    // Kinds told apart by number and the dilution a verdict was read at count nothing.
    row("HIV 1 & 2 antibodies: non reactive", "Non Reactive", false);
    row("Anti-HIV 1 and 2: Non Reactive", "Non Reactive", false);
    // The digits are passed over for a reactive result as well, which is flagged for its verdict.
    row("HIV 1 & 2 antibodies: reactive", "Non Reactive", true);
    // The 1:8 tells at which dilution the verdict was read. Only a titre standing alone, as in the
    // last row of this table, is a finding by itself.
    row("Non reactive at 1:8", "Non Reactive", false);
    row("Negative in 1:20 dilution", "Negative", false);
    row("Non reactive in neat and 1:8 dilution", "Non Reactive", false);
    row("Non reactive (tested neat and at 1:8)", "Non Reactive", false);
    row("Reactive in neat and 1:8 dilution", "Non Reactive", true);
    // The verdict at the dilution is a clause of its own and outweighs the Negative before it.
    row("Negative, reactive at 1:4", "Negative", true);
    row("1:160", "Negative", true);
}

void ResultClassificationTest::reads_what_a_worded_result_states()
{
    QFETCH(QString, result);
    QFETCH(QString, reference);
    QFETCH(bool, flagged);
    const QString status = PageRenderer::_check_abnormal(result, reference);
    // The message prints the answer that came back, so a failing row shows whether it was empty,
    // negative, low or high.
    QVERIFY2((status == QLatin1String("positive")) == flagged, qPrintable(status));
}

// A power of ten after each bound is the unit of both; a result's own power is applied, a bare
// result read in the range's power; times and dates in a text are never a result.
void ResultClassificationTest::reads_powers_of_ten_whole_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* name, const char* result, const char* reference, const char* expected) {
        QTest::newRow(name) << QString::fromUtf8(result) << QString::fromUtf8(reference) << QString::fromUtf8(expected);
    };
    // Both bounds carry the same power, but only the second has the volume behind it. The pair
    // still reads as 4.0 to 11.0 in one unit.
    const char* both = "4.0 x10^9 - 11.0 x10^9/L";
    // A bare 6.8 is taken in the range's power and compared with 4.0 and 11.0 directly.
    row("a bare count inside powers after both bounds", "6.8", both, "");
    row("a bare count above powers after both bounds", "11.6", both, "high");
    row("a bare count below powers after both bounds", "3.9", both, "low");
    row("a count in the same power inside", "6.8 x10^9/L", both, "");
    row("a count in the same power above", "12 x10^9/L", both, "high");
    row("blanks around the powers, above", "11.6 x 10^9/L", "4.0 x 10^9 - 11.0 x 10^9/L", "high");
    row("blanks around the powers, inside", "4.0", "4.0 x 10^9 - 11.0 x 10^9/L", "");
    row("superscript powers after both bounds, below", "3.5 \u00D710\u2079/L",
        "4.0 \u00D710\u2079 \u2013 11.0 \u00D710\u2079/L", "low");
    row("powers joined by to, above", "11.5", "4.0 x10^9 to 11.0 x10^9/L", "high");
    const char* platelets = "150 - 410 x10^3/\u00B5L";
    // Brought to the range's power, 3.2 x10^5 is 320 x10^3, which lies between 150 and 410.
    // Comparing 3.2 itself would give low.
    row("a count in a higher power, inside", "3.2 x10^5/\u00B5L", platelets, "");
    row("a count in a higher power, below", "1.2 x10^5/\u00B5L", platelets, "low");
    // 4.5 x10^5 is 450 x10^3, above 410. The row after it holds 3.2 x10^4, which is 32 x10^3 and
    // low.
    row("a count in a higher power, above", "4.5 x10^5/\u00B5L", platelets, "high");
    row("a count in a power one up, below", "3.2 x10^4/\u00B5L", platelets, "low");
    row("a superscript power", "3.2 \u00D710\u2075/\u00B5L", platelets, "");
    row("a capital X and blanks", "3.2 X 10^5/\u00B5L", platelets, "");
    row("a star for the caret", "3.2 x 10*5/\u00B5L", platelets, "");
    row("an exponent", "3.2E5/\u00B5L", platelets, "");
    // A higher power goes with a smaller number: 0.25 x10^6 is 250 x10^3 and lies inside.
    row("a count in lakhs of a power six", "0.25 x10^6/\u00B5L", platelets, "");
    // Here only the result has a power. It is multiplied out to 250000 and compared with a range
    // written in full.
    row("a count in the power of a range written in units", "250 x10^3/\u00B5L", "150000 - 410000 /\u00B5L", "");
    row("a count in a power above a range in units", "450 x10^3/\u00B5L", "150000 - 410000 /\u00B5L", "high");
    row("an E9 count against powers after both bounds", "5.0 E9/L", both, "");
    row("a bare count read in the range's power", "300", platelets, "");
    // A count per litre against a range per microlitre is read in the range's volume.
    const char* per_microlitre = "4.0 - 11.0 x10^3/\u00B5L";
    // A litre holds 10^6 microlitres, so 6.8 x10^9 per litre is 6.8 x10^3 per microlitre and
    // inside. Without the volume it would be a million times the range's unit.
    row("a count per litre inside a range per microlitre", "6.8 x10^9/L", per_microlitre, "");
    row("a count per litre above a range per microlitre", "12.5 x10^9/L", per_microlitre, "high");
    row("a count per litre below a range per microlitre", "2.1 \u00D710\u2079/L", per_microlitre, "low");
    row("a count per microlitre inside a range per litre", "6.8 x10^3/\u00B5L", "4.0 - 11.0 x10^9/L", "");
    // A cubic millimetre is a microlitre, so 4.8 x10^6 in it is 4.8 x10^12 in a litre, between 4.5
    // and 5.5.
    row("a count per cubic millimetre inside a range per litre", "4.8 x10^6/mm3", "4.5 - 5.5 x10^12/L", "");
    // Times, dates and durations in a text are never its result.
    row("times of collection and receipt", "Collected at 07:45, received 09:10", "70-110 mg/dL", "");
    // The time is written with a point and looks like a decimal number. As a value, 9.30 would be
    // low against 70.
    row("a time with am", "Sample drawn 9.30 am", "70-110 mg/dL", "");
    row("a date", "Received on 12/03/2026", "70-110 mg/dL", "");
    row("a date in words", "Collected 3rd Jan 2026", "70-110 mg/dL", "");
    // The 2 counts hours and is left out, which leaves no result and so no flag.
    row("hours after a meal", "Collected 2 hours after meal", "70-140 mg/dL", "");
    row("a result with a time beside it, above", "180 mg/dL (collected 10:30 am)", "70-140 mg/dL", "high");
    // The duration comes first and the value after the colon: 160 is compared with 140, and the 2
    // is passed over.
    row("a result after a duration, above", "At 2 hours: 160 mg/dL", "70-140 mg/dL", "high");
    row("a result after a duration, inside", "After 2 hrs 120", "70-140 mg/dL", "");
    // The value marked as earlier would be high. Only the 95 of now is read, and it is inside.
    row("an earlier value beside the one of now, inside", "Earlier 180, now 95", "70-110 mg/dL", "");
    row("an earlier value beside the one of now, above", "Previously 95; now 180 mg/dL", "70-110 mg/dL", "high");
    // The order is turned round: the value of now stands first and is low, while the 95 in
    // brackets would have passed.
    row("a value of now before an aside about earlier, below", "60 mg/dL now (earlier 95)", "70-110 mg/dL", "low");
    row("a duration of fasting", "Fasting 12 hours", "70-110 mg/dL", "");
    row("a duration of incubation", "Incubated 48 hrs", "70-110", "");
    // The same duration as two rows up, but now a value follows it, and 145 is above 110.
    row("a result after a duration of fasting, above", "Fasting 12 hours: 145 mg/dL", "70-110 mg/dL", "high");
    row("a result before a duration of fasting, inside", "95 mg/dL (fasting 10 hrs)", "70-110 mg/dL", "");
    // Against a range measured in time, a duration is the result.
    row("a time in minutes and seconds, inside", "3 min 30 sec", "2 - 7 min", "");
    // The range is in minutes, so the rule that passes over durations must not apply: 9 is above
    // 7.
    row("a time in minutes, above", "9 min", "2 - 7 min", "high");
    row("a time behind its name, below", "Bleeding time 1 min", "2-7 min", "low");
    row("a time in seconds, above", "16 seconds", "11 - 14 sec", "high");
}

void ResultClassificationTest::reads_powers_of_ten_whole()
{
    QFETCH(QString, result);
    QFETCH(QString, reference);
    QFETCH(QString, expected);
    QCOMPARE(PageRenderer::_check_abnormal(result, reference), expected);
}

void ResultClassificationTest::reads_the_patients_own_zone_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("reference");
    // A column of this type works because the type is declared to the meta-type system at the top,
    // which QFETCH needs as well.
    QTest::addColumn<RangePatient>("patient");
    QTest::addColumn<QString>("expected");
    using Sex = RangePatient::Sex;
    // An age is a span, not a point: 42 completed years means anything from 42 up to 43, and the
    // two ends are given in years.
    const auto aged = [](Sex sex, double from, double to) { return RangePatient{sex, AgeSpan{from, to}}; };
    // Days become a fraction of a year, again as a span of one unit: 120 days runs from 120 /
    // 365.25 to 121 / 365.25, about 0.329 to 0.331 years.
    const auto days = [&](Sex sex, double count) { return aged(sex, count / 365.25, (count + 1) / 365.25); };
    const RangePatient man = aged(Sex::Male, 42, 43);
    const RangePatient woman = aged(Sex::Female, 42, 43);
    // A patient as the type's defaults make it. The rows that use it expect a flag only for values
    // outside both sex zones.
    const RangePatient unknown;
    const QString sexes = QStringLiteral("Male: 13.5 - 17.5, Female: 12.0 - 15.5");
    const auto row = [](const char* name, const char* result, const QString& reference, const RangePatient& patient,
                        const char* expected) {
        QTest::newRow(name) << QString::fromUtf8(result) << reference << patient << QString::fromUtf8(expected);
    };
    row("man below his zone", "13.0", sexes, man, "low");
    // The value 14.0 is inside the male zone. The rows with 13.0 tell the zones apart: it is low
    // for a man and passes for a woman.
    row("man in his zone", "14.0", sexes, man, "");
    row("woman in her zone", "13.0", sexes, woman, "");
    row("woman above her zone", "16.0", sexes, woman, "high");
    row("woman below her zone", "11.9", sexes, woman, "low");
    row("sex unknown: outside every zone only", "13.0", sexes, unknown, "");
    // Below 12.0 the value is below both zones, so it is low whoever the patient is.
    row("sex unknown: below every zone", "11.0", sexes, unknown, "low");
    row("sex unknown but aged", "13.0", sexes, aged(Sex::Unknown, 42, 43), "");
    row("short labels", "13.0", QStringLiteral("M: 13.5-17.5; F: 12.0-15.5"), man, "low");
    row("men and women", "16.0", QStringLiteral("Men: 13-17, Women: 12-15"), woman, "high");
    row("labels after the ranges", "12.5", QStringLiteral("13-17 (Men), 12-15 (Women)"), man, "low");
    const QString ages = QStringLiteral("Newborn: 14 - 24, Child: 11 - 16, Adult: 12 - 17");
    row("newborn in the newborn zone", "15", ages, days(Sex::Female, 12), "");
    // The 13 would fit the child and the adult zone. For twelve days of age only the newborn zone
    // counts, and there it is below 14.
    row("newborn below the newborn zone", "13", ages, days(Sex::Female, 12), "low");
    row("child above the child zone", "16.5", ages, aged(Sex::Male, 5, 6), "high");
    row("child in the child zone", "11.5", ages, aged(Sex::Male, 5, 6), "");
    row("adult below the adult zone", "11.5", ages, man, "low");
    // Knowing the sex does not help with zones by age. The 11.5 fits the child zone, so nothing is
    // flagged.
    row("age unknown: inside a zone", "11.5", ages, RangePatient{Sex::Male, std::nullopt}, "");
    const QString bands = QStringLiteral("1-12 years: 5.0 - 15.0; 13-60 years: 7.0 - 20.0");
    // At 12 completed years the patient is still in the band that ends at 12, so 16 is above its
    // 15. From 13 on the next band applies and 16 passes.
    row("in the first age band", "16", bands, aged(Sex::Female, 12, 13), "high");
    row("in the second age band", "16", bands, aged(Sex::Female, 13, 14), "");
    row("between the bands", "16", bands, aged(Sex::Female, 0, 1), "");
    const QString months = QStringLiteral("0-6 months: 9.5 - 14.0, Child (1-12 years): 11.0 - 13.5");
    // An age of 120 days is about four months and falls in the first band, where 10 is above 9.5.
    row("an infant's months", "10", months, days(Sex::Male, 120), "");
    row("an age band in parentheses", "10", months, aged(Sex::Male, 3, 4), "low");
    // No completed year may be any month of the first one. The value fits the infants' band and is
    // not flagged.
    row("a stored age of no months", "10", months, aged(Sex::Male, 0, 1), "");
    const QString closer = QStringLiteral("Male: 13.5 - 17.5, Female: 12.0 - 15.5, Child: 11.0 - 13.0");
    // The boy fits both Male and Child. The child's zone decides, where 13.2 is above 13.0; the
    // male zone would have called it low.
    row("a child's own zone before the sex's", "13.2", closer, aged(Sex::Male, 8, 9), "high");
    row("an adult's sex zone", "13.2", closer, man, "low");
    // The man fits both zones. The one naming age and sex is closer, and 13.2 is below its 13.5,
    // though it would pass as an adult.
    row("adult male before adult", "13.2", QStringLiteral("Adult: 12 - 17, Adult Male: 13.5 - 17.5"), man, "low");
    row("from an age on", "13", QStringLiteral("< 60 years: 12 - 16, 60 years and above: 13.5 - 17"),
        aged(Sex::Male, 70, 71), "low");
    // At 59 completed years he is under 60 for the whole span, so the first zone applies and 13
    // passes.
    row("up to an age", "13", QStringLiteral("< 60 years: 12 - 16, 60 years and above: 13.5 - 17"),
        aged(Sex::Male, 59, 60), "");
    row("an unlabelled range for everyone", "13", QStringLiteral("13.5 - 17.5"), woman, "low");
    // Sex labels without a colon, zones apart at ",", ";", "/", "|" or a line break, each with
    // or without its unit.
    const QString worded_sexes = QStringLiteral("Male 0.7-1.3, Female 0.6-1.1 mg/dL");
    row("a man in his zone without a colon", "1.2", worded_sexes, man, "");
    // The same 1.2 passes for the man in the row above. The name of the sex has to end one zone
    // and open the next without a colon.
    row("a woman above her zone without a colon", "1.2", worded_sexes, woman, "high");
    row("a man above his zone without a colon", "1.4", worded_sexes, man, "high");
    row("a man below his zone without a colon", "0.65", worded_sexes, man, "low");
    row("a woman below her zone without a colon", "0.5", worded_sexes, woman, "low");
    row("letters apart at a slash", "1.2", QStringLiteral("M 0.7-1.3 / F 0.6-1.1"), woman, "high");
    row("letters apart at a slash, the man", "1.2", QStringLiteral("M 0.7-1.3 / F 0.6-1.1"), man, "");
    // The slash has two jobs here, inside the unit and between the zones. Only the latter may
    // split the text.
    row("units apart at a slash", "1.2", QStringLiteral("Male 0.7-1.3 mg/dL / Female 0.6-1.1 mg/dL"), woman, "high");
    row("men and women apart at a semicolon", "1.2", QStringLiteral("Men 0.7-1.3; Women 0.6-1.1"), woman, "high");
    row("letters in parentheses apart at a bar", "0.65", QStringLiteral("(M) 0.7-1.3 | (F) 0.6-1.1"), man, "low");
    row("letters in parentheses, the woman", "0.65", QStringLiteral("(M) 0.7-1.3 | (F) 0.6-1.1"), woman, "");
    row("short labels on lines", "1.2", QStringLiteral("M: 0.7-1.3 mg/dL\nF: 0.6-1.1 mg/dL"), woman, "high");
    row("a comma without a blank", "1.2", QStringLiteral("Male 0.7 - 1.3,Female 0.6 - 1.1"), woman, "high");
    row("ranges in brackets after the sexes", "15.5", QStringLiteral("Male (13-17), Female (12-15)"), woman, "high");
    row("ranges in brackets after the sexes, the man", "12.5", QStringLiteral("Male [13-17]; Female [12-15]"), man,
        "low");
    // The comparison sign follows the sex directly. The woman's bound is 1.1, so 1.2 is high,
    // while the man's 1.3 lets it pass.
    row("bounds without a colon", "1.2", QStringLiteral("Male < 1.3, Female < 1.1"), woman, "high");
    row("bounds without a colon, the man", "1.2", QStringLiteral("Male < 1.3, Female < 1.1"), man, "");
    // With nothing between the zones, the second label alone marks where the first range ends.
    row("no break between the sexes", "0.65", QStringLiteral("Male 0.7-1.3 Female 0.6-1.1"), woman, "");
    row("no break between the sexes, the man", "0.65", QStringLiteral("Male 0.7-1.3 mg/dL F 0.6-1.1 mg/dL"), man,
        "low");
    // The letter after the colon narrows the child's zone to boys. The 4 is below 5 and low,
    // though it would pass as an adult's value.
    row("a sex after an age label", "4", QStringLiteral("Child (1-12 years): M 5-10, Adult: 3-6"),
        aged(Sex::Male, 5, 6), "low");
    // The child's entry has three numbers joined by dashes and forms no range, while the two
    // others can be read.
    const QString unreadable = QStringLiteral("Male 0.7-1.3, Female 0.6-1.1, Child: 0.3-0.7-0.9");
    // The zones that can be read both start above 0.5, so the value is low in spite of the third
    // one.
    row("an unreadable zone passed over", "0.5", unreadable, unknown, "low");
    row("an unreadable zone beside the patient's", "1.4", unreadable, man, "high");
    // An age band's ends may carry their own units; "m" after an age is months, never male.
    const QString infancy = QStringLiteral("1 month-1 year: 10.0 - 13.0, 1-5 years: 11.0 - 14.0");
    // At 120 days the infant is between one month and one year, and 10.5 is inside 10.0 - 13.0.
    row("an infant in the band of months to a year", "10.5", infancy, days(Sex::Female, 120), "");
    row("an infant below the band of months to a year", "9.5", infancy, days(Sex::Female, 120), "low");
    // 548 days is one and a half years, past the first band. In the second one 10.5 is below 11.0.
    row("past the band of months to a year", "10.5", infancy, days(Sex::Female, 548), "low");
    row("short units", "10.5", QStringLiteral("1 mo - 1 yr: 10.0 - 13.0; 1-5 yrs: 11.0 - 14.0"), days(Sex::Male, 120),
        "");
    row("ends joined by to", "10.5", QStringLiteral("1 month to 1 year: 10.0 - 13.0; 1 year to 5 years: 11 - 14"),
        days(Sex::Male, 548), "low");
    row("short units, past the band", "10.5", QStringLiteral("1 mo - 1 yr: 10.0 - 13.0; 1-5 yrs: 11.0 - 14.0"),
        days(Sex::Male, 548), "low");
    row("letters for units, en dash", "10.5", QStringLiteral("1 m \u2013 1 y: 10.0 - 13.0, 1 y \u2013 5 y: 11 - 14"),
        days(Sex::Female, 120), "");
    row("letters for units, past the band", "10.5",
        QStringLiteral("1 m \u2013 1 y: 10.0 - 13.0, 1 y \u2013 5 y: 11 - 14"), days(Sex::Female, 548), "low");
    row("days to weeks", "15", QStringLiteral("0 d - 2 wk: 14 - 24, 2 wk - 6 mo: 10 - 14"), days(Sex::Female, 10), "");
    // Two weeks are 14 days, so at 30 days the second band applies and 15 is above its 14. In the
    // row above, at 10 days, the same value passes.
    row("weeks to months", "15", QStringLiteral("0 d - 2 wk: 14 - 24, 2 wk - 6 mo: 10 - 14"), days(Sex::Female, 30),
        "high");
    const QString month_letters = QStringLiteral("0-6 m: 9.5 - 14.0, Male: 13.5 - 17.5, Female: 12.0 - 15.5");
    row("a girl of months in the band of m", "10", month_letters, days(Sex::Female, 120), "");
    // If the m of the months were read as male, 13 would fit 9.5 - 14.0. The man's zone starts at
    // 13.5, so it is low.
    row("a man is no band of months", "13", month_letters, man, "low");
    // A comparison in words before an age stays a label.
    const QString under_five = QStringLiteral("Under 5 years: 10 - 20, 5 years and above: 12 - 18");
    row("a child under five", "11", under_five, aged(Sex::Male, 3, 4), "");
    // "Under 5 years" speaks of the age and is no bound on the value. For the man the zone from
    // five years on applies, and 11 is below 12.
    row("an adult above five", "11", under_five, man, "low");
    // A range only for the other sex says nothing about the patient.
    const QString women_only = QStringLiteral("Female 0.6-1.1");
    row("a man against a woman's range", "1.2", women_only, man, "");
    // The value is below the range, yet that range is not for him, so no flag is given in either
    // direction.
    row("a man below a woman's range", "0.2", women_only, man, "");
    row("a woman against her own range", "1.2", women_only, woman, "high");
    // Both zones are for men, the second by its letter with a note in brackets. Nothing is left to
    // compare the woman's value with.
    row("a woman against men's zones", "1.4", QStringLiteral("Male: 0.7-1.3; M (elderly) 0.6-1.2"), woman, "");
    // Sex labels with "=" before their range.
    const QString equals = QStringLiteral("Male= 0.7-1.3, Female= 0.6-1.1");
    row("a man in his zone after an equals sign", "1.2", equals, man, "");
    row("a woman above her zone after an equals sign", "1.2", equals, woman, "high");
    // Zones for a group the patient is not in never apply, whether or not another zone names them.
    row("a man beside a women's zone", "12.5", QStringLiteral("Women: 12-15, 13-17"), man, "low");
    // The range without a label is for all patients and starts at 0.6. The women's zone, where
    // 0.55 would pass, does not rescue the value.
    row("a man below a range for everyone beside a women's zone", "0.55", QStringLiteral("0.6-1.2; Female: 0.5-1.0"),
        man, "low");
    row("a man against women's and children's zones", "17", QStringLiteral("Female: 12-15, Child: 11-16"), man, "");
    // Boys and girls are children. The grown woman is in neither group, so her sex alone does not
    // put her in the girls' zone.
    row("a woman against boys' and girls' zones", "17", QStringLiteral("Boys: 12-16, Girls: 11-15"), woman, "");
    row("a girl in her own zone", "15.5", QStringLiteral("Boys: 12-16, Girls: 11-15"), aged(Sex::Female, 8, 9), "high");
    const QString elderly = QStringLiteral("Adult: 12 - 17, Elderly: 11 - 16");
    // A man of 70 is an adult too, but the zone for the elderly is the closer one: 11.5 passes
    // there and would be low as an adult's value.
    row("an elderly man in his zone", "11.5", elderly, aged(Sex::Male, 70, 71), "");
    row("an elderly man above his zone", "16.5", elderly, aged(Sex::Male, 70, 71), "high");
    row("a younger man not elderly", "11.5", elderly, man, "low");
    const QString adolescent = QStringLiteral("Child: 10 - 14, Adolescent: 12 - 16, Adult: 13 - 17");
    // At 15 the adolescent zone applies, where 16.5 is above 16. The adult zone would let the
    // value pass.
    row("an adolescent above the adolescent zone", "16.5", adolescent, aged(Sex::Male, 15, 16), "high");
    row("an adolescent in the adolescent zone", "12.5", adolescent, aged(Sex::Male, 15, 16), "");
    row("an adult of the same list", "12.5", adolescent, man, "low");
    const QString menopause =
        QStringLiteral("Male: 1.5 - 12.4, Premenopausal: 3.5 - 12.5, Postmenopausal: 25.8 - 134.8");
    // At 60 she is read against the zone past menopause, where 14 is below 25.8. At 42 the same
    // value is above 12.5 and high.
    row("a woman past menopause below her zone", "14", menopause, aged(Sex::Female, 60, 61), "low");
    row("a woman before menopause above her zone", "14", menopause, woman, "high");
    row("a man never read against the women's zones", "14", menopause, man, "high");
    // Both zones are for women, although neither says so in plain words, and so they give no
    // verdict on a man.
    row("a man not in the women's zones", "20",
        QStringLiteral("Premenopausal: 3.5 - 12.5, Postmenopausal: 25.8 - 134.8"), man, "");
    const QString pregnancy = QStringLiteral(
        "Non-pregnant: 0.4 - 4.0; Pregnancy 1st trimester: 0.1 - 2.5; 2nd trimester: 0.2 - 3.0; 3rd trimester: 0.3 - "
        "3.0");
    // The value fits the first and third trimester. As she is not known to be pregnant, the other
    // zone applies, and 0.3 is below 0.4.
    row("a woman not known pregnant below the zone for her", "0.3", pregnancy, woman, "low");
    row("a woman not known pregnant inside the zone for her", "3.5", pregnancy, woman, "");
    row("a man below the zone for him", "0.3", pregnancy, man, "low");
    row("a man against a pregnancy zone alone", "20", QStringLiteral("Pregnancy: 11 - 14"), man, "");
    const QString cord = QStringLiteral("Cord blood: 13.5 - 20.5, Adult: 12 - 17");
    row("a newborn at birth against cord blood", "13", cord, days(Sex::Female, 0), "low");
    // Ten days is past birth, and the only other zone is for adults. Cord blood is nearer, and 13
    // is below its 13.5.
    row("a newborn of days nearest cord blood", "13", cord, days(Sex::Female, 10), "low");
    row("an adult not read against cord blood", "13", cord, woman, "");
    const QString neonates = QStringLiteral("Premature: 10 - 15, Neonate: 14 - 24, Infant: 9.5 - 13, Adult: 12 - 17");
    // The value is above 14 and passes for a neonate. Against the infants' zone it would be high,
    // and Premature is not assumed.
    row("a neonate in the neonate's zone", "14.5", neonates, days(Sex::Male, 9), "");
    row("a neonate below the neonate's zone", "13.5", neonates, days(Sex::Male, 9), "low");
    row("an infant above the infant's zone", "14", neonates, days(Sex::Male, 120), "high");
    row("an adult beside premature zones", "11", neonates, man, "low");
    // Between labelled age bands the nearest band applies.
    const QString gap = QStringLiteral("1-5 years: 10 - 14; 12-18 years: 12 - 16");
    // An age of 7 is in neither band and nearer to the one ending at 5, so 15 is above 14. At 10
    // the band from 12 on is nearer, where 15 passes.
    row("between age bands, nearer the first, above it", "15", gap, aged(Sex::Male, 7, 8), "high");
    row("between age bands, nearer the second, below it", "11", gap, aged(Sex::Male, 10, 11), "low");
    row("between age bands, nearer the second, inside it", "15", gap, aged(Sex::Male, 10, 11), "");
    const QString units_by_sex = QStringLiteral("Male: 13.5 g/dL - 17.5 g/dL, Female: 12.0 g/dL - 15.5 g/dL");
    row("a woman below her zone with units after both bounds", "11.9", units_by_sex, woman, "low");
    // The units after both bounds hold letters that could look like labels. The man's zone still
    // starts at 13.5, so 13.0 is low.
    row("a man below his zone with units after both bounds", "13.0", units_by_sex, man, "low");
    row("a woman in her zone with units after both bounds", "13.0", units_by_sex, woman, "");
    const QString pregnant = QStringLiteral("Pregnant women: 11 - 14; Women (non-pregnant): 12 - 15; Men: 13 - 17");
    // The negated word in brackets marks the zone that applies to her: 11.5 is below 12, though it
    // would pass in pregnancy.
    row("a woman against the zone for women not pregnant", "11.5", pregnant, woman, "low");
    row("a man of the same range", "12.5", pregnant, man, "low");
    // At 18 completed years she is an adult from the first day of that age, and 12.5 is below 13.
    row("adults of eighteen and over", "12.5", QStringLiteral("Children: 11 - 13; Adults (18 years and over): 13 - 17"),
        aged(Sex::Female, 18, 19), "low");
    row("post-menopausal women in words", "20", QStringLiteral("Post-menopausal women: 25 - 135; Men: 1.5 - 12.4"),
        aged(Sex::Female, 63, 64), "low");
    row("sex unknown against a pregnancy zone", "15", QStringLiteral("Adult: 12 - 17, Pregnancy: 11 - 14"), unknown,
        "");
    // An age after "Age" without its unit is counted in years.
    const QString psa = QStringLiteral("Age 40-49: <2.5; Age 50-59: <3.5; Age 60-69: <4.5; Age >70: <6.5");
    row("a man in his fifties below his bound", "3.0", psa, aged(Sex::Male, 55, 56), "");
    // The ages in the labels are not bounds for the value. At 55 his bound is 3.5, and it is
    // strict, so 3.5 is high.
    row("a man in his fifties at his bound", "3.5", psa, aged(Sex::Male, 55, 56), "high");
    row("a man in his forties above his bound", "3.0", psa, aged(Sex::Male, 45, 46), "high");
    // Two signs stand in one zone: >70 belongs to the age and <6.5 to the value, and so 6.0
    // passes.
    row("a man past seventy below his bound", "6.0", psa, aged(Sex::Male, 72, 73), "");
    row("a man past seventy above his bound", "7.0", psa, aged(Sex::Male, 72, 73), "high");
    const QString esr = QStringLiteral("Age < 50 : 0 - 15 mm/hr; Age > 50 : 0 - 20 mm/hr");
    // The sign after Age compares years. At 42 the zone is 0 - 15 and 18 is high, while past 50
    // the zone up to 20 lets it pass.
    row("below an age without its unit, above the zone", "18", esr, man, "high");
    row("above an age without its unit, inside the zone", "18", esr, aged(Sex::Male, 60, 61), "");
    const QString onwards = QStringLiteral("Age 0-1: 2.0-6.0; Age 2-12: 1.0-4.0; Age 13+: 0.5-2.0");
    // The plus behind 13 means from that age on. At 42 the range is 0.5-2.0 and 3.0 is high; for a
    // girl of 5 it passes.
    row("from an age without its unit on", "3.0", onwards, woman, "high");
    row("in a band of ages without their unit", "3.0", onwards, aged(Sex::Female, 5, 6), "");
    const QString adult_age = QStringLiteral("Adult (age 18+): 1.0-3.0; Child: 2.0-5.0");
    // The age in brackets goes with the label Adult. The 18 is not a bound, and 3.5 is compared
    // with 3.0.
    row("an adult by an age in brackets", "3.5", adult_age, woman, "high");
    row("a child beside an age in brackets", "3.5", adult_age, aged(Sex::Female, 8, 9), "");
    // A label joined to its range by an en or an em dash reads as one joined by "-".
    const QString dashed_sexes = QStringLiteral("Men \u2013 40\u201354%\nWomen \u2013 36\u201348%");
    // The dash after the label is not a minus. A range from -40 to 54 would let the 39 pass, which
    // has to be low.
    row("a man below his zone after an en dash", "39", dashed_sexes, man, "low");
    row("a man at the foot of his zone after an en dash", "40", dashed_sexes, man, "");
    row("a man at the top of his zone after an en dash", "54", dashed_sexes, man, "");
    row("a man above his zone after an en dash", "55", dashed_sexes, man, "high");
    row("a woman below her zone after an en dash", "35", dashed_sexes, woman, "low");
    row("a woman above her zone after an en dash", "49", dashed_sexes, woman, "high");
    row("a woman in her zone after an en dash", "45", dashed_sexes, woman, "");
    const QString em_dashed = QStringLiteral("Men \u2014 40-54\nWomen \u2014 36-48");
    row("a woman above her zone after an em dash", "49", em_dashed, woman, "high");
    row("a man in his zone after an em dash", "49", em_dashed, man, "");
    row("an adult below the zone after an en dash", "39", QStringLiteral("Adult \u2013 40\u201354"), man, "low");
    row("an adult above the zone after an en dash", "55", QStringLiteral("Adult \u2013 40\u201354"), man, "high");
    // A zone's name may be joined in the same way as a sex, and 55 is above 54.
    row("above a normal zone after an en dash", "55", QStringLiteral("Normal \u2013 40\u201354"), woman, "high");
    row("inside a normal zone after an en dash", "54", QStringLiteral("Normal \u2013 40\u201354"), woman, "");
    row("letters and units after en dashes", "12.5",
        QStringLiteral("M \u2013 13.5\u201317.5 g/dL; F \u2013 12.0\u201315.5 g/dL"), man, "low");
    row("a bound after an em dash", "210", QStringLiteral("Desirable \u2014 <200 mg/dL"), man, "high");
    // An age in years and months lies at that point, at either end of its band.
    const QString wbc =
        QStringLiteral("3 mths - 2 yrs 6 mths: 6.0-17.0; 2 yrs 6 mths - 12 yrs: 5.0-14.5; Adult: 4.0-11.0");
    // 426 days is about fourteen months, inside the band that ends at two and a half years, so 16
    // is below its 17.0. The later band would call it high.
    row("fourteen months in the band up to two and a half years", "16", wbc, days(Sex::Male, 426), "");
    row("fourteen months above that band", "17.5", wbc, days(Sex::Male, 426), "high");
    row("fourteen months below that band", "5.5", wbc, days(Sex::Male, 426), "low");
    row("two years five months still in the first band", "16", wbc, days(Sex::Female, 880), "");
    // 914 days is just past two and a half years, 913.125 days at 365.25 to the year, so the
    // second band applies. At 880 days the first one still does.
    row("two and a half years in the second band", "16", wbc, days(Sex::Female, 914), "high");
    row("two years eight months in the second band", "14", wbc, days(Sex::Female, 973), "");
    row("ten years in the second band", "15", wbc, aged(Sex::Male, 10, 11), "high");
    const QString spelt_out =
        QStringLiteral("3 months - 2 years 6 months: 6.0-17.0; 2 years 6 months - 12 years: 5.0-14.5");
    row("months spelt out, fourteen months", "16", spelt_out, days(Sex::Male, 426), "");
    row("months spelt out, two years eight months", "16", spelt_out, days(Sex::Male, 973), "high");
    // The m means months even beside a y, and both letters together make up one end of the band.
    const QString letters = QStringLiteral("3 m \u2013 2 y 6 m: 6.0-17.0; 2 y 6 m \u2013 12 y: 5.0-14.5");
    row("letters for years and months, fourteen months", "16", letters, days(Sex::Female, 426), "");
    row("letters for years and months, two years eight months", "16", letters, days(Sex::Female, 973), "high");
    const QString written_together = QStringLiteral("2y6m - 12y: 5.0-14.5; 3m - 2y6m: 6.0-17.0");
    // The older band is listed first here, so the zone is chosen by age and not by its place in
    // the text.
    row("years and months written together, fourteen months", "16", written_together, days(Sex::Female, 426), "");
    row("years and months written together, two years eight months", "16", written_together, days(Sex::Female, 973),
        "high");
    const QString joined = QStringLiteral("1 year and 6 months - 5 years: 10 - 14; < 1 year and 6 months: 9 - 13");
    row("a year and a half joined by and, past it", "13.5", joined, days(Sex::Male, 600), "");
    // The "and" joins years to months, not two ages. At 426 days he is below one and a half years,
    // where 13.5 is above 13.
    row("a year and a half joined by and, before it", "13.5", joined, days(Sex::Male, 426), "high");
    // Newborn bands by day of life: day N is the N-th 24 hours, a patient of no days is in day 1.
    const QString by_day = QStringLiteral("Day 1: <6; Day 2: <10; Days 3-5: <12 mg/dL");
    row("a boy of no days above day 1", "11", by_day, days(Sex::Male, 0), "high");
    // The 8 is above 6 but below 10, so the row fails if the zone of day 2 is taken for a child of
    // no days.
    row("a boy of no days above day 1 alone", "8", by_day, days(Sex::Male, 0), "high");
    row("a boy of no days inside day 1", "5", by_day, days(Sex::Male, 0), "");
    // One completed day puts her in day 2, whose bound is 10. This shift by one is what makes two
    // days, further down, the start of days 3 to 5.
    row("a girl of one day above day 2", "14", by_day, days(Sex::Female, 1), "high");
    row("a girl of one day inside day 2", "8", by_day, days(Sex::Female, 1), "");
    row("two days inside days 3 to 5", "11", by_day, days(Sex::Female, 2), "");
    row("four days above days 3 to 5", "13", by_day, days(Sex::Male, 4), "high");
    row("four days inside days 3 to 5", "11.5", by_day, days(Sex::Male, 4), "");
    const QString by_day_spelt = QStringLiteral("DAY 1 : < 6 mg/dL, DAY 2 : < 10 mg/dL, Day 3 to day 5 : < 12 mg/dL");
    // Colons set apart by blanks and labels in capitals read the same, and the 7 is above the
    // bound of 6 for day 1.
    row("days in capitals, no days above day 1", "7", by_day_spelt, days(Sex::Male, 0), "high");
    row("days in capitals, one day inside day 2", "7", by_day_spelt, days(Sex::Male, 1), "");
    row("days to day, three days above", "12.5", by_day_spelt, days(Sex::Male, 3), "high");
    // Bands by hour of life: an age in days stands for its hours.
    const QString by_hour = QStringLiteral("0-24 hours: <6; 25-48 hours: <10; 49-72 hours: <13; >72 hours: <15 mg/dL");
    row("no days above the first hours", "11", by_hour, days(Sex::Male, 0), "high");
    row("no days inside the first hours", "5", by_hour, days(Sex::Male, 0), "");
    // One completed day covers the hours from 24 to 48, so the band of 25-48 hours applies and 14
    // is above 10.
    row("one day above the second day's hours", "14", by_hour, days(Sex::Male, 1), "high");
    row("one day inside the second day's hours", "5", by_hour, days(Sex::Male, 1), "");
    // Four days are 96 hours and lie past 72. The sign before the 72 belongs to the age, and 16 is
    // compared with 15.
    row("four days above the hours past 72", "16", by_hour, days(Sex::Female, 4), "high");
    row("four days inside the hours past 72", "14", by_hour, days(Sex::Female, 4), "");
    row("five days above the hours past 72", "16", by_hour, days(Sex::Male, 5), "high");
    row("five days inside the hours past 72", "14.5", by_hour, days(Sex::Male, 5), "");
    const QString by_hrs = QStringLiteral("0-24 hrs: <6; 24-48 hrs: <10");
    row("hrs, no days above the first", "7", by_hrs, days(Sex::Female, 0), "high");
    row("hrs, no days inside the first", "5", by_hrs, days(Sex::Female, 0), "");
    // Hour 24 ends the first band and starts the second. One completed day takes the second, where
    // 14 is above 10.
    row("hrs, one day above the second", "14", by_hrs, days(Sex::Female, 1), "high");
    row("hrs, one day inside the second", "5", by_hrs, days(Sex::Female, 1), "");
    row("hours in capitals with en dashes", "7", QStringLiteral("0\u201324 HRS : < 6; 24\u201348 HRS : < 10"),
        days(Sex::Female, 0), "high");
    const QString at_hours = QStringLiteral("Cord: <2.5; 24 h: <6; 48 h: <10; 72 h: <12 mg/dL");
    row("no days above cord and every hour", "11", at_hours, days(Sex::Male, 0), "high");
    // The labels name points in time and not bands. One completed day goes with 24 h, whose bound
    // is 6.
    row("one day above 24 h", "14", at_hours, days(Sex::Male, 1), "high");
    row("one day below 24 h", "5", at_hours, days(Sex::Male, 1), "");
    // Two days go with 48 h: 11 is above 10 and high. The same value passes at three days, where
    // the bound is 12.
    row("two days above 48 h", "11", at_hours, days(Sex::Male, 2), "high");
    row("two days below 48 h", "9", at_hours, days(Sex::Male, 2), "");
    row("three days above 72 h", "13", at_hours, days(Sex::Female, 3), "high");
    row("three days below 72 h", "11", at_hours, days(Sex::Female, 3), "");
    // A lone band reads as its range without its label.
    const QString lone = QStringLiteral(">72 hours: <15");
    row("a lone band above, for no days", "16", lone, days(Sex::Male, 0), "high");
    row("a lone band inside, for no days", "14", lone, days(Sex::Male, 0), "");
    row("a lone band above, in it", "16", lone, days(Sex::Male, 5), "high");
    // With no other band to choose, even an adult is read against the one that is there.
    row("a lone band above, for an adult", "16", lone, man, "high");
    row("a lone band of another sex still stays apart", "16", QStringLiteral("Female >72 hours: <15"), man, "");
    // A lone band in years keeps its meaning and is not applied to a man of 42. The answer is
    // empty although 10 is below 11.
    row("a lone band in years for another age stays apart", "10", QStringLiteral("Child (1-12 years): 11-13.5"), man,
        "");
    row("a lone cord blood band stays apart for an adult", "12", QStringLiteral("Cord blood: 13.5 - 20.5"), man, "");
    // Days of life without a colon, a dash between or not.
    row("days of life after dashes, four days above", "13", QStringLiteral("Day 1 - <6; Day 2 - <10; Day 3-5 - <12"),
        days(Sex::Male, 4), "high");
    // The dash before the sign only joins label and bound. One completed day is day 2, and 9 is
    // below 10.
    row("days of life after dashes, one day inside", "9", QStringLiteral("Day 1 - <6; Day 2 - <10; Day 3-5 - <12"),
        days(Sex::Male, 1), "");
    row("days of life without a colon, no days above", "7", QStringLiteral("Day 1 <6 mg/dL, Day 2 <10 mg/dL"),
        days(Sex::Female, 0), "high");
    row("days of life as ordinals, one day inside", "7", QStringLiteral("1st day: <6; 2nd day: <10; 3rd-5th day: <12"),
        days(Sex::Female, 1), "");
    // In "3rd-5th day" the word day stands once for both ordinals. Three completed days is day 4,
    // so 13 is above 12.
    row("days of life as ordinals, three days above", "13",
        QStringLiteral("1st day: <6; 2nd day: <10; 3rd-5th day: <12"), days(Sex::Female, 3), "high");
}

void ResultClassificationTest::reads_the_patients_own_zone()
{
    QFETCH(QString, result);
    QFETCH(QString, reference);
    QFETCH(RangePatient, patient);
    QFETCH(QString, expected);
    // The patient goes in as the third argument. The slots before this one leave it out, which is
    // why their zones are read for an unknown patient.
    QCOMPARE(PageRenderer::_check_abnormal(result, reference, patient), expected);
}

void ResultClassificationTest::reads_the_row_name_and_unit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("expected");
    // The row's name is put together from all four inputs, so a failure shows the case without a
    // label of its own.
    const auto of_row = [](const char* name, const char* unit, const char* result, const char* reference,
                           const char* expected) {
        QTest::addRow("%s%s: %s against %s", name, unit, result, reference)
            << QString::fromUtf8(name) << QString::fromUtf8(unit) << QString::fromUtf8(result)
            << QString::fromUtf8(reference) << QString::fromUtf8(expected);
    };
    // Cases about the parameter's name leave the unit empty, and those built by in_unit below
    // leave the name empty, so each table row tests one of the two inputs.
    const auto row = [&](const char* name, const char* result, const char* reference, const char* expected) {
        of_row(name, "", result, reference, expected);
    };
    const auto in_unit = [&](const char* unit, const char* result, const char* reference, const char* expected) {
        of_row("", unit, result, reference, expected);
    };
    // A blood group or Rh type is the patient's, whatever its words.
    row("Rh (D) Type", "Positive", "-", "");
    row("Rh (D) Type", "Negative", "", "");
    row("Rh Factor", "+ve", "-", "");
    row("Rh", "Positive", "", "");
    // The letter alone is the whole result. Against a dash it must not count as some unknown
    // finding.
    row("Blood Group", "B", "-", "");
    row("ABO & Rh", "Positive", "-", "");
    row("Blood Group & Rh Type", "AB Positive", "", "");
    // Even with the same word as reference the answer is empty, as the name of the row decides
    // before the words are compared.
    row("ABO Blood Group", "Positive", "Positive", "");
    row("Rhesus", "Positive", "-", "");
    row("Rhesus factor", "Positive", "", "");
    // Other rows with these words are findings.
    row("Rh Antibody Titre", "Positive", "-", "positive");
    // Blood without group or type is an ordinary test. Only the fuller names may switch the
    // verdict off.
    row("Blood", "Positive", "Nil", "positive");
    row("Occult Blood", "Positive", "-", "positive");
    row("Nitrite", "Positive", "Negative", "positive");
    // A bare value reads a range printed in two units in its row's unit.
    const char* calcium = "2.15-2.55 mmol/L (8.6-10.2 mg/dL)";
    // The 9.0 has no unit, so the row's unit selects the range in brackets, where it is inside.
    // Without that unit it is high against the first range.
    in_unit("mg/dL", "9.0", calcium, "");
    in_unit("mg/dL", "10.5", calcium, "high");
    // The row's unit is matched without regard to case or to blanks around it, and 8.0 is below
    // 8.6.
    in_unit(" MG/DL ", "8.0", calcium, "low");
    in_unit("mmol/L", "2.6", calcium, "high");
    in_unit("mmol/L", "2.40", calcium, "");
    const char* neutrophils = "40-75 % (2.0-7.0 x10^9/L)";
    in_unit("x10^9/L", "8.1", neutrophils, "high");
    in_unit("x10^9/L", "5.0", neutrophils, "");
    in_unit("x10^9/L", "1.5", neutrophils, "low");
    // Here the row writes its unit with a multiplication sign and a raised nine, the range with x
    // and a caret. They have to match as one unit.
    in_unit("\u00D7 10\u2079/L", "8.1", neutrophils, "high");
    in_unit("%", "55", neutrophils, "");
    in_unit("%", "30", neutrophils, "low");
    in_unit("%", "80", neutrophils, "high");
    // The unit written in the result holds over the row's.
    in_unit("mmol/L", "9.0 mg/dL", calcium, "");
    // Without a unit of the range the first range is read, as ever.
    in_unit("", "9.0", calcium, "high");
    in_unit("", "2.40", calcium, "");
    // The row's unit is in neither range, so the first one applies and 9.0 is high against 2.55.
    in_unit("g/L", "9.0", calcium, "high");
    // A range that prints no unit is used as it is, whatever the unit of the row.
    in_unit("mg/dL", "9.0", "8.6-10.2", "");
}

void ResultClassificationTest::reads_the_row_name_and_unit()
{
    QFETCH(QString, name);
    QFETCH(QString, unit);
    QFETCH(QString, result);
    QFETCH(QString, reference);
    QFETCH(QString, expected);
    // The braces stand for a patient about whom nothing is given, so name and unit are the only
    // additions to the plain comparison.
    QCOMPARE(PageRenderer::_check_abnormal(result, reference, {}, name, unit), expected);
}

// A zero stored as a number, whole or with decimals, gives no verdict, while the text "0" is low
// against 1-5 in the first table. The 7 shows that other numbers are compared as usual.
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
    // Names are matched with their case, so a capital letter leads to the fallback and not to a
    // dashed line.
    QTest::newRow("capitalised") << QVariant("Dashed") << Qt::SolidLine;
    // Unknown, empty and absent names all fall back to a solid line, so a bad setting still draws
    // something.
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

// These checks work on plain values only, so the main function here creates no application object.
QTEST_APPLESS_MAIN(ResultClassificationTest)
#include "test_result_classification.moc"
