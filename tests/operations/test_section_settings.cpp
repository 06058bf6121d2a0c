// The section editors' settings read from stored designs and written back: a design saved
// again keeps its text byte for byte, and the odd values older designs hold read as they did.
#include "data/json_text.h"
#include "operations/diagnostic_tests/section_settings.h"

#include <QtTest>

namespace {

// Test documents are written with single quotes.
Json doc(const char* text) { return json_loads(QString::fromUtf8(text).replace('\'', '"')); }

// Stored and rewritten designs both take their text from json_dumps, so comparing the two strings
// compares key order and value types as well.
QString text_of(const Json& value) { return json_dumps(value); }

// Settings is deduced from the reader passed in, and its type then selects the settings_json to
// write with, so one helper serves all four sections.
template <typename Settings>
QString written_again(const Json& stored, Settings (*read)(const Json&))
{
    return text_of(settings_json(read(stored)));
}

}  // namespace

class TestSectionSettings : public QObject {
    Q_OBJECT

private slots:
    void a_saved_design_is_written_back_unchanged_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("stored");
        // The flag is false because a missing one reads as true; a reader that ignored the stored
        // value would be caught.
        QTest::newRow("culture") << "culture"
                                 << text_of(doc("{'sample_type': 'Urine', 'show_colony_count': false, "
                                                "'antibiotics': ['Amikacin', 'Ciprofloxacin'], "
                                                "'sensitivity_options': ['S', 'R']}"));
        // The empty lists must be written back as empty lists and not left out, and the accented
        // letter must survive.
        QTest::newRow("culture, typed sample and no antibiotics")
            << "culture"
            << text_of(doc("{'sample_type': 'Bile \u00e9', 'show_colony_count': true, 'antibiotics': [], "
                           "'sensitivity_options': []}"));
        QTest::newRow("graded") << "graded" << text_of(doc("{'show_grade_bar': false}"));
        QTest::newRow("positive/negative")
            << "pos_neg"
            << text_of(doc("{'result_options': ['reactive'], 'show_expected': true, 'show_method': false}"));
        // An empty titre is a stored value too, so its key has to come back.
        QTest::newRow("titration")
            << "titration"
            << text_of(doc("{'antigens': ['S. Typhi O', 'S. Typhi H'], 'dilutions': ['1:20', '1:80'], "
                           "'significant_titre': ''}"));
    }
    void a_saved_design_is_written_back_unchanged()
    {
        QFETCH(QString, section);
        QFETCH(QString, stored);
        const Json config = json_loads(stored);
        // Stays empty if a row names a section not handled below, and the comparison then fails.
        QString written;
        if (section == QLatin1String("culture")) written = written_again(config, culture_settings_from);
        if (section == QLatin1String("graded")) written = written_again(config, graded_settings_from);
        if (section == QLatin1String("pos_neg")) written = written_again(config, pos_neg_settings_from);
        if (section == QLatin1String("titration")) written = written_again(config, titration_settings_from);
        QCOMPARE(written, stored);
    }

    // What older or hand-made designs hold: flags as numbers or texts, lists with other values,
    // keys missing; a missing choice is left to the editor.
    void odd_stored_values_read_as_before()
    {
        // With nothing stored the flag defaults to true and the antibiotics to an empty list,
        // while the sample type and the options stay unset.
        const CultureSettings bare = culture_settings_from(doc("{}"));
        QVERIFY(!bare.sample_type);
        QVERIFY(bare.show_colony_count);
        QVERIFY(bare.antibiotics.isEmpty());
        QVERIFY(!bare.sensitivity_options);

        // A value of the wrong type counts as unset: the number 5 is no sample type and a bare
        // text is no list of options. The flag 0 reads as false, and list entries that are not
        // text are dropped with the rest kept in order.
        const CultureSettings odd = culture_settings_from(
            doc("{'sample_type': 5, 'show_colony_count': 0, 'antibiotics': ['Amikacin', 3, null, 'Cefixime'], "
                "'sensitivity_options': 'S'}"));
        QVERIFY(!odd.sample_type);
        QVERIFY(!odd.show_colony_count);
        QCOMPARE(odd.antibiotics, QStringList({"Amikacin", "Cefixime"}));
        QVERIFY(!odd.sensitivity_options);

        // Flags go by whether the value is empty or zero, not by its wording: '' and [] and null
        // are false, while 1.5, 'no' and [0] are true. The last row is not an object, so both
        // flags take their default of true.
        const struct {
            const char* stored;
            bool expected;
            bool method;
        } flags[] = {
            {"{'show_expected': '', 'show_method': 'no'}", false, true},
            {"{'show_expected': 1.5, 'show_method': []}", true, false},
            {"{'show_expected': null, 'show_method': [0]}", false, true},
            {"[]", true, true},
        };
        for (const auto& flag : flags) {
            const PosNegSettings read = pos_neg_settings_from(doc(flag.stored));
            // Passing the stored text as the message tells which row failed.
            QVERIFY2(read.show_expected == flag.expected && read.show_method == flag.method, flag.stored);
            QVERIFY(!read.result_options);
        }

        QVERIFY(!graded_settings_from(doc("{'show_grade_bar': 0}")).show_grade_bar);
        const TitrationSettings titration = titration_settings_from(doc("{'dilutions': []}"));
        QVERIFY(titration.antigens.isEmpty());
        // A stored empty list is a choice of no dilutions and must stay distinct from a missing
        // key, which would leave the optional unset.
        QCOMPARE(titration.dilutions, std::optional<QStringList>(QStringList()));
    }
};

QTEST_MAIN(TestSectionSettings)
#include "test_section_settings.moc"
