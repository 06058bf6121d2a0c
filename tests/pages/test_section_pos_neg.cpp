/*
 * Checks a PosNegSection, whose ticked result families decide which words each row offers as its
 * expected value. Ticks and column switches go through load_config and get_config, rows through
 * add_row and get_parameters. Changing a tick rebuilds the word list of rows that already exist,
 * and many tests here check what happens to a row's current word during such a rebuild. The
 * expected word is stored as the lower bound and the method as the unit. Saved configs are
 * compared as text, so the order of keys and families matters too.
 */
#include "data/json_text.h"
#include "pages/diagnostic_tests/report_type_sections/pos_neg_row.h"
#include "pages/diagnostic_tests/report_type_sections/pos_neg_section.h"
#include "pages/parameter_row_lines.h"
#include "ui/icon_combo_box.h"
#include "ui/theme.h"
#include "ui/widgets/inputs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Returns the entries in display order, so comparisons cover the order of the words as well as
// their presence.
QStringList list_of(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// Sets every family box, ticking the listed keys and unticking the rest, so the result does not
// depend on the earlier state. A key without a box is ignored. The boxes change one after another,
// so the section may pass through intermediate combinations.
void tick(PosNegSection& section, const QStringList& keys)
{
    for (const auto& [key, box] : section.opt_checks) box->setChecked(keys.contains(key));
}

// State of a fresh section: two of the four families ticked and both optional columns shown.
const QString kNewConfig = QStringLiteral(
    R"({"result_options": ["positive_negative", "reactive_nonreactive"], "show_expected": true, "show_method": true})");

}  // namespace

class PosNegSectionTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void a_new_section_writes_the_construction_defaults()
    {
        PosNegSection section;
        QCOMPARE(json_dumps(section.get_config()), kNewConfig);
        QVERIFY(section.get_parameters().isEmpty());
    }

    void load_config_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        // An empty document and a null one both give the construction defaults. The test changes
        // the ticks and the method switch before loading, so this shows a real reset and not
        // leftover state.
        QTest::newRow("empty document gives the new-section defaults") << "{}" << kNewConfig;
        QTest::newRow("nothing at all gives the defaults") << "null" << kNewConfig;
        // The saved order is the section's own family order, whatever order the document used.
        QTest::newRow("families written in family order")
            << R"({"result_options": ["present_absent", "positive_negative"]})"
            << R"({"result_options": ["positive_negative", "present_absent"], "show_expected": true, "show_method": true})";
        // Unknown families are skipped without affecting the known ones, and the unrelated key
        // "extra" is not written back.
        QTest::newRow("unknown family dropped")
            << R"({"result_options": ["bogus", "detected_notdetected"], "extra": 1})"
            << R"({"result_options": ["detected_notdetected"], "show_expected": true, "show_method": true})";
        // An empty list is a deliberate choice of no family and stays empty; only a missing list
        // brings back the two default families.
        QTest::newRow("an empty list ticks nothing")
            << R"({"result_options": []})"
            << R"({"result_options": [], "show_expected": true, "show_method": true})";
        QTest::newRow("method column off")
            << R"({"result_options": ["positive_negative"], "show_method": false})"
            << R"({"result_options": ["positive_negative"], "show_expected": true, "show_method": false})";
        // A switch that is present but null is off, whereas a missing one is on, as show_method
        // shows in the same row.
        QTest::newRow("a null switch reads as off")
            << R"({"result_options": [], "show_expected": null})"
            << R"({"result_options": [], "show_expected": false, "show_method": true})";
    }

    void load_config()
    {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        PosNegSection section;
        // Moves away from the defaults first, so that keys missing from the document must be reset
        // by load_config.
        tick(section, {QStringLiteral("present_absent")});
        section.chk_method->setChecked(false);
        section.load_config(json_loads(stored));
        QCOMPARE(json_dumps(section.get_config()), written);
    }

    void expected_list_follows_the_ticks_data()
    {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QStringList>("list");
        // Ticked families come first, each with its negative word before its positive one,
        // followed by five common words. Two families give 4 + 5 = 9 entries.
        QTest::newRow("new section") << QStringList{"positive_negative", "reactive_nonreactive"}
                                     << QStringList{"Negative", "Positive", "Non-Reactive", "Reactive",    "Normal",
                                                    "Abnormal", "-",        "Compatible",   "Incompatible"};
        // With nothing ticked the list is built differently: "-" moves to the front, then come the
        // negative words of all four families, then the other common words.
        QTest::newRow("none") << QStringList{}
                              << QStringList{"-",      "Negative", "Non-Reactive", "Not Detected", "Absent",
                                             "Normal", "Abnormal", "Compatible",   "Incompatible"};
        QTest::newRow("present only") << QStringList{"present_absent"}
                                      << QStringList{"Absent", "Present",    "Normal",      "Abnormal",
                                                     "-",      "Compatible", "Incompatible"};
        // The keys are given in another order than the families appear in, yet the words follow
        // the family order: 8 family words plus 5 common ones make 13.
        QTest::newRow("all four") << QStringList{"present_absent", "detected_notdetected", "positive_negative",
                                                 "reactive_nonreactive"}
                                  << QStringList{"Negative", "Positive",   "Non-Reactive", "Reactive", "Not Detected",
                                                 "Detected", "Absent",     "Present",      "Normal",   "Abnormal",
                                                 "-",        "Compatible", "Incompatible"};
    }

    void expected_list_follows_the_ticks()
    {
        QFETCH(QStringList, ticked);
        QFETCH(QStringList, list);
        PosNegSection section;
        // The row is added before the ticks change, so its combo box has to be refilled. It must
        // then match the section's list exactly, without the earlier default word left over.
        PosNegRow* row = section.add_row();
        tick(section, ticked);
        QCOMPARE(section._get_dynamic_expected_options(), list);
        QCOMPARE(list_of(row->expected_combo), list);
    }

    void rows_become_parameters_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("parameters");
        // The fields are name, expected value, high, method and group, with the position added on
        // output. ELISA therefore sits in the fourth field, which is the unit.
        QTest::newRow("HIV panel") << QStringList{"HIV I|Non-Reactive||ELISA|", "HIV II|Non-Reactive||ELISA|"}
                                   << QStringList{"HIV I|Non-Reactive||ELISA||0", "HIV II|Non-Reactive||ELISA||1"};
        // Both unnamed rows are dropped, even though they have an expected value, and still use up
        // numbers 1 and 2, so C is saved as 3.
        QTest::newRow("unnamed rows keep their numbers")
            << QStringList{"A|Negative|||", "|Negative|||", "   |Positive|||", "C|Positive|||"}
            << QStringList{"A|Negative||||0", "C|Positive||||3"};
        // "O Positive" is in none of the word lists but is kept, so a stored value is not limited
        // to the offered words. The high value x and the group SEROLOGY are lost.
        QTest::newRow("trimmed, group and high dropped")
            << QStringList{"  Blood Group  |  O Positive |x| Slide |SEROLOGY"}
            << QStringList{"Blood Group|O Positive||Slide||0"};
        // What the row shows is what it saves: an empty expected value displays Negative, the
        // first word, and Negative is written out without any edit.
        QTest::newRow("a row without an expected value shows the first word")
            << QStringList{"Cross Match|||Tube|"} << QStringList{"Cross Match|Negative||Tube||0"};
        QTest::newRow("markup and quotes kept as text")
            << QStringList{"<b>HBsAg</b>|'; DROP TABLE x;--|||"} << QStringList{"<b>HBsAg</b>|'; DROP TABLE x;--||||0"};
    }

    void rows_become_parameters()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, parameters);
        PosNegSection section;
        for (const QString& line : rows) section.add_row(test_parameter_from_line(line));
        QCOMPARE(parameter_lines(section.get_parameters()), parameters);
    }

    void a_new_row_shows_the_first_word_of_the_list()
    {
        PosNegSection section;
        QCOMPARE(section.add_row()->expected_combo->currentText(), QStringLiteral("Negative"));
        // With no family ticked the list starts with "-", so rows added from now on begin with
        // that instead of Negative.
        section.load_config(json_loads(QStringLiteral(R"({"result_options": []})")));
        QCOMPARE(section.add_row()->expected_combo->currentText(), QStringLiteral("-"));
    }

    void a_stored_value_stays_in_the_row_list()
    {
        PosNegSection section;
        // The stored value is trimmed before it is looked up, so it matches the existing entry at
        // index 0 and does not add a second Negative.
        PosNegRow* padded = section.add_row(
            {.parameter_name = QStringLiteral("HBsAg"), .reference_low = QStringLiteral("  Negative ")});
        QCOMPARE(padded->expected_combo->currentText(), QStringLiteral("Negative"));
        QCOMPARE(list_of(padded->expected_combo).count(QStringLiteral("Negative")), 1);
        QCOMPARE(list_of(padded->expected_combo).indexOf(QStringLiteral("Negative")), 0);

        // The family of this word is not ticked, so the word is put in front of the row's own list
        // to stay selectable.
        PosNegRow* odd = section.add_row(
            {.parameter_name = QStringLiteral("VDRL"), .reference_low = QStringLiteral("Not Detected")});
        QCOMPARE(list_of(odd->expected_combo).first(), QStringLiteral("Not Detected"));
        // Once its family is ticked, the word moves to its regular place, index 2 after Negative
        // and Positive, and remains selected.
        tick(section, {QStringLiteral("positive_negative"), QStringLiteral("detected_notdetected")});
        QCOMPARE(list_of(odd->expected_combo).indexOf(QStringLiteral("Not Detected")), 2);
        QCOMPARE(odd->expected_combo->currentText(), QStringLiteral("Not Detected"));

        // Clearing the text and then changing the ticks brings the stored word back. Its family is
        // unticked again, so it also returns to the front of the list.
        odd->expected_combo->lineEdit()->clear();
        tick(section, {QStringLiteral("present_absent")});
        QCOMPARE(odd->expected_combo->currentText(), QStringLiteral("Not Detected"));
        QCOMPARE(list_of(odd->expected_combo).first(), QStringLiteral("Not Detected"));
    }

    // The seeded catalogue stores a worded expected normal as the upper bound alone.
    void a_worded_upper_bound_is_the_expected_normal_data()
    {
        QTest::addColumn<TestParameterRow>("stored");
        QTest::addColumn<QString>("shown");
        const auto with = [](const std::optional<QString>& low, const std::optional<QString>& high) {
            return TestParameterRow{
                .parameter_name = QStringLiteral("RBC Morphology"), .reference_low = low, .reference_high = high};
        };
        // The upper bound is used when the lower one is empty, null or just spaces, and it is
        // trimmed as well, " - " becoming "-". The last row shows the precedence: a filled lower
        // bound, Absent, wins over Normal.
        QTest::newRow("no lower bound") << with(QString(), QStringLiteral("Normocytic Normochromic"))
                                        << "Normocytic Normochromic";
        QTest::newRow("a null lower bound") << with(std::nullopt, QStringLiteral(" - ")) << "-";
        QTest::newRow("a blank lower bound") << with(QStringLiteral("  "), QStringLiteral("Normal")) << "Normal";
        QTest::newRow("the lower bound first") << with(QStringLiteral("Absent"), QStringLiteral("Normal")) << "Absent";
    }
    void a_worded_upper_bound_is_the_expected_normal()
    {
        QFETCH(TestParameterRow, stored);
        QFETCH(QString, shown);
        PosNegSection section;
        PosNegRow* row = section.add_row(stored);
        QCOMPARE(row->expected_combo->currentText(), shown);
    }

    void a_picked_word_survives_unticking_its_family()
    {
        PosNegSection section;
        PosNegRow* row = section.add_row({.parameter_name = QStringLiteral("HCV")});
        // Selects by index, as a choice from the list would, so the word is the user's and not a
        // stored one.
        row->expected_combo->setCurrentIndex(list_of(row->expected_combo).indexOf(QStringLiteral("Reactive")));
        tick(section, {QStringLiteral("positive_negative")});
        // Unticking the family takes both of its words out of the list, while the picked word
        // remains as the combo's text and is still saved. Unlike a stored value, it is not put
        // back into the list.
        QVERIFY(!list_of(row->expected_combo).contains(QStringLiteral("Reactive")));
        QVERIFY(!list_of(row->expected_combo).contains(QStringLiteral("Non-Reactive")));
        QCOMPARE(row->expected_combo->currentText(), QStringLiteral("Reactive"));
        QCOMPARE(section.get_parameters().first().reference_low.value_or(QString()), QStringLiteral("Reactive"));

        // This row has no stored expected value to return to, so after clearing, the rebuild
        // triggered by the fourth box falls back to the first word, Negative.
        row->expected_combo->lineEdit()->clear();
        section.opt_checks[3].second->setChecked(true);
        QCOMPARE(row->expected_combo->currentText(), QStringLiteral("Negative"));
    }

    void hidden_columns_still_save_their_values()
    {
        PosNegSection section;
        section.show();
        PosNegRow* row = section.add_row(test_parameter_from_line(QStringLiteral("HIV|Non-Reactive||ELISA|")));
        section.chk_method->setChecked(false);
        // isHidden reports whether the widget itself was hidden, so the checks below tell a
        // switched-off column apart from its neighbours in the same row.
        QVERIFY(section.lbl_method->isHidden());
        QVERIFY(row->method_input->isHidden());
        QVERIFY(!row->expected_combo->isHidden());
        section.chk_expected->setChecked(false);
        QVERIFY(section.lbl_expected->isHidden());
        QVERIFY(row->expected_combo->isHidden());
        QVERIFY(!row->name_input->isHidden());
        QVERIFY(!row->remove_btn->isHidden());
        // The switches also apply to rows added later. This row has no name, so it does not appear
        // in the saved parameters.
        PosNegRow* later = section.add_row();
        QVERIFY(later->method_input->isHidden());
        // Hiding a column affects the display alone: Non-Reactive and ELISA are both saved
        // although neither input is shown.
        QCOMPARE(parameter_lines(section.get_parameters()), QStringList{"HIV|Non-Reactive||ELISA||0"});
        QCOMPARE(
            json_dumps(section.get_config()),
            QStringLiteral(
                R"({"result_options": ["positive_negative", "reactive_nonreactive"], "show_expected": false, "show_method": false})"));
    }

    void the_delete_button_removes_only_its_row()
    {
        PosNegSection section;
        section.add_row(test_parameter_from_line(QStringLiteral("A||||")));
        PosNegRow* middle = section.add_row(test_parameter_from_line(QStringLiteral("B||||")));
        section.add_row(test_parameter_from_line(QStringLiteral("C||||")));
        QTest::mouseClick(middle->remove_btn, Qt::LeftButton);
        // The remaining rows are numbered afresh, so C moves from 2 to 1. Both show Negative
        // because their lines had no expected value.
        QCOMPARE(parameter_lines(section.get_parameters()), (QStringList{"A|Negative||||0", "C|Negative||||1"}));
        // The deleted row's layout item must go too, leaving one per remaining row.
        QCOMPARE(section.rows_layout->count(), 2);
    }

    void clear_rows_keeps_the_ticks()
    {
        PosNegSection section;
        // Uses ticks other than the defaults, so an unwanted reset by clear_rows would show in the
        // config.
        tick(section, {QStringLiteral("present_absent")});
        section.add_row(test_parameter_from_line(QStringLiteral("A||||")));
        section.clear_rows();
        QVERIFY(section.get_parameters().isEmpty());
        QCOMPARE(
            json_dumps(section.get_config()),
            QStringLiteral(R"({"result_options": ["present_absent"], "show_expected": true, "show_method": true})"));
    }
};

QTEST_MAIN(PosNegSectionTest)
#include "test_section_pos_neg.moc"
