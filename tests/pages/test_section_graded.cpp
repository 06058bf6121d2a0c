/*
 * Checks how a GradedSection maps stored rows to a name, a default and a grading scale and back,
 * and how its Yes/No grade bar choice is loaded and saved. The scale travels in reference_high as
 * a key, while the combo box shows a readable label for it. Rows enter through add_row and leave
 * through get_parameters; the grade bar goes separately through load_config and get_config, so the
 * tests also check that neither path disturbs the other. Rows with an id follow stricter rules:
 * fields the user did not edit must come back as they were stored.
 */
#include "data/json_text.h"
#include "pages/diagnostic_tests/report_type_sections/graded_row.h"
#include "pages/diagnostic_tests/report_type_sections/graded_section.h"
#include "pages/parameter_row_lines.h"
#include "ui/theme.h"
#include "ui/widgets/inputs.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>

using RowEdit = std::function<void(GradedRow*)>;
// Test data columns are stored as QVariant, which needs a metatype. This declaration lets an
// editing function be a column value and be fetched again with QFETCH.
Q_DECLARE_METATYPE(RowEdit)

class GradedSectionTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void scales_data()
    {
        QTest::addColumn<TestParameterRow>("data");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("saved");
        // Takes an optional so that a null scale and an empty string can be tested as separate
        // inputs.
        const auto with_high = [](const std::optional<QString>& high) {
            return TestParameterRow{.parameter_name = QStringLiteral("Pus cells"), .reference_high = high};
        };
        // Label of the fallback scale, whose key is nil_4plus; the four fallback rows below expect
        // it.
        const QString nil = QStringLiteral("NIL / Trace / 1+ / 2+ / 3+ / 4+");
        QTest::newRow("hpf count") << with_high(QStringLiteral("hpf_count"))
                                   << QStringLiteral("0\u20132 / 3\u20135 / 6\u201310 / 11\u201320 / >20")
                                   << "hpf_count";
        QTest::newRow("custom") << with_high(QStringLiteral("custom")) << QStringLiteral("Custom") << "custom";
        QTest::newRow("absent/present") << with_high(QStringLiteral("absent_present"))
                                        << QStringLiteral("Absent / Present") << "absent_present";
        // Here reference_high is not set at all, while the next three rows pass null, an empty
        // string and the unknown key "1-10". All four show the first scale and save its key. The
        // row with id 7 further down differs: its untouched empty scale is saved as empty.
        QTest::newRow("no scale key") << TestParameterRow{.parameter_name = QStringLiteral("Pus cells")} << nil
                                      << "nil_4plus";
        QTest::newRow("null scale") << with_high(std::nullopt) << nil << "nil_4plus";
        QTest::newRow("empty scale") << with_high(QString()) << nil << "nil_4plus";
        QTest::newRow("unknown scale") << with_high(QStringLiteral("1-10")) << nil << "nil_4plus";
    }

    void scales()
    {
        QFETCH(TestParameterRow, data);
        QFETCH(QString, label);
        QFETCH(QString, saved);
        GradedSection section;
        GradedRow* row = section.add_row(data);
        QCOMPARE(row->scale_combo->currentText(), label);
        // value_or turns a null scale into an empty string, so a missing key shows up as a failed
        // comparison and not as an access to an empty optional.
        QCOMPARE(section.get_parameters().first().reference_high.value_or(QString()), saved);
    }

    void rows_become_parameters_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("parameters");
        // The third field carries the scale key in both directions, and the position is appended
        // as the sixth: Pus cells is the second row and gets 1.
        QTest::newRow("urine") << QStringList{"Albumin|NIL|nil_4plus||", "Pus cells|0\u20132|hpf_count||"}
                               << QStringList{"Albumin|NIL|nil_4plus|||0", "Pus cells|0\u20132|hpf_count|||1"};
        // The blank second row is dropped but keeps number 1, so C is saved as 2. C also has no
        // scale, so the shown default is written out as nil_4plus.
        QTest::newRow("unnamed rows keep their numbers")
            << QStringList{"A||custom||", "  ||||", "C|9+|||"} << QStringList{"A||custom|||0", "C|9+|nil_4plus|||2"};
        // Name and default are trimmed, and mg/dl and URINE come back empty. A stored row with an
        // id keeps its unit and group instead.
        QTest::newRow("unit and group dropped") << QStringList{" Sugar | Trace |absent_present|mg/dl|URINE"}
                                                << QStringList{"Sugar|Trace|absent_present|||0"};
    }

    void rows_become_parameters()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, parameters);
        GradedSection section;
        for (const QString& line : rows) section.add_row(test_parameter_from_line(line));
        QCOMPARE(parameter_lines(section.get_parameters()), parameters);
    }

    void grade_bar_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        // A missing key means on, but a key that is present is read by its truth value: null and 0
        // are off, a non-empty text is on. The saved value is a plain boolean whatever was stored,
        // and the unrelated key x is not written back.
        QTest::newRow("empty document") << "{}"
                                        << R"({"show_grade_bar": true})";
        QTest::newRow("off") << R"({"show_grade_bar": false})"
                             << R"({"show_grade_bar": false})";
        QTest::newRow("null is off") << R"({"show_grade_bar": null})"
                                     << R"({"show_grade_bar": false})";
        QTest::newRow("zero is off") << R"({"show_grade_bar": 0})"
                                     << R"({"show_grade_bar": false})";
        QTest::newRow("a text is on") << R"({"show_grade_bar": "yes", "x": 1})"
                                      << R"({"show_grade_bar": true})";
    }

    void grade_bar()
    {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        GradedSection section;
        QCOMPARE(json_dumps(section.get_config()), QStringLiteral(R"({"show_grade_bar": true})"));
        // Switching to No and then back to Yes leaves the bar on before loading, so the off cases
        // show that load_config really flips the buttons.
        section.bar_no->setChecked(true);
        section.bar_yes->setChecked(true);
        section.add_row(test_parameter_from_line(QStringLiteral("A||||")));
        section.load_config(json_loads(stored));
        QCOMPARE(json_dumps(section.get_config()), written);
        // The two states must differ, which means exactly one button is checked after loading.
        QVERIFY(section.bar_yes->isChecked() != section.bar_no->isChecked());
        // The row added before load_config must survive it.
        QCOMPARE(section.rows.size(), 1);
    }

    void clicking_no_unchecks_yes_and_clearing_keeps_it()
    {
        GradedSection section;
        section.show();
        // A real click must uncheck the other button by itself. The choice belongs to the section
        // and not to its rows, so clear_rows has to leave it at false.
        QTest::mouseClick(section.bar_no, Qt::LeftButton);
        QVERIFY(!section.bar_yes->isChecked());
        section.add_row(test_parameter_from_line(QStringLiteral("A||||")));
        section.clear_rows();
        QVERIFY(section.get_parameters().isEmpty());
        QCOMPARE(json_dumps(section.get_config()), QStringLiteral(R"({"show_grade_bar": false})"));
    }

    // A stored row gives back its id and what the user left alone as stored, however the row
    // shows it: an empty scale shows as the first one, unit and group have no input.
    void a_stored_row_saves_only_its_edits_data()
    {
        QTest::addColumn<RowEdit>("edit");
        QTest::addColumn<QStringList>("saved");
        // The padding in name and default survives, and the empty scale stays empty although the
        // combo shows the first one. The display order is the exception: the stored 4 becomes 0,
        // the row's position in the section.
        QTest::newRow("untouched") << RowEdit([](GradedRow*) {})
                                   << QStringList{" Pus cells |0-2 ||HPF|MICROSCOPY|0|extra keys: id"};
        // Index 1 is the hpf_count scale. Picking it changes the third field and nothing else, so
        // the name keeps its padding.
        QTest::newRow("a scale") << RowEdit([](GradedRow* row) { row->scale_combo->setCurrentIndex(1); })
                                 << QStringList{" Pus cells |0-2 |hpf_count|HPF|MICROSCOPY|0|extra keys: id"};
        // An edited field is trimmed, " 3-5" becoming "3-5", while the untouched name beside it is
        // not.
        QTest::newRow("a default") << RowEdit([](GradedRow* row) {
            row->default_input->setText(QStringLiteral(" 3-5"));
        }) << QStringList{" Pus cells |3-5||HPF|MICROSCOPY|0|extra keys: id"};
        // A blank name drops the row even though it has an id, so nothing is saved.
        QTest::newRow("a blank name") << RowEdit([](GradedRow* row) { row->name_input->setText(QStringLiteral("  ")); })
                                      << QStringList{};
    }
    void a_stored_row_saves_only_its_edits()
    {
        QFETCH(RowEdit, edit);
        QFETCH(QStringList, saved);
        GradedSection section;
        GradedRow* row = section.add_row({.id = 7,
                                          .parameter_name = QStringLiteral(" Pus cells "),
                                          .reference_low = QStringLiteral("0-2 "),
                                          .reference_high = QString(),
                                          .unit = QStringLiteral("HPF"),
                                          .parameter_group = QStringLiteral("MICROSCOPY"),
                                          .display_order = 4});
        // The edit must run after add_row has filled the inputs, since saving depends on what
        // differs from the stored values.
        edit(row);
        QCOMPARE(parameter_lines(section.get_parameters()), saved);
        // first() may not be called on an empty list, so the blank name case skips the id check.
        if (!saved.isEmpty()) QCOMPARE(section.get_parameters().first().id, 7);
    }

    void a_new_row_shows_its_placeholders()
    {
        GradedSection section;
        GradedRow* row = section.add_row();
        QCOMPARE(row->name_input->placeholderText(), QStringLiteral("Parameter Name"));
        QCOMPARE(row->default_input->placeholderText(), QStringLiteral("Default"));
        QCOMPARE(row->scale_combo->currentIndex(), 0);
        // The row must leave section.rows within the click itself; no event loop runs before the
        // check.
        QTest::mouseClick(row->remove_btn, Qt::LeftButton);
        QVERIFY(section.rows.isEmpty());
    }
};

QTEST_MAIN(GradedSectionTest)
#include "test_section_graded.moc"
