/*
 * Checks how a single result row, the titration grid and their text helpers turn stored parameters
 * into what is shown and what is handed out for saving. Most tests are tables: a _data function
 * lists the inputs with the expected texts, and the function of the same name runs once per line.
 * Records built by the two helpers below go through ResultRow::from_record, the way stored data
 * enters the widgets. The range tests cover both directions, bounds joined into one text and a
 * typed text split into bounds, and the two have to agree or a correction would change on its next
 * showing.
 */
#include "operations/reports/range_correction.h"
#include "pages/reports/parameter_result_row.h"
#include "pages/reports/result_choices.h"
#include "pages/reports/titration_result_table.h"
#include "ui/theme.h"
#include "ui/widgets/inputs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>

namespace {

// Bounds are variants so that a missing one can be given either as null or as an empty string; the
// range table uses both forms.
Record param(const QVariant& low, const QVariant& high, const QVariant& stored = {})
{
    Record data{{"id", 5},
                {"parameter_name", "Hemoglobin"},
                {"reference_low", low},
                {"reference_high", high},
                {"unit", "g/dL"}};
    // The key is left out altogether when no stored range is given, so the row has to build its
    // text from the two bounds.
    if (stored.isValid()) data.insert(QStringLiteral("reference_range"), stored);
    return data;
}

// With no expected value the reference_low is an empty string, which the titration test below sees
// turned into a "-" result.
ResultRow titration_param(const QString& name, const QString& group, const QString& expected = {})
{
    return ResultRow::from_record(
        {{"parameter_name", name}, {"parameter_group", group}, {"reference_low", expected}, {"unit", ""}});
}

}  // namespace

class ResultRowsTest : public QObject {
    Q_OBJECT

private slots:
    // The colour checks compare with current_theme, so each test starts from the same theme.
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void range_texts_data()
    {
        QTest::addColumn<QString>("report_type");
        QTest::addColumn<Record>("data");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("handed_out");
        QTest::newRow("both bounds") << "reference_range" << param("3.5", "5.0") << "3.5 - 5.0"
                                     << "3.5 - 5.0";
        QTest::newRow("lone low number") << "reference_range" << param("10", {}) << "≥ 10"
                                         << "≥ 10";
        QTest::newRow("lone high number") << "reference_range" << param({}, "200") << "≤ 200"
                                          << "≤ 200";
        QTest::newRow("range held whole in low") << "reference_range" << param("12 - 16", "") << "12 - 16"
                                                 << "12 - 16";
        // The text already carries its own comparison, so a sign is added to bare numbers only:
        // "10" becomes "≥ 10", while "<5" stays as it is.
        QTest::newRow("comparison held in low is never ≥ <5") << "reference_range" << param("<5", QVariant()) << "<5"
                                                              << "<5";
        QTest::newRow("text bound held in low") << "reference_range" << param("Nil", "") << "Nil"
                                                << "Nil";
        QTest::newRow("stored range wins") << "reference_range" << param("1", "2", "Up to 40") << "Up to 40"
                                           << "Up to 40";
        QTest::newRow("no bounds") << "reference_range" << param({}, {}) << ""
                                   << "";
        // A descriptive row keeps its default text in reference_low. Here that is "Satisfactory",
        // which must not be saved as if it were a range.
        QTest::newRow("descriptive hands out no range") << "descriptive" << param("Satisfactory", "") << ""
                                                        << "";
        QTest::newRow("hidden expected column still hands out") << "pos_neg" << param("Negative", "") << "Negative"
                                                                << "Negative";
    }

    void range_texts()
    {
        QFETCH(QString, report_type);
        QFETCH(Record, data);
        QFETCH(QString, shown);
        QFETCH(QString, handed_out);
        // Hiding the expected column is a matter of display. The pos_neg line proves that the
        // value still reaches get_data, and so the stored report.
        const ResultDesign design = ResultDesign::from_config({{"show_expected", false}});
        ParameterResultRow row(ResultRow::from_record(data), false, 3, QStringLiteral("CBC"), {}, report_type, design);
        // A descriptive row has no range field at all, which leaves only the handed out text to
        // compare.
        if (row.ref_range_input) QCOMPARE(row.ref_range_input->text(), shown);
        QCOMPARE(row.get_data().reference_range, handed_out);
    }

    // The range field is shaded while locked, takes the input colours while edited, and once
    // emptied and locked again it is drawn invisible.
    void an_emptied_range_falls_back_to_the_catalogue()
    {
        ParameterResultRow row(ResultRow::from_record(param("10", "20")), false, 3, QStringLiteral("CBC"));
        // Reads the palette anew at each call, because enable_edit_mode changes the colours
        // between the checks.
        const auto shown = [&row](QPalette::ColorRole role) { return row.ref_range_input->palette().color(role); };
        QCOMPARE(shown(QPalette::Base), QColor(current_theme.bg_hover));
        row.enable_edit_mode(true);
        QVERIFY(!row.ref_range_input->isReadOnly());
        QCOMPARE(shown(QPalette::Base), QColor(current_theme.input_bg));
        QCOMPARE(shown(QPalette::Text), QColor(current_theme.text_primary));
        row.ref_range_input->clear();
        // Asked while the row is still open for editing: an empty field already hands out the
        // catalogue's bounds, 10 and 20, without waiting for the lock.
        QCOMPARE(row.get_data().reference_range, QStringLiteral("10 - 20"));
        row.enable_edit_mode(false);
        QVERIFY(row.ref_range_input->isReadOnly());
        // An alpha of 0 makes the text fully transparent, whatever its colour.
        QCOMPARE(shown(QPalette::Text).alpha(), 0);
    }

    // A box the program fills shows its text from the start, however long: a range kept whole
    // by sex, one corrected in place and locked again, a stored result, a custom row's name.
    void a_filled_box_shows_its_text_from_the_start_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("catalogue range") << "catalogue range";
        QTest::newRow("corrected range") << "corrected range";
        QTest::newRow("stored result") << "stored result";
        QTest::newRow("custom name") << "custom name";
    }

    void a_filled_box_shows_its_text_from_the_start()
    {
        QFETCH(QString, box);
        const QString long_text = QStringLiteral("Men 40-54%; Women 36-48% (adults over eighteen)");
        // The long text is given as the stored range only for the catalogue case. It wins over the
        // bounds 10 and 20; the other cases start from a plain "10 - 20".
        Record data = param("10", "20", box == QLatin1String("catalogue range") ? QVariant(long_text) : QVariant());
        if (box == QLatin1String("custom name")) data.insert(QStringLiteral("parameter_name"), long_text);
        ParameterResultRow row(ResultRow::from_record(data), box == QLatin1String("custom name"), 3,
                               QStringLiteral("CBC"));
        row.resize(520, 44);
        row.show();
        // Widths and the cursor's place are measured further down, so the row must be laid out on
        // screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QLineEdit* shown = row.ref_range_input;
        // Typing leaves the cursor behind the last character, so position 0 further down can only
        // come from locking the row again. The selection makes the typed text replace "10 - 20"
        // instead of being added to it.
        if (box == QLatin1String("corrected range")) {
            row.enable_edit_mode(true);
            shown->setFocus();
            shown->selectAll();
            QTest::keyClicks(shown, long_text);
            row.enable_edit_mode(false);
        } else if (box == QLatin1String("stored result")) {
            // The result is put in by the same helper for line edits, combo boxes and text edits;
            // this report type gives a line edit, and the cast below would be null for the others.
            _set_result_widget_value(row.result_input, long_text);
            shown = qobject_cast<QLineEdit*>(row.result_input);
        } else if (box == QLatin1String("custom name")) {
            shown = row.name_input;
        }
        QVERIFY(shown);
        QCOMPARE(shown->text(), long_text);
        // Guards the test itself: a text that fitted the box would be seen from its start wherever
        // the cursor stood, and the checks below would prove nothing.
        QVERIFY(shown->fontMetrics().horizontalAdvance(long_text) > shown->width());
        QCOMPARE(shown->cursorPosition(), 0);
        // The view follows the cursor: at the start, it stands at the box's left edge.
        const int cursor_x = shown->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        // Position 0 alone does not tell what is visible, so the drawn place is checked too. In a
        // box 200 pixels wide the cursor must stand left of pixel 50; scrolled to the tail, it
        // would be drawn outside that quarter.
        QVERIFY2(cursor_x < shown->width() / 4,
                 qPrintable(QStringLiteral("cursor drawn at x %1 of %2").arg(cursor_x).arg(shown->width())));
    }

    void rows_are_shaped_by_their_report_type_data()
    {
        QTest::addColumn<QString>("report_type");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<QString>("result_kind");
        QTest::addColumn<int>("inputs");
        // The last column counts the inputs that Enter can visit. A catalogue row has one, its
        // result; a custom row has more, and a custom descriptive row one fewer than a custom
        // range row, in line with its missing range field.
        QTest::newRow("reference range") << "reference_range" << false << "ModernInput" << 1;
        QTest::newRow("pos neg") << "pos_neg" << false << "IconComboBox" << 1;
        QTest::newRow("titration") << "titration" << false << "IconComboBox" << 1;
        QTest::newRow("descriptive") << "descriptive" << false << "QTextEdit" << 1;
        QTest::newRow("custom reference range") << "reference_range" << true << "ModernInput" << 3;
        QTest::newRow("custom descriptive") << "descriptive" << true << "QTextEdit" << 2;
    }

    void rows_are_shaped_by_their_report_type()
    {
        QFETCH(QString, report_type);
        QFETCH(bool, custom);
        QFETCH(QString, result_kind);
        QFETCH(int, inputs);
        // The record is empty, so nothing but the report type and the custom flag can decide the
        // shape.
        ParameterResultRow row({}, custom, 1, QStringLiteral("T"), {}, report_type);
        // The meta object gives the name of the exact class, so a subclass with its own Q_OBJECT
        // would need its own name in the table.
        QCOMPARE(QString::fromLatin1(row.result_input->metaObject()->className()), result_kind);
        QCOMPARE(row.get_editable_inputs().size(), inputs);
        // Only a row added by hand can be taken away again; a catalogue row has no button for it.
        QCOMPARE(row.remove_btn != nullptr, custom);
        QCOMPARE(row.ref_range_input == nullptr, report_type == QLatin1String("descriptive"));
    }

    void pos_neg_options_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("options");
        const QStringList extras{"Normal", "Abnormal", "-", "Compatible", "Incompatible"};
        // With no family chosen the list has no positive word: "Negative" and "Absent" are
        // offered, "Positive" and "Present" are not. The "-" also stands first here, not among the
        // extras.
        QTest::newRow("nothing chosen") << QStringList{}
                                        << QStringList{"-",      "Negative", "Non-Reactive", "Not Detected", "Absent",
                                                       "Normal", "Abnormal", "Compatible",   "Incompatible"};
        QTest::newRow("one family") << QStringList{"positive_negative"}
                                    << (QStringList{"Negative", "Positive"} + extras);
        // The keys are given as present_absent, then positive_negative, yet Negative and Positive
        // lead the result: the order of choosing has no effect.
        QTest::newRow("fixed family order") << QStringList{"present_absent", "positive_negative"}
                                            << (QStringList{"Negative", "Positive", "Absent", "Present"} + extras);
        // A key that names no family counts as no choice, so the full default list comes back
        // instead of the extras alone.
        QTest::newRow("unknown keys") << QStringList{"shades"} << _build_pos_neg_result_options();
    }

    void pos_neg_options()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, options);
        QCOMPARE(_build_pos_neg_result_options(ResultDesign::from_config({{"result_options", chosen}})), options);
    }

    void seeds_data()
    {
        QTest::addColumn<QString>("report_type");
        QTest::addColumn<Record>("data");
        QTest::addColumn<QString>("seed");
        QTest::newRow("stored result") << "reference_range" << Record{{"result_value", " 13.5 "}} << "13.5";
        // Two spaces are not a result. The seed falls through to reference_low, and the grid cell
        // starts as "+".
        QTest::newRow("blank result is none")
            << "titration" << Record{{"result_value", "  "}, {"reference_low", "+"}} << "+";
        // A titration seed is never empty: with neither a result nor a default it becomes "-".
        QTest::newRow("titration without default") << "titration" << Record{{"reference_low", "  "}} << "-";
        QTest::newRow("descriptive default")
            << "descriptive" << Record{{"reference_low", "Satisfactory"}} << "Satisfactory";
        // Only reference_low can be a descriptive default. When it is blank, the "x" in
        // reference_range is not used in its place.
        QTest::newRow("descriptive blank default")
            << "descriptive" << Record{{"reference_low", " "}, {"reference_range", "x"}} << "";
        // The expected "Negative" is not filled in as the result, so an untouched row cannot pass
        // for a finding.
        QTest::newRow("other types start empty") << "pos_neg" << Record{{"reference_low", "Negative"}} << "";
    }

    void seeds()
    {
        QFETCH(QString, report_type);
        QFETCH(Record, data);
        QFETCH(QString, seed);
        QCOMPARE(_get_parameter_result_seed(ResultRow::from_record(data), report_type), seed);
    }

    void setting_a_result_widget()
    {
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems({"Negative", "Positive"});
        // The match is case sensitive: "positive" is not "Positive", so it is added as a third
        // entry and a stored result keeps its exact spelling.
        _set_result_widget_value(&combo, QStringLiteral("positive"));
        QCOMPARE(combo.count(), 3);
        QCOMPARE(combo.currentText(), QStringLiteral("positive"));
        // A null value empties the box; it does not leave the previous result standing.
        _set_result_widget_value(&combo, QVariant());
        QCOMPARE(combo.currentText(), QString());
        QTextEdit edit;
        // QTextEdit::setText would take this for rich text and drop the tags, so the helper has to
        // set it as plain text.
        _set_result_widget_value(&edit, QStringLiteral("<b>not bold</b>"));
        QCOMPARE(edit.toPlainText(), QStringLiteral("<b>not bold</b>"));
    }

    // Only a clean pair is split in two. A text that is not one is kept whole on one side, low as
    // a rule and high when it is an upper limit, so that nothing typed is lost.
    void range_texts_split_into_bounds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::newRow("spaced") << "10 - 20"
                                << "10"
                                << "20";
        QTest::newRow("tight") << "10-20"
                               << "10"
                               << "20";
        QTest::newRow("en dash") << "10 – 20"
                                 << "10"
                                 << "20";
        // Two dashes leave it open where the pair would part, so no guess is made.
        QTest::newRow("more dashes than a pair stay whole") << "1-2-3"
                                                            << "1-2-3"
                                                            << "";
        // The first "-" is a sign and the second the separator: a dash at the very start never
        // splits the text.
        QTest::newRow("signed bounds") << "-2 - +2"
                                       << "-2"
                                       << "+2";
        QTest::newRow("zones by sex stay whole") << "Men – 40–54%; Women – 36–48%"
                                                 << "Men – 40–54%; Women – 36–48%"
                                                 << "";
        QTest::newRow("two units stay whole") << "2.15-2.55 mmol/L (8.6-10.2 mg/dL)"
                                              << "2.15-2.55 mmol/L (8.6-10.2 mg/dL)"
                                              << "";
        QTest::newRow("named zones stay whole")
            << "Euthyroid: 0.4-4.0; Subclinical hypothyroid: 4.0-10; Hypothyroid: >10"
            << "Euthyroid: 0.4-4.0; Subclinical hypothyroid: 4.0-10; Hypothyroid: >10"
            << "";
        QTest::newRow("a unit after the pair stays whole") << "12 - 16 g/dL"
                                                           << "12 - 16 g/dL"
                                                           << "";
        QTest::newRow("an expected word with its choices stays whole") << "Normal - Normal, Leucocytosis"
                                                                       << "Normal - Normal, Leucocytosis"
                                                                       << "";
        QTest::newRow("negative low") << "-5 - 10"
                                      << "-5"
                                      << "10";
        // An upper comparison belongs in high although it is kept whole, while "> 5" below goes to
        // low.
        QTest::newRow("strict upper stays whole") << "<5"
                                                  << ""
                                                  << "<5";
        QTest::newRow("strict lower stays whole") << "> 5"
                                                  << "> 5"
                                                  << "";
        QTest::newRow("dangling dash") << "0.5 -"
                                       << "0.5 -"
                                       << "";
        // The sign can be dropped because a lone number in low is shown with "≥" again: "≥ 5" is
        // stored as 5 and comes back as "≥ 5".
        QTest::newRow("lone lower") << "≥ 5"
                                    << "5"
                                    << "";
        QTest::newRow("lone upper stays upper") << "≤ 200"
                                                << ""
                                                << "200";
        QTest::newRow("a grouped lone lower") << "≥ 1,000"
                                              << "1,000"
                                              << "";
        // With its unit the rest is no bare number, and no sign would be added on showing it. The
        // "≥" therefore has to be stored with the text.
        QTest::newRow("a lower limit with its unit stays whole") << "≥ 40 mg/dL"
                                                                 << "≥ 40 mg/dL"
                                                                 << "";
        QTest::newRow("an upper limit with its unit stays whole") << "≤ 5.7 %"
                                                                  << ""
                                                                  << "≤ 5.7 %";
        QTest::newRow("a tight lower limit with a note stays whole") << "≥40 (desirable)"
                                                                     << "≥40 (desirable)"
                                                                     << "";
        // A lone negative number is shown without a sign, as the "-10" line has it. Stored as
        // "-5", this limit would come back as "-5" and lose its meaning.
        QTest::newRow("a signed lower limit stays whole") << "≥ -5"
                                                          << "≥ -5"
                                                          << "";
        QTest::newRow("a sign alone stays") << "≥"
                                            << "≥"
                                            << "";
        QTest::newRow("an upper sign alone stays") << "≤"
                                                   << ""
                                                   << "≤";
        QTest::newRow("a lone negative number gains no sign") << "-10"
                                                              << "-10"
                                                              << "";
        QTest::newRow("a doubled dash is no pair") << "10--20"
                                                   << "10--20"
                                                   << "";
        // Spaces around the dash make the difference to "10--20" above: here the separator stands
        // apart and the second dash can only be a sign.
        QTest::newRow("a negative upper set apart") << "10 - -20"
                                                    << "10"
                                                    << "-20";
    }

    void range_texts_split_into_bounds()
    {
        QFETCH(QString, text);
        QFETCH(QString, low);
        QFETCH(QString, high);
        const RangeBounds bounds = split_range_text(text);
        QCOMPARE(bounds.low, low);
        QCOMPARE(bounds.high, high);
        // With one side empty, joining the bounds must give the typed text back: "≤ 200" is split
        // into high 200 and shown as "≤ 200". Full pairs are left out because their spacing is
        // evened, "10-20" coming back as "10 - 20".
        if (high.isEmpty() || low.isEmpty()) {
            Record data = param(bounds.low, bounds.high);
            QCOMPARE(reference_range_text(ResultRow::from_record(data)), text.trimmed());
        }
    }

    // The dilutions are chosen so that 1/20 is the beginning of 1/200: a search by prefix or by
    // contained text would fill the wrong cell.
    void a_titration_cell_takes_its_exact_dilution()
    {
        const SubGroups groups{
            {"Typhi O",
             {titration_param("Typhi O (1/200)", "Typhi O", "+"), titration_param("Typhi O (1/20)", "Typhi O")}},
            {"Typhi H", {titration_param("Typhi H (1/20)", "Typhi H")}}};
        // Earlier results are keyed by test id, parameter name and group, joined by underscores
        // and in lower case. The entry here finds the Typhi H (1/20) cell of test 9.
        TitrationResultTable table(groups, 9, QStringLiteral("Widal"), {{"9_typhi h (1/20)_typhi h", "++"}});
        // The grid has two antigens by two dilutions, so four cells, but Typhi H (1/200) has no
        // parameter behind it and get_data gives three rows.
        QCOMPARE(table.get_editable_inputs().size(), 4);
        const QList<ResultRow> data = table.get_data();
        QCOMPARE(data.size(), 3);
        QCOMPARE(data.at(0).parameter_name, QStringLiteral("Typhi O (1/200)"));
        // The cells nobody touched take their seeds: "+" from reference_low for the first, "-" for
        // the second, which has none.
        QCOMPARE(data.at(0).result_value, QStringLiteral("+"));
        QCOMPARE(data.at(1).parameter_name, QStringLiteral("Typhi O (1/20)"));
        QCOMPARE(data.at(1).result_value, QStringLiteral("-"));
        QCOMPARE(data.at(2).result_value, QStringLiteral("++"));
        // Name and group are matched without regard to case or outer spaces, and the 1/20 cell
        // goes from "-" to "+".
        QVERIFY(table.set_result(QStringLiteral("TYPHI O (1/20) "), QStringLiteral(" typhi o"), QStringLiteral("+")));
        QCOMPARE(table.get_data().at(1).result_value, QStringLiteral("+"));
        QCOMPARE(table.get_data().at(0).result_value, QStringLiteral("+"));
        // A dilution the grid does not have is reported by false; no cell is made for it.
        QVERIFY(!table.set_result(QStringLiteral("Typhi O (1/80)"), QStringLiteral("Typhi O"), QStringLiteral("+")));
        QCOMPARE(data.at(0).test_id.toInt(), 9);
    }

    void dilution_texts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dilution");
        // The bracket's content is trimmed, so "( 1/80 )" gives "1/80".
        QTest::newRow("bracket") << "Typhi O ( 1/80 )"
                                 << "1/80";
        // Without brackets the last word is taken as it stands, colon and all.
        QTest::newRow("last word") << "Widal 1:80"
                                   << "1:80";
        QTest::newRow("blank") << "  "
                               << "";
    }

    void dilution_texts()
    {
        QFETCH(QString, name);
        QFETCH(QString, dilution);
        QCOMPARE(dilution_of(name), dilution);
    }
};

QTEST_MAIN(ResultRowsTest)
#include "test_result_rows.moc"
