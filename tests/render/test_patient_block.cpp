/*
 * Tests the patient block at three levels: the field list from assemble_patient_fields, wrapping
 * and single-field drawing in PatientFieldPainter, and whole blocks from PageRenderer. Small
 * builders make a sample report and a settings map, and paint_block turns the two into a height
 * and a page image. Tests then compare heights, count pixels of known colours in chosen areas, or
 * print to PDF and read the text and the code back. Text is grey and code modules are pure black,
 * and several probes tell them apart by that alone.
 */
#include "canvas_probe.h"

#include "render/patient/patient_block.h"
#include "render/patient/patient_field_painter.h"
#include "render/patient/patient_fields.h"

#include <QtTest>

namespace {

// Phone, centre name and collection date are left unset on purpose of the cases below, which
// expect their fallbacks. Setting one here changes those rows.
ReportHeading stored_report()
{
    return {.report_id = "412",
            .patient_title = "Mr",
            .first_name = "John",
            .last_name = "Smith",
            .age = "45",
            .gender = "Male",
            .dob = "1979-06-01",
            .email = "j@x.org",
            .sample_id = "S-1",
            .report_date = "2024-03-05 10:20:00",
            .test_name = "CBC",
            .doctor_title = "Dr.",
            .doctor_name = "Ana Ruiz",
            .clinic_name = "City Clinic"};
}

// The report with one change made to it.
template <class Change>
ReportHeading changed(ReportHeading report, Change change)
{
    // The report was taken by value, so the caller's copy stays as it was and one base report can
    // serve many rows.
    change(report);
    return report;
}

QVariantMap shown(std::initializer_list<const char*> keys, QVariantMap extra = {})
{
    // A code is drawn unless this key turns it off. The helper's own keys overwrite those in
    // `extra`, so a test that wants a code sets the key on the returned map or builds its own.
    extra.insert("show_qr_code", false);
    for (const char* key : keys) {
        extra.insert(QString::fromLatin1(key), true);
    }
    return extra;
}

// "key=value" per field, in drawing order.
QStringList field_list(const QVariantMap& settings, const ReportHeading& report)
{
    // Keeps order and repeats, so a comparison with this list also catches a field that moved or
    // appeared twice.
    QStringList out;
    for (const PatientField& field : assemble_patient_fields(settings, report)) {
        out << field.key + QLatin1Char('=') + field.value;
    }
    return out;
}

// The expected heights further down count on exactly seven fields, for example 7 rows of 21 in the
// vertical layout. Adding a flag here changes them.
const QStringList kSevenFlags{"show_name", "show_age",       "show_gender", "show_doctor",
                              "show_date", "show_sample_id", "show_email"};

QVariantMap seven_fields(QVariantMap extra = {})
{
    // Written after `extra` came in, so it wins over the same key there. Tests that need fields
    // and a code insert show_qr_code into the result.
    extra.insert("show_qr_code", false);
    for (const QString& key : kSevenFlags) {
        extra.insert(key, true);
    }
    return extra;
}

double paint_block(const QVariantMap& settings, const std::optional<ReportHeading>& report, QImage* out = nullptr,
                   const QRectF& rect = QRectF(0, 0, 754, 20))
{
    double used = 0;
    // The page is 40 wider than the default rectangle and much taller, so ink that leaves the
    // block at the right or below still lands on the image and can be counted.
    const QImage page = paint_canvas(QSizeF(794, 400), 96, [&](QPainter& painter) {
        used = PageRenderer::render_patient_info(painter, rect, settings, report);
    });
    if (out) {
        *out = page;
    }
    return used;
}

}  // namespace

// Qt Test pairs a slot with the one of the same name plus "_data", which fills the table before
// the test runs once per row. Renaming one of the pair without the other breaks the link. The
// class holds no state, so the tests do not depend on their order.
class PatientBlockTest : public QObject {
    Q_OBJECT

private slots:
    void missing_report_draws_placeholder();
    void assembles_fields_data();
    void assembles_fields();
    void name_bold_keys_fall_back_to_short_spelling();
    void wraps_text_data();
    void wraps_text();
    void a_word_wider_than_its_column_is_cut_to_fit();
    void draw_field_advances_by_label_position_data();
    void draw_field_advances_by_label_position();
    void layout_heights_data();
    void layout_heights();
    void code_image_narrows_or_lowers_text_area_data();
    void code_image_narrows_or_lowers_text_area();
    void code_image_left_moves_text_right();
    void wide_code_stands_above_the_fields_data();
    void wide_code_stands_above_the_fields();
    void a_code_beside_the_fields_leaves_their_labels_room_data();
    void a_code_beside_the_fields_leaves_their_labels_room();
    void border_and_bottom_line_data();
    void border_and_bottom_line();
    void table_stripes_value_cells();
    void measuring_paints_nothing_and_agrees();
    void code_in_printed_pdf_scans_data();
    void code_in_printed_pdf_scans();
    void a_single_word_stays_inside_its_column_data();
    void a_single_word_stays_inside_its_column();
    void a_code_its_box_cannot_hold_prints_as_text_data();
    void a_code_its_box_cannot_hold_prints_as_text();
    void a_direction_control_reorders_nothing_data();
    void a_direction_control_reorders_nothing();
    void a_code_39_leaves_every_identity_whole_data();
    void a_code_39_leaves_every_identity_whole();
};

void PatientBlockTest::missing_report_draws_placeholder()
{
    QImage page;
    const double used = paint_block({{"bg_color", "#FFEEDD"}}, std::nullopt, &page, QRectF(0, 0, 754, 80));
    QCOMPARE(used, 80.0);
    QVERIFY(same_color(page.pixelColor(3, 3), QColor("#FFEEDD"), 1));
    QVERIFY(count_color(page, QRect(300, 20, 160, 40), QColor("#AAAAAA"), 40) > 10);
    // Measuring never goes below 100 for the settings tried here, while rendering takes the height
    // of its rectangle, 80 above.
    QCOMPARE(PageRenderer::measure_patient_info({}, std::nullopt, 754), 100.0);
}

void PatientBlockTest::assembles_fields_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<ReportHeading>("report");
    QTest::addColumn<QStringList>("fields");
    const ReportHeading report = stored_report();
    // Nothing from the report appears without its show key. A free field is listed once it has a
    // label, so the value of the second one, which has none, is dropped.
    QTest::newRow("no show keys: only labelled free fields") << QVariantMap{{"flex_field_1_label", "Ward"},
                                                                            {"flex_field_1_value", "7B"},
                                                                            {"flex_field_2_value", "unlabelled"}}
                                                             << report << QStringList{"flex_1=7B"};
    // field_order only moves fields to the front. Age comes first, then the other shown fields
    // follow in their built-in order, and a key that matches no field is skipped. Note that the
    // show key says "name" where the field key is "patient_name".
    QTest::newRow("partial order first, others appended, unknown keys ignored")
        << shown({"show_name", "show_age", "show_gender"}, {{"field_order", QStringList{"age", "no_such_field"}}})
        << report << QStringList{"age=45", "patient_name=Mr John Smith", "gender=Male"};
    QTest::newRow("repeated key yields the field twice")
        << shown({"show_age"}, {{"field_order", QStringList{"age", "age"}}}) << report
        << QStringList{"age=45", "age=45"};
    QTest::newRow("missing phone reads N/A") << shown({"show_phone"}) << report << QStringList{"phone=N/A"};
    QTest::newRow("hidden when empty") << shown({"show_phone", "show_age"}, {{"hide_empty_fields", true}}) << report
                                       << QStringList{"age=45"};
    // Only the capital "N/A" put in for a missing value counts as empty; the same letters in lower
    // case are kept as a real value.
    QTest::newRow("lower-case n/a is not empty")
        << shown({"show_phone"}, {{"hide_empty_fields", true}}) << ReportHeading{.first_name = "A", .phone = "n/a"}
        << QStringList{"phone=n/a"};
    QTest::newRow("free field without value shows a dash")
        << QVariantMap{{"flex_field_3_label", "Bed"}} << report << QStringList{"flex_3=\u2014"};
    QTest::newRow("free field without value hidden")
        << QVariantMap{{"flex_field_3_label", "Bed"}, {"hide_empty_fields", true}} << report << QStringList{};
    QTest::newRow("name without title") << shown({"show_name"})
                                        << ReportHeading{.patient_title = "", .first_name = "Ada", .last_name = "Lee"}
                                        << QStringList{"patient_name=Ada Lee"};
    // Title, first name and last name are joined with one blank each, so an empty first name
    // leaves the blanks on both its sides. The row above shows that an empty title leaves no blank
    // at the front.
    QTest::newRow("title without first name keeps two blanks")
        << shown({"show_name"}) << ReportHeading{.patient_title = "Ms", .first_name = "", .last_name = "Lee"}
        << QStringList{"patient_name=Ms  Lee"};
    // A title alone does not make a doctor: without a name the whole field falls back.
    QTest::newRow("doctor title without name")
        << shown({"show_doctor"}) << ReportHeading{.first_name = "A", .doctor_title = "Dr."}
        << QStringList{"doctor=N/A"};
    QTest::newRow("doctor with title") << shown({"show_doctor"}) << report << QStringList{"doctor=Dr. Ana Ruiz"};
    QTest::newRow("centre falls back to clinic")
        << shown({"show_center_name"}) << report << QStringList{"center_name=City Clinic"};
    QTest::newRow("no centre and no clinic")
        << shown({"show_center_name"}) << ReportHeading{.first_name = "A"} << QStringList{"center_name=N/A"};
    // The report has no collection date, so that field takes the report date. The time of day is
    // dropped.
    QTest::newRow("dates in the template's form")
        << shown({"show_date", "show_dob", "show_collection_date"}, {{"date_format", "DD MMM YYYY"}}) << report
        << QStringList{"date=05 Mar 2024", "dob=01 Jun 1979", "collection_date=05 Mar 2024"};
    // Under two years with a known date of birth the age carries its unit; the stored whole
    // years stand otherwise.
    const auto born = [&](const char* dob) {
        // The stored age is set to "0" so that each row shows which source was used: a value with
        // a unit was worked out from the dates, a bare 0 is the stored one.
        return changed(report, [&](ReportHeading& infant) {
            infant.age = QStringLiteral("0");
            infant.dob = QString::fromLatin1(dob);
        });
    };
    // Counted to the report date, 5 March 2024. February has 29 days in that year, so it is 7 days
    // to the 29th and 5 more.
    QTest::newRow("twelve days old") << shown({"show_age"}) << born("2024-02-22") << QStringList{"age=12 days"};
    QTest::newRow("born on the day") << shown({"show_age"}) << born("2024-03-05") << QStringList{"age=0 days"};
    QTest::newRow("one day old") << shown({"show_age"}) << born("2024-03-04") << QStringList{"age=1 day"};
    // 23 days to 29 February and 5 in March make 28, with the calendar month not yet complete.
    QTest::newRow("a day short of a month") << shown({"show_age"}) << born("2024-02-06") << QStringList{"age=28 days"};
    // Months follow the calendar, not a fixed number of days: 5 February to 5 March is 29 days and
    // already one month.
    QTest::newRow("one month old") << shown({"show_age"}) << born("2024-02-05") << QStringList{"age=1 month"};
    QTest::newRow("four months old") << shown({"show_age"}) << born("2023-11-01") << QStringList{"age=4 months"};
    // One day short of the second birthday, so 23 whole months have passed. One day earlier, in
    // the next row, the stored years take over.
    QTest::newRow("twenty-three months old")
        << shown({"show_age"}) << changed(born("2022-03-06"), [](ReportHeading& r) { r.age = "1"; })
        << QStringList{"age=23 months"};
    QTest::newRow("two years old") << shown({"show_age"})
                                   << changed(born("2022-03-05"), [](ReportHeading& r) { r.age = "2"; })
                                   << QStringList{"age=2"};
    // The collection date goes before the report date: 22 February to 1 March is 8 days, where the
    // report date would give 12.
    QTest::newRow("counted to the collection day")
        << shown({"show_age"})
        << changed(born("2024-02-22"), [](ReportHeading& r) { r.collection_date = "2024-03-01"; })
        << QStringList{"age=8 days"};
    // A birth date after the report date yields no age of its own, so the stored value stands
    // instead of a negative count.
    QTest::newRow("birth after the day") << shown({"show_age"}) << born("2024-04-01") << QStringList{"age=0"};
    QTest::newRow("unreadable date of birth") << shown({"show_age"}) << born("soon") << QStringList{"age=0"};
    // With the report date cleared and no collection date there is nothing to count to.
    QTest::newRow("no day to count to") << shown({"show_age"})
                                        << changed(born("2024-02-22"), [](ReportHeading& r) { r.report_date.clear(); })
                                        << QStringList{"age=0"};
    QTest::newRow("no age and no date of birth")
        << shown({"show_age"}) << ReportHeading{.first_name = "A"} << QStringList{"age=N/A"};
    QTest::newRow("email") << shown({"show_email"}) << ReportHeading{.email = "p@x.org"}
                           << QStringList{"email=p@x.org"};
    QTest::newRow("no gender reads N/A") << shown({"show_gender"}) << ReportHeading{} << QStringList{"gender=N/A"};
    // An unset value and an empty one differ: unset becomes N/A in the row above, while a value
    // explicitly set to "" is passed on as it is.
    QTest::newRow("empty gender stays empty")
        << shown({"show_gender"}) << ReportHeading{.gender = ""} << QStringList{"gender="};
}

void PatientBlockTest::assembles_fields()
{
    QFETCH(QVariantMap, settings);
    QFETCH(ReportHeading, report);
    QFETCH(QStringList, fields);
    QCOMPARE(field_list(settings, report), fields);
}

void PatientBlockTest::name_bold_keys_fall_back_to_short_spelling()
{
    const ReportHeading report = stored_report();
    // Indexes below rely on the built-in order, in which the name comes before the age.
    auto fields = assemble_patient_fields(shown({"show_name", "show_age"}, {{"label_bold_name", true}}), report);
    QVERIFY(fields[0].label_bold);
    // No key for the value's weight is set here, yet the name's value is bold.
    QVERIFY(fields[0].value_bold);
    QVERIFY(!fields[1].label_bold);
    fields = assemble_patient_fields(
        shown({"show_name", "show_age"},
              {{"label_bold_name", true}, {"label_bold_patient_name", false}, {"value_bold_age", false}}),
        report);
    // The full key with "patient_name" is present and false, so it overrides the short one, which
    // is still true.
    QVERIFY(!fields[0].label_bold);
    QVERIFY(!fields[1].value_bold);
}

void PatientBlockTest::wraps_text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<QStringList>("lines");
    // A width of 1000 keeps these short texts on one line, so only the treatment of commas shows.
    // A blank is added just where none follows the comma; one or two existing blanks stay.
    QTest::newRow("comma gets a blank") << "a,b" << 1000.0 << QStringList{"a, b"};
    QTest::newRow("comma with blank kept") << "a, b" << 1000.0 << QStringList{"a, b"};
    QTest::newRow("comma with two blanks kept") << "a,  b" << 1000.0 << QStringList{"a,  b"};
    QTest::newRow("line break splits") << "short\nlines" << 1000.0 << QStringList{"short", "lines"};
    // Empty text still gives one line, not none, which matches a field with an empty value taking
    // up a full row when drawn.
    QTest::newRow("empty text") << "" << 100.0 << QStringList{""};
    // No character fits into a width of 1, yet each line takes one, so the wrapping always moves
    // on. The blank between the words disappears.
    QTest::newRow("too narrow for any word: a character a line") << "ab cd" << 1.0 << QStringList{"a", "b", "c", "d"};
}

void PatientBlockTest::wraps_text()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(QStringList, lines);
    // The widths in the table are far above or far below what the texts need, so the result does
    // not hang on the font that is actually found.
    const QFontMetrics metrics(QFont(QStringLiteral("Segoe UI"), 9));
    QCOMPARE(PatientFieldPainter::_wrap_text(text, metrics, width), lines);
}

// A name without blanks wider than its column is cut into lines that each fit, every character
// kept once and in order, a character outside the basic plane never halved.
void PatientBlockTest::a_word_wider_than_its_column_is_cut_to_fit()
{
    const QFontMetrics metrics(QFont(QStringLiteral("Segoe UI"), 9));
    // The second word is built from a character that takes two UTF-16 units. A cut made by
    // counting units could fall between the two and leave halves that print as nothing useful.
    for (const QString& word :
         {QStringLiteral("Verylongname").repeated(25), QStringLiteral("\U0001D518").repeated(60)}) {
        // The short "Dr " in front checks that the long word first moves to a line of its own and
        // is cut only there, instead of filling up the first line.
        const QStringList lines = PatientFieldPainter::_wrap_text(QStringLiteral("Dr ") + word, metrics, 120.0);
        QVERIFY(lines.size() > 2);
        QCOMPARE(lines.first(), QStringLiteral("Dr"));
        // Joining the pieces without a separator must give back the word, so no character is lost
        // and no hyphen is added at a cut.
        QCOMPARE(lines.mid(1).join(QString()), word);
        for (const QString& line : lines) {
            QVERIFY2(metrics.horizontalAdvance(line) <= 120.0, qPrintable(line));
            QVERIFY(!line.back().isHighSurrogate() && !line.front().isLowSurrogate());
        }
    }
}

void PatientBlockTest::draw_field_advances_by_label_position_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("advance");
    // One line of value advances 21 at this font size, and a second line adds 15, hence 36 further
    // down. A label on top adds 9, giving 30.
    QTest::newRow("left") << "Left"
                          << "45" << 21.0;
    QTest::newRow("top") << "Top"
                         << "45" << 30.0;
    QTest::newRow("hidden") << "Hidden"
                            << "45" << 21.0;
    QTest::newRow("inline") << "Inline"
                            << "45" << 21.0;
    QTest::newRow("unknown is left") << "Right"
                                     << "45" << 21.0;
    QTest::newRow("two lines") << "Left"
                               << "45\nyears" << 36.0;
    // Gives the same 30 as the value "45" does, so fields below do not move up when a value is
    // empty.
    QTest::newRow("empty value still one row") << "Top"
                                               << "" << 30.0;
}

void PatientBlockTest::draw_field_advances_by_label_position()
{
    QFETCH(QString, position);
    QFETCH(QString, value);
    QFETCH(double, advance);
    QImage page(300, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // The second argument chooses between drawing (false) and measuring (true); everything else is
    // equal in the two painters.
    PatientFieldPainter drawing(painter, false, Qt::black, Qt::gray, 9, position);
    // The method returns the y at which the next field starts, not the height used, so the start
    // of 40 is added to the advance.
    QCOMPARE(drawing._draw_field(10, 40, QStringLiteral("Age"), value, 250), 40 + advance);
    PatientFieldPainter measuring(painter, true, Qt::black, Qt::gray, 9, position);
    // Taken after the drawing pass, so the comparison at the end shows what the measuring pass
    // alone changed, which must be nothing.
    QImage before = page.copy();
    QCOMPARE(measuring._draw_field(10, 40, QStringLiteral("Age"), value, 250), 40 + advance);
    painter.end();
    QCOMPARE(page, before);
}

void PatientBlockTest::layout_heights_data()
{
    // A rectangle 20 high, so the content decides; fields are one line each (pitch 21).
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<double>("height");
    // 6 of padding above and below and 7 rows of 21 make 159.
    QTest::newRow("vertical") << seven_fields({{"layout", "Vertical"}}) << 6 + 7 * 21 + 6.0;
    // Seven fields in three columns need 3 rows, the last one partly filled: 6 + 63 + 6 = 75.
    QTest::newRow("three columns of the column layout")
        << seven_fields({{"layout", "Horizontal"}, {"column_count", 3}}) << 6 + 3 * 21 + 6.0;
    QTest::newRow("unknown layout is the column layout")
        << seven_fields({{"layout", "Grid"}, {"column_count", 3}}) << 6 + 3 * 21 + 6.0;
    // Layout names are matched with their case. With two columns the seven fields take 4 rows, 96
    // in all.
    QTest::newRow("wrong case is the column layout")
        << seven_fields({{"layout", "horizontal"}, {"column_count", 2}}) << 6 + 4 * 21 + 6.0;
    // No layout is named, so this is the column layout too. A count below one is raised to one,
    // which gives the same 159 as the vertical layout.
    QTest::newRow("zero columns is one") << seven_fields({{"column_count", 0}}) << 6 + 7 * 21 + 6.0;
    QTest::newRow("negative columns is one") << seven_fields({{"column_count", -2}}) << 6 + 7 * 21 + 6.0;
    // The only row where the rectangle's own height comes back instead of a sum over the fields.
    QTest::newRow("compact keeps the rectangle") << seven_fields({{"layout", "Compact"}}) << 20.0;
    // Name heading: one line of pitch fsize + 8, then 8; six other fields in columns of 2.
    QTest::newRow("three-column with heading")
        << seven_fields({{"layout", "3-Column"}}) << 6 + 17 + 8 + 2 * 21 + 10 + 6.0;
    // Rows are 9 + 14 = 23 high and seven fields in two pairs per row need 4 of them: 6 + 92 + 6 +
    // 6 = 110.
    QTest::newRow("table rows of fsize + 14")
        << seven_fields({{"layout", "Table"}, {"column_count", 2}}) << 6 + 4 * 23 + 6 + 6.0;
}

void PatientBlockTest::layout_heights()
{
    QFETCH(QVariantMap, settings);
    QFETCH(double, height);
    QCOMPARE(paint_block(settings, stored_report()), height);
}

void PatientBlockTest::code_image_narrows_or_lowers_text_area_data()
{
    // One vertical field; the QR Code is 80 x 80 in a rectangle of height 100.
    QTest::addColumn<QString>("position");
    QTest::addColumn<double>("height");
    // The image covers y 4 to 84 and the text starts at 6 + 80 + 8 = 94. The total of 121 is more
    // than the rectangle's 100, so the block grows.
    QTest::newRow("centre puts text 10 below the image") << "Center" << 6 + 80 + 8 + 21 + 6.0;
    // The text needs only 6 + 21 + 6 = 33 and the code 80, so both fit into 100 side by side.
    QTest::newRow("right keeps the rectangle") << "Right" << 100.0;
    QTest::newRow("top right keeps the rectangle") << "Top Right" << 100.0;
}

void PatientBlockTest::code_image_narrows_or_lowers_text_area()
{
    QFETCH(QString, position);
    QFETCH(double, height);
    const QVariantMap settings{{"show_age", true}, {"layout", "Vertical"}, {"barcode_position", position}};
    QCOMPARE(PageRenderer::measure_patient_info(settings, stored_report(), 754), height);
    QImage page;
    paint_block(settings, stored_report(), &page, QRectF(0, 0, 754, 100));
    // Centred across, the code starts at (754 - 80) / 2 = 337; at the right it ends 10 before the
    // edge, so at 754 - 10 - 80 = 664. "Right" also centres it in the height, (100 - 80) / 2 = 10,
    // while the other two start at 4. The box is then counted in an area one pixel larger on each
    // side and must still come to 80 x 80, which needs a block background that is not pure white.
    const QRect image = position == QLatin1String("Center")  ? QRect(337, 4, 80, 80)
                        : position == QLatin1String("Right") ? QRect(664, 10, 80, 80)
                                                             : QRect(664, 4, 80, 80);
    // The code's white box and its dark modules stand where the placement says.
    QCOMPARE(count_color(page, image.adjusted(-1, -1, 1, 1), Qt::white, 0)
                 + count_color(page, image.adjusted(-1, -1, 1, 1), Qt::black, 0),
             80 * 80);
    // The count above would also accept a plain white box; this one asks for real modules inside
    // it.
    QVERIFY(count_color(page, image, Qt::black, 0) > 600);
}

void PatientBlockTest::code_image_left_moves_text_right()
{
    // A white background and no bottom line leave the text as the only ink to the right of the
    // code, which the column scan below depends on.
    const QVariantMap settings{{"show_age", true},
                               {"layout", "Vertical"},
                               {"barcode_position", "Left"},
                               {"bg_color", "#FFFFFF"},
                               {"border_bottom", false}};
    QImage page;
    paint_block(settings, stored_report(), &page, QRectF(0, 0, 754, 100));
    QVERIFY(count_color(page, QRect(10, 6, 80, 80), Qt::black, 0) > 600);
    int text_left = -1;
    // The code ends at x 90, so the scan begins just beyond it and stops at the first column with
    // ink. If there is none, text_left stays -1 and the check fails.
    for (int x = 91; x < 200 && text_left < 0; ++x) {
        if (count_ink(page, QRect(x, 6, 1, 30)) > 0) {
            text_left = x;
        }
    }
    // The text area starts 10 to the right of the code, at 100. The 3 pixels of slack allow for
    // the blank space a glyph may have at its left.
    QVERIFY2(text_left >= 100 && text_left <= 103, qPrintable(QString::number(text_left)));
}

void PatientBlockTest::wide_code_stands_above_the_fields_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("above");
    // 25 characters against 12 in the short label. A Code 39 symbol grows with every character, so
    // this one is about twice as wide.
    const QString longest = QStringLiteral("SMP-2026-0001-HAEMATOLOGY");
    QTest::newRow("short label at the right") << "Right"
                                              << "SMP-0A1B2C3D" << false;
    QTest::newRow("long label at the right") << "Right" << longest << true;
    QTest::newRow("long label at the left") << "Left" << longest << true;
    QTest::newRow("long label at the top right") << "Top Right" << longest << true;
}

// A Code 39 label that would squeeze the fields into a sliver stands above them, centred, as
// a centred code does; a short one keeps its place beside them.
void PatientBlockTest::wide_code_stands_above_the_fields()
{
    QFETCH(QString, position);
    QFETCH(QString, label);
    QFETCH(bool, above);
    ReportHeading report = stored_report();
    report.sample_id = label;
    const QVariantMap placed{{"barcode_type", "Code39"}, {"barcode_position", position}};
    QVariantMap centred = placed;
    centred.insert("barcode_position", "Center");
    const double height = PageRenderer::measure_patient_info(placed, report, 754);
    // A code moved above must take exactly the height of one that was centred from the start. For
    // the short label there is no such demand, only the limit on the next line.
    if (above) QCOMPARE(height, PageRenderer::measure_patient_info(centred, report, 754));
    QVERIFY(height < 200);
    // Bars (pure black; the field texts are grey) at the top of the block's middle.
    QImage page;
    paint_block(placed, report, &page, QRectF(0, 0, 754, 100));
    // The middle of the block is x 377. A centred code has bars in this window, and one that stays
    // at the side does not reach it.
    QCOMPARE(count_color(page, QRect(360, 6, 30, 20), Qt::black, 0) > 0, above);
}

void PatientBlockTest::a_code_beside_the_fields_leaves_their_labels_room_data()
{
    QTest::addColumn<QVariantMap>("layout");
    QTest::addColumn<bool>("above");
    QTest::addColumn<QString>("sample_id");
    const QString long_id = QStringLiteral("SMP-4E7B2D/9A");
    // The same layout as the next row but with a shorter ID, so the two rows differ only in how
    // much room the code and the value need.
    QTest::newRow("two columns keep the code beside")
        << QVariantMap{{"layout", "Horizontal"}} << false << QStringLiteral("SMP-9A");
    // Beside the code, the ID would break in its column.
    QTest::newRow("two columns of a long ID need more") << QVariantMap{{"layout", "Horizontal"}} << true << long_id;
    QTest::newRow("labels inline keep it beside")
        << QVariantMap{{"layout", "Horizontal"}, {"label_position", "Inline"}} << false << long_id;
    // The label cell gets a fixed 35 % of each pair, so once a code narrows the pairs, the cells
    // become too small sooner than labels that run inline with their value.
    QTest::newRow("a table's label cells need more") << QVariantMap{{"layout", "Table"}} << true << long_id;
    QTest::newRow("long labels need more") << QVariantMap{{"layout", "Horizontal"},
                                                          {"label_sample_id", "Sample identification number"},
                                                          {"label_doctor", "Referring consultant physician"}}
                                           << true << long_id;
    QTest::newRow("long labels on top need more")
        << QVariantMap{{"layout", "Horizontal"},
                       {"label_position", "Top"},
                       {"label_sample_id", "Sample identification number and barcode"}}
        << true << long_id;
    // The label is long here too, but a single column has the whole width left beside the code, so
    // nothing has to move.
    QTest::newRow("one column of long labels has room")
        << QVariantMap{{"layout", "Vertical"}, {"label_sample_id", "Sample identification number"}} << false << long_id;
}

// A linear code beside the fields leaves every column room for its label and its value's words;
// where it cannot, the code stands above the fields, centred.
void PatientBlockTest::a_code_beside_the_fields_leaves_their_labels_room()
{
    QFETCH(QVariantMap, layout);
    QFETCH(bool, above);
    QFETCH(QString, sample_id);
    ReportHeading report = stored_report();
    report.sample_id = sample_id;
    QVariantMap settings = seven_fields(layout);
    // Must come after seven_fields, which turned the code off; inserting a map replaces the values
    // of keys that are already there.
    settings.insert({{"show_qr_code", true}, {"barcode_type", "Code39"}, {"barcode_position", "Right"}});
    QImage page;
    paint_block(settings, report, &page, QRectF(0, 0, 754, 100));
    // Bars (pure black; the field texts are grey) at the top of the block's middle.
    QCOMPARE(count_color(page, QRect(360, 6, 30, 20), Qt::black, 0) > 0, above);
    // Beside the fields the code stands at the right, centred on the block's height.
    QCOMPARE(count_color(page, QRect(600, 45, 40, 10), Qt::black, 0) > 0, !above);
}

void PatientBlockTest::border_and_bottom_line_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<bool>("sides");
    // The red border on a white background lets the two line probes count red without meeting any
    // other colour.
    const QVariantMap red{{"border_color", "#FF0000"}, {"show_qr_code", false}, {"bg_color", "#FFFFFF"}};
    QVariantMap thin = red;
    QVariantMap frame = red;
    frame.insert("border_width", 2);
    QVariantMap frame_bottom = frame;
    // Leaving this key out is not the same as setting it to true. Without it a border width gives
    // the full frame; with it the width applies to the bottom line only.
    frame_bottom.insert("border_bottom", true);
    QVariantMap nothing = red;
    nothing.insert("border_bottom", false);
    // With neither a width nor the bottom key, the bottom line is still drawn. Only an explicit
    // false, as in the last row, removes it.
    QTest::newRow("no width: bottom line") << thin << true << false;
    QTest::newRow("width: full frame") << frame << true << true;
    QTest::newRow("width with bottom only") << frame_bottom << true << false;
    QTest::newRow("no width, no bottom") << nothing << false << false;
}

void PatientBlockTest::border_and_bottom_line()
{
    QFETCH(QVariantMap, settings);
    QFETCH(bool, bottom);
    QFETCH(bool, sides);
    QImage page;
    // The rectangle covers y 20 to 99 and starts at x 20, so the probes read its last row and its
    // first column. Both skip the corners, so a side line is not mistaken for the bottom line or
    // the other way round.
    paint_block(settings, stored_report(), &page, QRectF(20, 20, 700, 80));
    QCOMPARE(count_color(page, QRect(40, 99, 600, 1), Qt::red, 40) > 500, bottom);
    QCOMPARE(count_color(page, QRect(20, 30, 1, 60), Qt::red, 40) > 50, sides);
}

void PatientBlockTest::table_stripes_value_cells()
{
    QVariantMap settings = seven_fields({{"layout", "Table"}, {"column_count", 2}, {"table_border_width", 0}});
    // Five fields are left, which makes three rows of two pairs with the last pair empty. The
    // check of the unfilled cell needs this odd number.
    settings.remove("show_email");
    settings.remove("show_sample_id");
    QImage page;
    const double used = paint_block(settings, stored_report(), &page);
    // 6 + 69 + 6 + 6 = 87, with rows of 23.
    QCOMPARE(used, 6 + 3 * 23 + 6 + 6.0);
    // Pair width (754 - 20 - 20) / 2 = 357, label 35 % of it; value cells start 125 in.
    const int value_x = 0 + 10 + 125 + 200;
    // Probes sit 2 below the top of a row and 200 into the value cell, away from the short texts.
    // The second row starts at 6 + 23 and is the striped one; the first stays white.
    QVERIFY(same_color(page.pixelColor(value_x, 6 + 23 + 2), QColor("#F4F4F5"), 1));
    QVERIFY(same_color(page.pixelColor(value_x, 6 + 2), QColor("#FFFFFF"), 1));
    // x 12 lies in the label cell, which has a fill of its own, different from the stripe.
    QVERIFY(same_color(page.pixelColor(12, 6 + 23 + 2), QColor("#F8FAFC"), 1));
    // The last row's right pair holds no field: no fill there.
    QCOMPARE(page.pixelColor(10 + 357 + 20, 6 + 46 + 2), QColor(Qt::white));
}

void PatientBlockTest::measuring_paints_nothing_and_agrees()
{
    for (const char* layout : {"Horizontal", "Vertical", "3-Column", "Table", "Compact"}) {
        const QVariantMap settings =
            seven_fields({{"layout", layout}, {"show_qr_code", true}, {"barcode_position", "Center"}});
        QImage page(794, 400, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        // The last argument asks for measuring only. A painter has to be passed even so, and its
        // page is kept to see what was painted.
        const double measured =
            PageRenderer::render_patient_info(painter, QRectF(0, 0, 754, 20), settings, stored_report(), true);
        painter.end();
        const QImage untouched = page.copy();
        // paint_block must use the same width and rectangle height as the measuring call above,
        // since the compact layout returns the rectangle's height.
        QCOMPARE(measured, paint_block(settings, stored_report()));
        // measure_patient_info gives the same figure but never less than 100, so a height of 20
        // from the compact layout comes back as 100.
        QCOMPARE(PageRenderer::measure_patient_info(settings, stored_report(), 754), std::max(100.0, measured));
        // Dividers, the compact line and the table still go to the (scratch) painter.
        if (QByteArray(layout) == "Horizontal" || QByteArray(layout) == "Vertical") {
            QVERIFY2(count_ink(untouched, untouched.rect()) == 0, layout);
        }
    }
}

void PatientBlockTest::code_in_printed_pdf_scans_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("decoded");
    // A QR Code holds several lines of report data even when the content setting names the sample
    // ID. The doctor appears without the title, and the date in its stored form.
    QTest::newRow("qr code") << "QR Code"
                             << "Sample ID"
                             << "QRCode"
                             << QByteArray(
                                    "Patient: Mr John Smith\nAge/Gender: 45/Male\nSample ID: S-1\n"
                                    "Test: CBC\nDate: 2024-03-05 10:20:00\nDoctor: Ana Ruiz");
    // A linear code carries the bare ID and none of the other lines.
    QTest::newRow("code 128") << "Code128"
                              << "Sample ID"
                              << "Code128" << QByteArray("S-1");
    // Code 39 carries the report id alone, with no check character.
    QTest::newRow("code 39") << "Code39"
                             << "Report ID"
                             << "Code39" << QByteArray("412");
    // The expected bytes end in a blank, and the comparison is exact, so it must not be trimmed
    // away.
    QTest::newRow("pdf417") << "PDF417"
                            << "Sample ID"
                            << "PDF417" << QByteArray("S-1 ");
}

// The block as the PDF output writes it, the page rasterised at 300 dpi by poppler.
void PatientBlockTest::code_in_printed_pdf_scans()
{
    QFETCH(QString, type);
    QFETCH(QString, content);
    QFETCH(QString, format);
    QFETCH(QByteArray, decoded);
    const QVariantMap settings{
        {"show_name", true}, {"show_age", true}, {"barcode_type", type}, {"barcode_content", content}};
    const QImage page = pdf_raster(
        [&](QPainter& painter) {
            PageRenderer::render_patient_info(painter, QRectF(20, 120, 754, 100), settings, stored_report());
        },
        300);
    QVERIFY(!page.isNull());
    // Only the top third of the page goes to the decoder. The block starts at y 120, so moving it
    // far down would put the code outside the cut.
    QCOMPARE(zxing_decode(page.copy(0, 0, page.width(), page.height() / 3), format), decoded);
}

// Grey text ink (antialiased or not): neither the white page nor the pure black of code modules.
int text_ink(const QImage& page, const QRect& area)
{
    int count = 0;
    // Callers may pass an area that reaches past the page; reading a pixel outside an image is not
    // allowed, so the area is clipped first.
    const QRect clipped = area & page.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            // Compares whole pixels including alpha, which works on opaque pages, where each pixel
            // has the full alpha that qRgb sets. Code modules count for nothing only as long as
            // their edges are not antialiased.
            if (pixel != qRgb(255, 255, 255) && pixel != qRgb(0, 0, 0)) ++count;
        }
    }
    return count;
}

void PatientBlockTest::a_single_word_stays_inside_its_column_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("label_position");
    QTest::addColumn<QString>("field");
    const QString word = QStringLiteral("W").repeated(90);
    // Every layout is combined with each label position and each field, 5 x 3 x 2 = 30 rows, named
    // by all three so that a failure can be placed at once.
    for (const char* layout : {"Vertical", "Horizontal", "3-Column", "Table", "Compact"}) {
        for (const char* position : {"Left", "Top", "Inline"}) {
            for (const char* field : {"first_name", "sample_id"}) {
                QTest::addRow("%s, label %s, %s", layout, position, field) << layout << position << field;
            }
        }
    }
}

// A one-word name or Sample ID far wider than its column wraps or is cut short inside it: no
// text ink reaches the QR Code's column at the right, nor the page beyond the block.
void PatientBlockTest::a_single_word_stays_inside_its_column()
{
    QFETCH(QString, layout);
    QFETCH(QString, label_position);
    QFETCH(QString, field);
    ReportHeading report = stored_report();
    const QString word = QStringLiteral("W").repeated(90);
    if (field == QLatin1String("first_name")) {
        report.first_name = word;
    } else {
        report.sample_id = word;
    }
    // A white background and no bottom line matter here: a tint or a grey line would count as text
    // ink in the code's column.
    const QVariantMap settings{{"show_name", true},     {"show_age", true},       {"show_sample_id", true},
                               {"show_date", true},     {"layout", layout},       {"label_position", label_position},
                               {"bg_color", "#FFFFFF"}, {"border_bottom", false}, {"barcode_position", "Right"}};
    QImage page;
    const double height = paint_block(settings, report, &page, QRectF(0, 0, 754, 100));
    // Set this variable to an existing directory to keep the painted pages for viewing. Unset or
    // empty, nothing is written, and the checks are the same either way.
    if (!qEnvironmentVariableIsEmpty("CORVUN_KEEP_PAGES")) {
        page.save(QStringLiteral("%1/single_word_%2_%3_%4.png")
                      .arg(qEnvironmentVariable("CORVUN_KEEP_PAGES"), layout, label_position, field));
    }
    // Without this, a block that drew no text at all would pass the next check.
    QVERIFY(text_ink(page, QRect(10, 0, 500, 100)) > 0);
    // Starts 4 before the code at 664 and runs 134 wide to the page's edge at 794, so it covers
    // the gap, the code and the 40 beyond the block.
    const QRect code_column(664 - 4, 0, 754 - 664 + 4 + 40, static_cast<int>(height));
    QCOMPARE(text_ink(page, code_column), 0);
}

void PatientBlockTest::a_code_its_box_cannot_hold_prints_as_text_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("label");
    // 400 characters are too many to encode at all. The other two rows have 120, which can be
    // encoded but need more width than the block has.
    QTest::newRow("Code 128 payload beyond the symbology") << "Code128" << QStringLiteral("A").repeated(400);
    QTest::newRow("Code 128 too wide for the block") << "Code128" << QStringLiteral("AB12").repeated(30);
    QTest::newRow("Code 39 too wide for the block") << "Code39" << QStringLiteral("AB12").repeated(30);
}

// The code's text stands where the code would, on one line inside the block, in place of bars
// that would not fit or could not be made.
void PatientBlockTest::a_code_its_box_cannot_hold_prints_as_text()
{
    QFETCH(QString, type);
    QFETCH(QString, label);
    ReportHeading report = stored_report();
    report.sample_id = label;
    const QVariantMap settings{{"show_age", true},
                               {"barcode_type", type},
                               {"barcode_content", "Sample ID"},
                               {"bg_color", "#FFFFFF"},
                               {"border_bottom", false}};
    QImage page;
    paint_block(settings, report, &page, QRectF(0, 0, 754, 100));
    if (!qEnvironmentVariableIsEmpty("CORVUN_KEEP_PAGES")) {
        page.save(QStringLiteral("%1/code_text_%2_%3.png")
                      .arg(qEnvironmentVariable("CORVUN_KEEP_PAGES"), type)
                      .arg(label.size()));
    }
    // Black type in the band above the fields, no bars (a bar is a full-height black column),
    // and nothing beyond the block's sides.
    const QRect band(0, 4, 754, 42);
    // The tolerance of 80 lets the dark edge pixels of antialiased letters count, so that thin
    // type is found as well.
    QVERIFY(count_color(page, band, Qt::black, 80) > 50);
    // Tests each column by itself: a bar would make all 30 rows pure black, whereas a letter
    // leaves some rows free.
    for (int x = 0; x < 754; ++x) QVERIFY(count_color(page, QRect(x, 4, 1, 30), Qt::black, 0) < 30);
    // The 40 columns to the right of the block must be blank, so text too long for the line has to
    // be cut, not run on.
    QCOMPARE(count_ink(page, QRect(754, 0, 40, 100)), 0);
}

void PatientBlockTest::a_direction_control_reorders_nothing_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("label_position");
    for (const char* layout : {"Compact", "Horizontal", "Vertical", "Table", "3-Column"}) {
        QTest::addRow("%s", layout) << layout << "Inline";
        QTest::addRow("%s, label at the left", layout) << layout << "Left";
    }
}

// Right-to-left overrides, embeddings and isolates typed into values print as nothing: the
// block is pixel for pixel the block of the same values without them, so no digit of the
// value or of the fields after it moves.
void PatientBlockTest::a_direction_control_reorders_nothing()
{
    QFETCH(QString, layout);
    QFETCH(QString, label_position);
    // The code is off so that the comparison covers the fields alone.
    const QVariantMap settings{
        {"show_name", true}, {"show_age", true}, {"show_sample_id", true},           {"show_phone", true},
        {"show_date", true}, {"layout", layout}, {"label_position", label_position}, {"show_qr_code", false}};
    ReportHeading plain = stored_report();
    plain.sample_id = QStringLiteral("SMP-1234 5678");
    plain.age = QStringLiteral("45");
    plain.phone = QStringLiteral("98765 43210");
    ReportHeading controlled = plain;
    // U+202E and U+202B start a right-to-left override and embedding, U+2067 an isolate, U+202D a
    // left-to-right override, while U+2069 and U+202C close such runs. Several are left open, so
    // their effect could otherwise reach the text that follows on the line. With them taken out,
    // each value equals the one in `plain`.
    controlled.sample_id = QStringLiteral("SMP-12\u202E34 56\u202B78");
    controlled.age = QStringLiteral("4\u20675");
    controlled.phone = QStringLiteral("\u202D98765\u2069 43210\u202C");
    QImage expected;
    QImage printed;
    paint_block(settings, plain, &expected, QRectF(0, 0, 754, 100));
    paint_block(settings, controlled, &printed, QRectF(0, 0, 754, 100));
    if (!qEnvironmentVariableIsEmpty("CORVUN_KEEP_PAGES")) {
        printed.save(
            QStringLiteral("%1/bidi_%2_%3.png").arg(qEnvironmentVariable("CORVUN_KEEP_PAGES"), layout, label_position));
    }
    // Compares complete images, so a shift of one pixel anywhere fails. Both pages are painted
    // with the same settings and rectangle.
    QCOMPARE(printed, expected);
}

void PatientBlockTest::a_code_39_leaves_every_identity_whole_data()
{
    QTest::addColumn<QVariantMap>("layout");
    QTest::addColumn<QString>("position");
    QTest::newRow("two columns, code at the right") << QVariantMap{{"layout", "Horizontal"}} << "Right";
    QTest::newRow("two columns, code at the left") << QVariantMap{{"layout", "Horizontal"}} << "Left";
    QTest::newRow("two columns, code at the top right") << QVariantMap{{"layout", "Horizontal"}} << "Top Right";
    QTest::newRow("three columns of fields") << QVariantMap{{"layout", "Horizontal"}, {"column_count", 3}} << "Right";
    QTest::newRow("labels on top") << QVariantMap{{"layout", "Horizontal"}, {"label_position", "Top"}} << "Right";
    QTest::newRow("labels inline") << QVariantMap{{"layout", "Horizontal"}, {"label_position", "Inline"}} << "Right";
    QTest::newRow("labels hidden") << QVariantMap{{"layout", "Horizontal"}, {"label_position", "Hidden"}} << "Right";
    QTest::newRow("table") << QVariantMap{{"layout", "Table"}} << "Right";
    QTest::newRow("3-column layout") << QVariantMap{{"layout", "3-Column"}} << "Right";
    QTest::newRow("one column") << QVariantMap{{"layout", "Vertical"}} << "Right";
}

// With Code 39 chosen the code takes beside the fields only what they leave, so the printed
// block, read back from a PDF, holds the sample ID in its field and every word of the name and
// the doctor whole, and the code scans as the sample ID.
void PatientBlockTest::a_code_39_leaves_every_identity_whole()
{
    QFETCH(QVariantMap, layout);
    QFETCH(QString, position);
    const QString sample = QStringLiteral("SMP-DE541C62");
    ReportHeading report = stored_report();
    report.sample_id = sample;
    // Long names make the columns tight, so a code that took too much width would force a break
    // inside a word.
    report.first_name = QStringLiteral("Venkatalakshmi");
    report.last_name = QStringLiteral("Ramachandran");
    report.doctor_name = QStringLiteral("Subramaniam Krishnamoorthy");
    QVariantMap settings = seven_fields(layout);
    settings.insert({{"show_qr_code", true},
                     {"barcode_type", "Code39"},
                     {"barcode_content", "Sample ID"},
                     {"barcode_position", position},
                     {"bg_color", "#FFFFFF"}});
    // One function paints for both the text extraction and the raster image, so the words and the
    // scan are judged on the same block.
    const auto paint = [&](QPainter& painter) {
        PageRenderer::render_patient_info(painter, QRectF(20, 20, 754, 100), settings, report);
    };
    // simplified() turns each line break into a single blank. A name may therefore wrap between
    // words, but a word or an ID broken in the middle no longer matches.
    const QString text = pdf_text(paint).simplified();
    // The sample ID prints twice: in its field and under the bars.
    QVERIFY2(text.count(sample) == 2, qPrintable(text));
    for (const QString& whole : {QStringLiteral("Venkatalakshmi"), QStringLiteral("Ramachandran"),
                                 QStringLiteral("Subramaniam"), QStringLiteral("Krishnamoorthy")}) {
        QVERIFY2(text.contains(whole), qPrintable(whole + QStringLiteral(" in: ") + text));
    }
    const QImage page = pdf_raster(paint, 300);
    if (!qEnvironmentVariableIsEmpty("CORVUN_KEEP_PAGES")) {
        // 700 rows at 300 dpi are 224 units at 96 dpi, enough for the rectangle, which ends at
        // 120, with room for the block to grow. The decoder below gets the same cut.
        page.copy(0, 0, page.width(), 700)
            .save(QStringLiteral("%1/code39_%2.png")
                      .arg(qEnvironmentVariable("CORVUN_KEEP_PAGES"), QString::fromLatin1(QTest::currentDataTag())));
    }
    // The scan must return the ID and nothing else, so a check character added to the symbol would
    // fail here.
    QCOMPARE(zxing_decode(page.copy(0, 0, page.width(), 700), QStringLiteral("Code39")), sample.toLatin1());
}

// Defines main() and the application object that fonts need, so each of the two test classes has
// to be built as its own program.
QTEST_MAIN(PatientBlockTest)
#include "test_patient_block.moc"
