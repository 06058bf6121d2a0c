// The HTML page mock-up read as text: its style rules one by one, the patient and pathologist
// blocks it draws, what it escapes and what it refuses to write.
#include "data/json_text.h"
#include "support/shot_path.h"
#include "unwired/render/html_preview/preview_page.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <stdexcept>

namespace {

// Builds a complete page from two JSON texts, so a test can pass only the settings it is about and
// read the outcome with the helpers below. Header and footer are fixed marker divs. The body
// settings come first here because most tests vary them, while _build_page takes the lab info
// before them. An exception from the build passes straight through to the test, which the refusal
// tests rely on.
QString page(const QString& body_cfg = QStringLiteral("{}"), const QString& lab_info = QStringLiteral("{}"))
{
    return LivePreviewPage::_build_page(QStringLiteral("<div id=\"hdr\">H</div>"),
                                        QStringLiteral("<div id=\"ftr\">F</div>"), json_loads(lab_info),
                                        json_loads(body_cfg));
}

// The declarations of the style rule whose selector is `selector`, as written between the braces.
QString rule(const QString& html, const QString& selector)
{
    // The first section() call drops all up to and including the opening tag, the second keeps
    // what stands before the closing one. Inline style attributes in the body therefore can't be
    // mistaken for rules.
    const QString style = html.section(QStringLiteral("<style>"), 1).section(QStringLiteral("</style>"), 0, 0);
    // Each rule has to stand on a line of its own as "selector { declarations }". The multiline
    // anchors make the whole selector count: asking for ".content td" does not find the line of
    // ".content tr:nth-child(even) td". Escaping is needed since selectors such as "*" and ".a4"
    // hold regular expression characters.
    const QRegularExpression line(QStringLiteral("^%1 \\{ (.*) \\}$").arg(QRegularExpression::escape(selector)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(style);
    // The marker text keeps a missing rule apart from one with nothing between its braces, and it
    // shows up in the failure message of a comparison.
    return match.hasMatch() ? match.captured(1) : QStringLiteral("<no rule>");
}

// The body lines of the content element: heading, patient block, result table, pathologist block.
QStringList content_lines(const QString& html)
{
    // The cut depends on the exact line breaks around the content element and on the footer area
    // following it directly. Each block must also be written as a single line, because callers
    // pick blocks by line index: a line break inside the patient block would shift the table and
    // the pathologist block.
    return html.section(QStringLiteral("<div class=\"content\">\n"), 1)
        .section(QStringLiteral("\n</div>\n<div class=\"footer-area\">"), 0, 0)
        .split(QLatin1Char('\n'));
}

// value() gives an empty string for an index past the end, so a page with too few lines leads to a
// failed comparison, not to an out-of-range access.
QString patient_block(const QString& html) { return content_lines(html).value(1); }
QString pathologist_block(const QString& html) { return content_lines(html).value(3); }

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the rows for the
// slot named without that ending, which then runs once per row. QFETCH looks a cell up by the
// variable's name, so column names and variable names have to stay equal. The slots share no
// members; each one builds the pages it needs.
class LivePreviewPageTest : public QObject {
    Q_OBJECT

private slots:
    // Pins the full declaration text of each listed rule, down to spaces and order, for a page
    // built from empty maps. A changed default has to be changed here as well.
    void empty_maps_give_the_default_page_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("declarations");
        QTest::newRow("*") << "*"
                           << "margin:0; padding:0; box-sizing:border-box;";
        QTest::newRow("body") << "body"
                              << "background:#e0e0e0; display:flex; justify-content:center; padding:20px;"
                                 " font-family:'Segoe UI',sans-serif;";
        QTest::newRow(".a4") << ".a4"
                             << "width:794px; min-height:1123px; background:#fff;"
                                " box-shadow:0 2px 20px rgba(0,0,0,.15); display:flex; flex-direction:column;";
        QTest::newRow(".header-area") << ".header-area"
                                      << "flex-shrink:0;";
        QTest::newRow(".content") << ".content"
                                  << "flex:1; padding:30px 40px; color:#333;";
        QTest::newRow(".content h2") << ".content h2"
                                     << "font-size:16px; color:#0D9488; margin-bottom:14px;";
        QTest::newRow(".content table") << ".content table"
                                        << "width:100%; border-collapse:collapse; margin-top:10px;";
        QTest::newRow(".content th") << ".content th"
                                     << "background:#0D9488; color:#FFFFFF; padding:8px; font-size:11px;"
                                        " text-align:left; font-family:'Segoe UI',sans-serif;";
        QTest::newRow(".content td") << ".content td"
                                     << "border:1px solid #E5E7EB; padding:6px 8px; font-size:11px; color:#333333;"
                                        " background:#FFFFFF;";
        // The row's title differs from its selector here; the lookup uses the selector column, the
        // title only labels the row in the test output.
        QTest::newRow("even rows") << ".content tr:nth-child(even) td"
                                   << "background:#F9FAFB;";
        QTest::newRow(".footer-area") << ".footer-area"
                                      << "flex-shrink:0; margin-top:auto;";
    }

    void empty_maps_give_the_default_page()
    {
        QFETCH(QString, selector);
        QFETCH(QString, declarations);
        const QString html = page();
        QCOMPARE(rule(html, selector), declarations);
        QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
        QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        // Without a "name" in the lab info the heading falls back to "Lab Name".
        QCOMPARE(content_lines(html).value(0), QStringLiteral("<h2>Lab Name \u2014 Sample Report</h2>"));
        // A single style element is what lets rule() look only at the first one.
        QCOMPARE(html.count(QStringLiteral("<style>")), 1);
    }

    // Null is accepted for the whole body styling but not for one section in it: Json() builds the
    // same page as leaving the argument out, while "table": null throws. An empty section map is
    // fine and takes the defaults key by key.
    void a_null_body_and_a_null_section_entry_differ()
    {
        const QString all_defaults = page();
        QCOMPARE(LivePreviewPage::_build_page({}, {}, Json::object(), Json()),
                 LivePreviewPage::_build_page({}, {}, Json::object()));
        QCOMPARE(page(QStringLiteral("{\"table\": {}, \"patient\": {}, \"pathologist\": {}}")), all_defaults);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, page(QStringLiteral("{\"table\": null}")));
    }

    // Gives all table keys values other than the defaults and follows each one to where it is
    // written. Colours with three, six and eight hex digits are taken and written unchanged.
    void a_table_map_reaches_its_rules()
    {
        const QString html = page(QStringLiteral(
            "{\"table\": {\"th_bg\": \"#112233\", \"th_text\": \"#abc\", \"th_font_size\": 15, \"th_font\": "
            "\"Georgia\","
            " \"td_bg\": \"#FFFFFF00\", \"td_alt_bg\": \"#eeeeee\", \"td_text\": \"#000\", \"td_font_size\": 9,"
            " \"border_color\": \"#999999\", \"border_width\": 3, \"border_radius\": 6, \"unknown\": \"x;}\"}}"));
        // The heading has no colour key of its own: it takes the header cells' background, so
        // th_bg changes two rules.
        QCOMPARE(rule(html, ".content h2"), QStringLiteral("font-size:16px; color:#112233; margin-bottom:14px;"));
        // A radius above zero adds two declarations at the end of the table rule. The overflow one
        // goes with the radius, as without it the cell backgrounds would paint over the rounded
        // corners.
        QCOMPARE(rule(html, ".content table"), QStringLiteral("width:100%; border-collapse:collapse; margin-top:10px;"
                                                              " border-radius:6px; overflow:hidden;"));
        QCOMPARE(rule(html, ".content th"),
                 QStringLiteral("background:#112233; color:#abc; padding:8px; font-size:15px;"
                                " text-align:left; font-family:'Georgia',sans-serif;"));
        QCOMPARE(rule(html, ".content td"), QStringLiteral("border:3px solid #999999; padding:6px 8px; font-size:9px;"
                                                           " color:#000; background:#FFFFFF00;"));
        QCOMPARE(rule(html, ".content tr:nth-child(even) td"), QStringLiteral("background:#eeeeee;"));
        // A key the page does not know is passed over without an error, and its value must not
        // turn up anywhere, even though the same text would end a declaration and a rule.
        QVERIFY(!html.contains(QStringLiteral("x;}")));
        // The patient block takes its outline's width from the table settings, 3 here, but its
        // colour from its own border_color, which is still the default.
        QVERIFY(patient_block(html).contains(QStringLiteral("border:3px solid #D1FAE5; ")));
    }

    // Zero means different things for the two keys. A width of 0 is written out as "0px" in both
    // the cells and the patient block, and does not fall back to the default of 1. A radius of 0
    // leaves out the radius together with its overflow declaration.
    void border_width_zero_and_square_corners()
    {
        const QString html = page(QStringLiteral("{\"table\": {\"border_width\": 0, \"border_radius\": 0}}"));
        QCOMPARE(rule(html, ".content td"), QStringLiteral("border:0px solid #E5E7EB; padding:6px 8px; font-size:11px;"
                                                           " color:#333333; background:#FFFFFF;"));
        QCOMPARE(rule(html, ".content table"),
                 QStringLiteral("width:100%; border-collapse:collapse; margin-top:10px;"));
        QVERIFY(!html.contains(QStringLiteral("overflow:hidden")));
        QVERIFY(patient_block(html).contains(QStringLiteral("border:0px solid #D1FAE5; ")));
    }

    void patient_layouts_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("block");
        // The outer div shared by the layouts other than Compact, with the default look. Its 1px
        // outline is the table's default border width.
        const QString box = QStringLiteral(
            "<div style=\"background:#F0FDFA; border:1px solid #D1FAE5; border-radius:8px; padding:12px;"
            " margin-bottom:14px; font-family:'Segoe UI',sans-serif; font-size:12px;\">");
        // Both values go into one arg() call, so text put in for the first place is not searched
        // again for a second place mark.
        const auto field = [](const QString& label, const QString& value) {
            return QStringLiteral(
                       "<div><span style=\"color:#0D9488; font-weight:600;\">%1</span>"
                       " <span style=\"color:#1F2937;\">%2</span></div>")
                .arg(label, value);
        };
        // The grid fills row by row, so the order of the fields decides which ones stand side by
        // side: Patient next to Age, then Gender next to Report Date.
        const QString two_columns =
            box + QStringLiteral("<div style=\"display:grid; grid-template-columns:1fr 1fr; gap:6px 20px;\">")
            + field("Patient:", "Rahul Sharma") + field("Age:", "35") + field("Gender:", "Male")
            + field("Report Date:", "2026-02-17") + field("Ref. Doctor:", "Dr. Anil Mehta")
            + field("Sample ID:", "SMP-001") + QStringLiteral("</div></div>");
        // Not just the two-column block with another grid: the labels are shorter ("Doctor:",
        // "Date:"), the lab is added and the gender is left out.
        const QString three_columns =
            box + QStringLiteral("<div style=\"display:grid; grid-template-columns:1fr 1fr 1fr; gap:6px 20px;\">")
            + field("Patient:", "Rahul Sharma") + field("Doctor:", "Dr. Anil Mehta") + field("Date:", "2026-02-17")
            + field("Age:", "35") + field("Lab:", "City Lab") + field("Sample ID:", "SMP-001")
            + QStringLiteral("</div></div>");
        // Only the label cells of the first row carry a width. One row is enough to size the
        // columns of a table, so the second row is expected without it.
        const auto label_cell = [](const QString& text, bool first_row) {
            return QStringLiteral(
                       "<td style=\"background:#F8FAFC; padding:4px 8px; font-weight:600; color:#0D9488;"
                       " border:1px solid #E2E8F0;%1\">%2</td>")
                .arg(first_row ? QStringLiteral(" width:25%;") : QString(), text);
        };
        const auto value_cell = [](const QString& text) {
            return QStringLiteral("<td style=\"padding:4px 8px; color:#1F2937; border:1px solid #E2E8F0;\">%1</td>")
                .arg(text);
        };
        QTest::newRow("Horizontal") << "Horizontal" << two_columns;
        QTest::newRow("Table") << "Table"
                               << box + QStringLiteral("<table style=\"width:100%; border-collapse:collapse;\"><tr>")
                                      + label_cell("Patient", true) + value_cell("Rahul Sharma")
                                      + label_cell("Age", true) + value_cell("35") + QStringLiteral("</tr><tr>")
                                      + label_cell("Gender", false) + value_cell("Male") + label_cell("Date", false)
                                      + value_cell("2026-02-17") + QStringLiteral("</tr></table></div>");
        // Compact has no background, outline or radius and writes values without labels on one
        // line, with a rule below in place of the box. Its padding is vertical only.
        QTest::newRow("Compact")
            << "Compact"
            << QStringLiteral(
                   "<div style=\"padding:12px 0; margin-bottom:14px; font-family:'Segoe UI',sans-serif;"
                   " font-size:12px; border-bottom:1px solid #D1FAE5;\">"
                   "<span style=\"color:#1F2937; font-weight:600;\">Rahul Sharma</span> &nbsp;|&nbsp;"
                   "<span style=\"color:#1F2937;\">35</span> &nbsp;|&nbsp;"
                   "<span style=\"color:#1F2937;\">Male</span> &nbsp;|&nbsp;"
                   "<span style=\"color:#1F2937;\">2026-02-17</span> &nbsp;|&nbsp;"
                   "<span style=\"color:#1F2937;\">Dr. Anil Mehta</span></div>");
        QTest::newRow("Vertical") << "Vertical"
                                  << box + field("Patient:", "Rahul Sharma") + field("Age:", "35")
                                         + field("Gender:", "Male") + field("Date:", "2026-02-17")
                                         + QStringLiteral("</div>");
        QTest::newRow("3-Column") << "3-Column" << three_columns;
        // Layout names are compared with their case, and any name not matched ends in the
        // three-column block. "horizontal" therefore does not give what "Horizontal" gives. The
        // empty string goes the same way, unlike a missing layout_style, which gives two columns.
        QTest::newRow("lower-case horizontal") << "horizontal" << three_columns;
        QTest::newRow("empty") << "" << three_columns;
    }

    void patient_layouts()
    {
        QFETCH(QString, layout);
        QFETCH(QString, block);
        // json_dumps adds the quotes and any escapes, so the layout goes into the JSON text as a
        // proper string, the empty one included.
        const QString body =
            QStringLiteral("{\"patient\": {\"layout_style\": %1}}").arg(json_dumps(Json(layout.toStdString())));
        const QString html = page(body);
        // A failed QCOMPARE leaves the function at once, so a page is saved below only when its
        // block is as expected.
        QCOMPARE(patient_block(html), block);
        // Keeps one page per layout to look at in a browser. The row's title becomes part of the
        // file name with its spaces replaced, so "lower-case horizontal" ends in
        // "lower-case_horizontal". Titles must stay distinct and usable in a file name, or pages
        // overwrite each other.
        QFile out(shot_path(QStringLiteral("live_preview_") + QString(QTest::currentDataTag()).replace(' ', '_'),
                            QStringLiteral(".html")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Written as UTF-8 because that is the charset the page declares for itself.
        out.write(html.toUtf8());
    }

    // Each row names a piece the block must contain and one it must not, which is enough where
    // only a few declarations change.
    void patient_outline_and_the_compact_rule_data()
    {
        QTest::addColumn<QString>("patient");
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("absent");
        // The search for "border:" does not hit "border-radius:", which stays in the box when the
        // outline is switched off.
        QTest::newRow("no outline") << "{\"show_border\": false}"
                                    << "<div style=\"background:#F0FDFA; border-radius:8px;"
                                    << "border:";
        // show_border governs the outline of the box only. The line under a Compact block is part
        // of the layout, so it stays and still follows border_color.
        QTest::newRow("compact keeps its rule without an outline")
            << "{\"layout_style\": \"Compact\", \"show_border\": false, \"border_color\": \"#ff0000\"}"
            << "border-bottom:1px solid #ff0000;"
            << "background:";
        // Here a radius of 0 is written as "0px", while the table rule leaves a zero radius out.
        // The missing layout_style gives the two-column grid, and the absent default background
        // shows that section_bg replaced it.
        QTest::newRow("own look") << "{\"section_bg\": \"#000\", \"label_color\": \"#111\", \"value_color\": \"#222\","
                                     " \"font_size\": 16, \"font_family\": \"Inter\", \"border_radius\": 0,"
                                     " \"padding\": 4, \"border_color\": \"#333\"}"
                                  << "<div style=\"background:#000; border:1px solid #333; border-radius:0px;"
                                     " padding:4px; margin-bottom:14px; font-family:'Inter',sans-serif;"
                                     " font-size:16px;\"><div style=\"display:grid;"
                                     " grid-template-columns:1fr 1fr; gap:6px 20px;\"><div><span style=\"color:#111;"
                                     " font-weight:600;\">Patient:</span> <span style=\"color:#222;\">"
                                  << "#F0FDFA";
    }

    // The row's text is a whole JSON map and goes in without quotes.
    void patient_outline_and_the_compact_rule()
    {
        QFETCH(QString, patient);
        QFETCH(QString, present);
        QFETCH(QString, absent);
        const QString block = patient_block(page(QStringLiteral("{\"patient\": %1}").arg(patient)));
        QVERIFY2(block.contains(present), qPrintable(block));
        QVERIFY2(!block.contains(absent), qPrintable(block));
    }

    // The alignment is used twice: in lower case as the text-align value, and to choose the
    // margins that place the 180px line. A block of fixed width does not follow text-align, so it
    // needs auto margins: on both sides for Center, on the left for Right.
    void pathologist_alignment_data()
    {
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<QString>("text_align");
        QTest::addColumn<QString>("line");
        QTest::newRow("Center") << "Center"
                                << "center"
                                << "<div style=\"width:180px; border-top:1.5px solid #CBD5E1;"
                                   " margin:8px auto 0 auto;\"></div>";
        QTest::newRow("Right") << "Right"
                               << "right"
                               << "<div style=\"width:180px; border-top:1.5px solid #CBD5E1;"
                                  " margin:8px 0 0 0; margin-left:auto;\"></div>";
        QTest::newRow("Left") << "Left"
                              << "left"
                              << "<div style=\"width:180px; border-top:1.5px solid #CBD5E1;"
                                 " margin:8px 0 0 0;\"></div>";
        // A word other than the three is not refused. It reaches text-align in lower case, and the
        // line gets the same margins as for Left.
        QTest::newRow("another word is still written") << "Justify"
                                                       << "justify"
                                                       << "<div style=\"width:180px; border-top:1.5px solid #CBD5E1;"
                                                          " margin:8px 0 0 0;\"></div>";
    }

    void pathologist_alignment()
    {
        QFETCH(QString, alignment);
        QFETCH(QString, text_align);
        QFETCH(QString, line);
        const QString block =
            pathologist_block(page(QStringLiteral("{\"pathologist\": {\"alignment\": \"%1\"}}").arg(alignment)));
        // Compares the whole block, so the order line, name, title, registration number is fixed
        // too. The registration number is one pixel smaller than the title: 11 gives 10.
        QCOMPARE(block,
                 QStringLiteral("<div style=\"background:#F8FAFC; border-top:1px solid #E2E8F0; padding:16px;"
                                " margin-top:20px; text-align:%1;\">%2"
                                "<div style=\"color:#1E293B; font-size:14px; font-weight:700;\">Dr. Priya Nair</div>"
                                "<div style=\"color:#64748B; font-size:11px;\">MD Pathology</div>"
                                "<div style=\"color:#64748B; font-size:10px; opacity:0.8;\">Reg. No: PATH-12345</div>"
                                "</div>")
                     .arg(text_align, line));
    }

    // With both switches off, the line's div and the block's top border disappear completely
    // instead of being drawn with no width. The title size of 14 gives 13 for the registration
    // number, which has no size key of its own, and the text stays right-aligned by default.
    void pathologist_switches_and_sizes()
    {
        const QString bare = pathologist_block(page(QStringLiteral(
            "{\"pathologist\": {\"show_line\": false, \"show_border\": false, \"title_font_size\": 14,"
            " \"name_font_size\": 20, \"padding\": 30, \"section_bg\": \"#fff\", \"name_color\": \"#010203\","
            " \"title_color\": \"#040506\"}}")));
        QCOMPARE(bare,
                 QStringLiteral("<div style=\"background:#fff; padding:30px; margin-top:20px; text-align:right;\">"
                                "<div style=\"color:#010203; font-size:20px; font-weight:700;\">Dr. Priya Nair</div>"
                                "<div style=\"color:#040506; font-size:14px;\">MD Pathology</div>"
                                "<div style=\"color:#040506; font-size:13px; opacity:0.8;\">Reg. No: PATH-12345"
                                "</div></div>"));
        // The two colours belong to different strokes, told apart by their widths: border_color is
        // the 1px edge on top of the block, line_color the 1.5px line above the name.
        const QString coloured = pathologist_block(
            page(QStringLiteral("{\"pathologist\": {\"line_color\": \"#123\", \"border_color\": \"#456\"}}")));
        QVERIFY(coloured.contains(QStringLiteral("border-top:1px solid #456; ")));
        QVERIFY(coloured.contains(QStringLiteral("border-top:1.5px solid #123;")));
    }

    // The results are fixed sample rows that none of the page's arguments supply. The expected
    // text has no line breaks, since the table has to stay on the third content line for the
    // lookup by index.
    void the_sample_results_fill_the_table()
    {
        const QString table = content_lines(page()).value(2);
        QCOMPARE(table,
                 QStringLiteral(
                     "<table><tr><th>Test</th><th>Result</th><th>Unit</th><th>Reference</th><th>Status</th></tr>"
                     "<tr><td>Hemoglobin</td><td>14.2</td><td>g/dL</td><td>13.0\u201317.0</td><td>Normal</td></tr>"
                     "<tr><td>WBC Count</td><td>7500</td><td>/\u00B5L</td><td>4000\u201311000</td><td>Normal</td></tr>"
                     "<tr><td>Platelet Count</td><td>250000</td><td>/\u00B5L</td><td>150000\u2013400000</td>"
                     "<td>Normal</td></tr>"
                     "<tr><td>Blood Sugar (F)</td><td>95</td><td>mg/dL</td><td>70\u2013100</td><td>Normal</td></tr>"
                     "<tr><td>Creatinine</td><td>1.1</td><td>mg/dL</td><td>0.7\u20131.3</td><td>Normal</td></tr>"
                     "</table>"));
    }

    // Header and footer are taken as finished markup and written unchanged, so whoever makes them
    // has to escape the text in them. The lab name is plain text and gets escaped: "<b>" becomes
    // "&lt;b&gt;". The "%1" in footer and name must survive as well; filling the page with one
    // arg() call after another would replace it. The numeric phone does no harm, as lab info
    // entries the page doesn't use are not checked.
    void header_and_footer_come_in_as_made_and_the_lab_name_as_text()
    {
        const QString html = LivePreviewPage::_build_page(
            QStringLiteral("<img src=\"file:///logo.png\"><b>Head</b>"), QStringLiteral("<i>Foot %1</i>"),
            json_loads(QStringLiteral("{\"name\": \"<b>City</b> & \\\"Sons\\\" %1\", \"phone\": 5}")), Json::object());
        QVERIFY(html.contains(
            QStringLiteral("<div class=\"header-area\"><img src=\"file:///logo.png\"><b>Head</b></div>")));
        QVERIFY(html.contains(QStringLiteral("<div class=\"footer-area\"><i>Foot %1</i></div>")));
        QCOMPARE(content_lines(html).value(0),
                 QStringLiteral("<h2>&lt;b&gt;City&lt;/b&gt; &amp; &quot;Sons&quot; %1 \u2014 Sample Report</h2>"));
        // Searching with the class attribute finds the elements in the body. The bare names also
        // occur earlier, as selectors in the style element.
        QVERIFY(html.indexOf(QStringLiteral("class=\"header-area\""))
                < html.indexOf(QStringLiteral("class=\"content\"")));
        QVERIFY(html.indexOf(QStringLiteral("class=\"content\""))
                < html.indexOf(QStringLiteral("class=\"footer-area\"")));
    }

    // Each row holds one bad value and the start of the message it must cause: the section, then
    // the key in quotes. That wording is part of what is tested, so someone editing a design can
    // find the entry at fault.
    void values_that_could_carry_more_fail_the_build_data()
    {
        QTest::addColumn<QString>("body_cfg");
        QTest::addColumn<QString>("lab_info");
        QTest::addColumn<QString>("named");
        QTest::newRow("body not a map") << "[1]"
                                        << "{}"
                                        << "body styling is not a map";
        QTest::newRow("section not a map") << "{\"table\": \"big\"}"
                                           << "{}"
                                           << "table is not a map";
        QTest::newRow("section null") << "{\"patient\": null}"
                                      << "{}"
                                      << "patient is not a map";
        QTest::newRow("lab info not a map") << "{}"
                                            << "[\"Lab\"]"
                                            << "lab_info is not a map";
        QTest::newRow("lab name a number") << "{}"
                                           << "{\"name\": 5}"
                                           << "lab_info \"name\"";
        // The semicolon would end the background declaration and let a second one follow, so the
        // value is refused as a whole and not cut short.
        QTest::newRow("a declaration after a colour") << "{\"table\": {\"th_bg\": \"red;background:url(http://x)\"}}"
                                                      << "{}"
                                                      << "table \"th_bg\"";
        // Colour words are refused even when CSS knows them.
        QTest::newRow("a colour name") << "{\"patient\": {\"section_bg\": \"red\"}}"
                                       << "{}"
                                       << "patient \"section_bg\"";
        QTest::newRow("markup in a colour") << "{\"pathologist\": {\"line_color\": \"#fff\\\"><script>\"}}"
                                            << "{}"
                                            << "pathologist \"line_color\"";
        // An empty colour does not mean "use the default"; only a missing key does.
        QTest::newRow("an empty colour") << "{\"table\": {\"td_bg\": \"\"}}"
                                         << "{}"
                                         << "table \"td_bg\"";
        // Numbers given as text are not converted, even when the text is a plain whole number.
        QTest::newRow("a size as text") << "{\"table\": {\"th_font_size\": \"11\"}}"
                                        << "{}"
                                        << "table \"th_font_size\"";
        QTest::newRow("a fractional size") << "{\"patient\": {\"padding\": 12.5}}"
                                           << "{}"
                                           << "patient \"padding\"";
        // 99999999999 is a whole number but lies above 2147483647, the largest 32-bit int. It has
        // to be refused, not wrapped round to some other width.
        QTest::newRow("a huge size") << "{\"table\": {\"border_width\": 99999999999}}"
                                     << "{}"
                                     << "table \"border_width\"";
        // The registration number's size is worked out from this value, but the message names the
        // key that was actually set.
        QTest::newRow("title size not a number") << "{\"pathologist\": {\"title_font_size\": \"11\"}}"
                                                 << "{}"
                                                 << "pathologist \"title_font_size\"";
        QTest::newRow("alignment not text") << "{\"pathologist\": {\"alignment\": 3}}"
                                            << "{}"
                                            << "pathologist \"alignment\"";
        QTest::newRow("a declaration after an alignment") << "{\"pathologist\": {\"alignment\": \"right;color:red\"}}"
                                                          << "{}"
                                                          << "pathologist \"alignment\"";
        // Font names are written between single quotes in the style rule, so a quote in the name
        // would end the string early and the rest would be read as CSS.
        QTest::newRow("a quote in a font") << "{\"table\": {\"th_font\": \"Arial',sans-serif;}body{x:y\"}}"
                                           << "{}"
                                           << "table \"th_font\"";
        QTest::newRow("a switch as text") << "{\"patient\": {\"show_border\": \"yes\"}}"
                                          << "{}"
                                          << "patient \"show_border\"";
        QTest::newRow("a layout not text") << "{\"patient\": {\"layout_style\": 1}}"
                                           << "{}"
                                           << "patient \"layout_style\"";
    }

    void values_that_could_carry_more_fail_the_build()
    {
        QFETCH(QString, body_cfg);
        QFETCH(QString, lab_info);
        QFETCH(QString, named);
        try {
            page(body_cfg, lab_info);
            // QFAIL records the failure and returns; it does not throw std::invalid_argument, so
            // the handler below can't take it for the expected refusal.
            QFAIL("the page was built");
        } catch (const std::invalid_argument& error) {
            // Only the beginning is compared, which leaves the rest of the message free to explain
            // the problem. The full text is printed when the beginning differs.
            QVERIFY2(QString::fromUtf8(error.what()).startsWith(named), error.what());
        }
    }

    // The other side of the refusals: values that look odd but cannot end their declaration are
    // written as given. Font names may hold spaces and non-Latin letters, sizes may be negative,
    // and an empty alignment leaves text-align without a value.
    void unusual_but_harmless_values_are_written()
    {
        const QString html =
            page(QStringLiteral("{\"table\": {\"th_font\": \"Noto Sans CJK \u4E2D\u6587\", \"border_width\": -2},"
                                " \"pathologist\": {\"alignment\": \"\", \"title_font_size\": -2147483648}}"));
        QVERIFY(
            rule(html, ".content th").endsWith(QStringLiteral("font-family:'Noto Sans CJK \u4E2D\u6587',sans-serif;")));
        QVERIFY(rule(html, ".content td").startsWith(QStringLiteral("border:-2px solid")));
        QVERIFY(pathologist_block(html).contains(QStringLiteral("text-align:;")));
        // One less than the smallest 32-bit int, -2147483648, is -2147483649. The subtraction has
        // to be done in a wider type, since in a 32-bit int it would overflow, which is undefined
        // behaviour in C++.
        QVERIFY(pathologist_block(html).contains(QStringLiteral("font-size:-2147483649px; opacity:0.8;")));
    }
};

// Supplies main() and runs the slots. The class with Q_OBJECT is declared in this .cpp and not in
// a header, so the moc output has to be included after it for its meta-object code to be compiled.
QTEST_MAIN(LivePreviewPageTest)
#include "test_live_preview_page.moc"
