/*
 * Feeds made-up reports and result rows to paginate and checks how they are cut into pages; some
 * tests also paint or measure those pages to compare the plan with the drawing. The helpers at the
 * top build the input, and the tests walk the returned pages and their body sections in order. Two
 * checks recur: row names collected across the pages must match the input, and the slices of a cut
 * text must join end to end. The heights rest on a page body of 903 units, which is 1123 less 20,
 * 20, 100 and 80.
 */
#include "canvas_probe.h"

#include "render/page/identity_line.h"
#include "render/page/page_painter.h"
#include "render/page/pagination.h"
#include "render/page/section_settings.h"
#include "render/page/text_slice.h"
#include "render/render_helpers.h"
#include "render/results/group_measure.h"
#include "render/results/result_table.h"
#include "render/settings_values.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QtTest>

using namespace PaginationManager;

namespace {

// One stored result as paginate receives it. The default value 5 lies inside the range 1 - 10, so
// a test that wants a value out of range has to set one, such as 25.
Record row(const QString& test, const QString& name, const QString& value = QStringLiteral("5"),
           const QString& type = QStringLiteral("reference_range"), const QString& group = {})
{
    return {{QStringLiteral("test_name"), test},
            {QStringLiteral("parameter_name"), name},
            {QStringLiteral("result_value"), value},
            {QStringLiteral("reference_range"), QStringLiteral("1 - 10")},
            {QStringLiteral("unit"), QStringLiteral("mg/dL")},
            {QStringLiteral("report_type"), type},
            {QStringLiteral("parameter_group"), group}};
}

Records rows_of(const QString& test, int count)
{
    Records rows;
    for (int i = 0; i < count; ++i) rows.append(row(test, QStringLiteral("Parameter %1").arg(i)));
    return rows;
}

// Each antigen gives four records, one per dilution, named like "S. Typhi O (1/20)" and sharing
// the antigen as parameter_group. The measuring and splitting tests depend on this ratio: 60
// antigens make 240 records but 60 table rows.
Records titration(const QStringList& antigens)
{
    Records rows;
    for (const QString& antigen : antigens) {
        for (const char* dilution : {"1/20", "1/40", "1/80", "1/160"}) {
            rows.append(row(QStringLiteral("Widal"),
                            antigen + QStringLiteral(" (") + QLatin1String(dilution) + QLatin1Char(')'),
                            QStringLiteral("+"), QStringLiteral("titration"), antigen));
        }
    }
    return rows;
}

ReportHeading report_for(const QString& test)
{
    return {.report_id = QStringLiteral("1"),
            .first_name = QStringLiteral("Asha"),
            .last_name = QStringLiteral("Rao"),
            .report_date = QStringLiteral("2026-12-01"),
            .test_name = test};
}

SigningPathologist pathologist(const QString& name)
{
    return {.name = name,
            .designation = QStringLiteral("Consultant Pathologist"),
            .education = QStringLiteral("MD (Pathology)")};
}

// Hidden sections are left out of the pages and static ones are repeated on each page. With both
// lists empty, a section such as the patient block is placed once.
QVariantMap layout(const QStringList& hidden = {}, const QStringList& statics = {})
{
    return {{QStringLiteral("hidden_sections"), QVariant(hidden)},
            {QStringLiteral("static_sections"), QVariant(statics)}};
}

// The default title band: the 12-point bold title line (its line height + 2), the 2-unit
// separator and the 8-unit margin below.
double default_title_height() { return QFontMetrics(report_font(12, QFont::Bold)).height() + 2 + 2 + 8; }

QStringList types_of(const PageDescriptor& page)
{
    QStringList types;
    for (const PageBodySection& s : page.body) types.append(s.type);
    return types;
}

// Numbered words, so a reader can tell that every one is printed once and in order.
QString numbered_words(int count)
{
    QStringList words;
    for (int i = 1; i <= count; ++i) words << QStringLiteral("c%1").arg(i, 4, 10, QLatin1Char('0'));
    return words.join(QLatin1Char(' '));
}

// Takes the rows by value, so the caller's own list stays without the comment. at must be an index
// inside the list.
Records with_interpretation(Records rows, qsizetype at, const QString& text)
{
    rows[at].insert(QStringLiteral("interpretation_text"), text);
    rows[at].insert(QStringLiteral("interpretation_name"), QStringLiteral("Comment"));
    return rows;
}

}  // namespace

class PaginationTest : public QObject {
    Q_OBJECT

private slots:
    // The sums spell out the table layout: 6 + 6 of margins, 26 + 2 for the header, then 24 for
    // each plain row. Five rows come to 40 + 120 = 160 on top of the title, and a table without
    // rows still costs the 40.
    void group_heights_data()
    {
        QTest::addColumn<Records>("rows");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("expected");
        QTest::newRow("five reference rows") << rows_of(QStringLiteral("Lipid Profile"), 5) << "Lipid Profile"
                                             << default_title_height() + 6 + 6 + 26 + 2 + 5 * 24;
        QTest::newRow("no rows") << Records{} << "Lipid Profile" << default_title_height() + 6 + 6 + 26 + 2;
        // Eight records, but the dilutions of one antigen share a table row, so 2 * 24 is expected
        // and not 8 * 24.
        QTest::newRow("two antigens") << titration({QStringLiteral("S. Typhi O"), QStringLiteral("S. Typhi H")})
                                      << "Widal" << default_title_height() + 12 + 28 + 2 * 24;
        QTest::newRow("unnamed group starts at the margins") << rows_of(QString(), 1) << "" << 6.0 + 6 + 26 + 2 + 24;
        // "A" and " A " must count as the same sub-group: one extra 24 for its heading, so 40 + 72
        // + 24 = 136 on top of the title. The third row has no group and adds no heading.
        Records grouped = rows_of(QStringLiteral("CBC"), 3);
        grouped[0].insert(QStringLiteral("parameter_group"), QStringLiteral("A"));
        grouped[1].insert(QStringLiteral("parameter_group"), QStringLiteral(" A "));
        QTest::newRow("one heading row for one sub-group")
            << grouped << "CBC" << default_title_height() + 40 + 3 * 24 + 24;
    }

    void group_heights()
    {
        QFETCH(Records, rows);
        QFETCH(QString, name);
        QFETCH(double, expected);
        const QVariantMap content = _extract_content_settings(Json::object());
        QCOMPARE(_measure_group_height(content, name, result_rows_from_records(rows), 754), expected);
    }

    // Dropping the separator takes off exactly its 2 units, while an empty name takes the whole
    // title away, margin included, and leaves 0.
    void title_height_follows_the_separator()
    {
        QVariantMap content = _extract_content_settings(Json::object());
        QCOMPARE(_measure_title_height(content, QStringLiteral("CBC")), default_title_height());
        content.insert(QStringLiteral("title_separator"), false);
        QCOMPARE(_measure_title_height(content, QStringLiteral("CBC")), default_title_height() - 2);
        QCOMPARE(_measure_title_height(content, QString()), 0.0);
    }

    // Groups come in order of first appearance, so B, A, B gives B once and then A. Rows without a
    // test name fall back in two ways: "Diagnostic Report" when they are all there is, "Ungrouped"
    // when named groups stand beside them. A report without rows still yields one group under its
    // own test name.
    void grouping_data()
    {
        QTest::addColumn<Records>("rows");
        QTest::addColumn<bool>("with_report");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("no rows, no report") << Records{} << false << QStringList{};
        QTest::newRow("no rows, report") << Records{} << true << QStringList{"Lipid Profile"};
        QTest::newRow("unnamed rows") << Records{Record{{"parameter_name", "x"}}} << false
                                      << QStringList{"Diagnostic Report"};
        QTest::newRow("first appearance order")
            << Records{row("B", "1"), row("A", "2"), row("B", "3"), Record{{"parameter_name", "4"}}} << false
            << QStringList{"B", "A", "Ungrouped"};
    }

    void grouping()
    {
        QFETCH(Records, rows);
        QFETCH(bool, with_report);
        QFETCH(QStringList, names);
        QStringList found;
        for (const TestGroup& g : _group_parameters(
                 result_rows_from_records(rows),
                 with_report ? std::optional(report_for(QStringLiteral("Lipid Profile"))) : std::nullopt)) {
            found.append(g.name);
        }
        QCOMPARE(found, names);
    }

    // With the patient block hidden, the table has the whole 903 units. Margins, header and 34
    // rows take 40 + 34 * 24 = 856, which leaves 47 for the title; a 35th row would leave 23, less
    // than the title needs. The other 26 rows go to page two, where row_start_idx 34 carries the
    // count on from page one.
    void long_table_continues_under_a_repeated_header()
    {
        const auto pages = paginate(Json::object(), report_for(QStringLiteral("LFT")),
                                    rows_of(QStringLiteral("LFT"), 60), {}, layout({QStringLiteral("patient")}));
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages[0].page_number, 1);
        QCOMPARE(pages[1].total_pages, 2);
        const PageBodySection& first = pages[0].body.first();
        QCOMPARE(first.rows.size(), 34);
        QVERIFY(first.show_title);
        const PageBodySection& second = pages[1].body.first();
        QCOMPARE(second.row_start_idx, 34);
        QCOMPARE(second.rows.size(), 26);
        QCOMPARE(second.rows.first().parameter_name, QStringLiteral("Parameter 34"));
        QVERIFY(!second.show_title);
        QVERIFY(second.show_header);
    }

    // row_start_idx counts antigens here, not records, so the expected start moves on by a quarter
    // of the records placed. A chunk whose size is no multiple of 4 would mean that the dilutions
    // of one antigen were torn apart between pages.
    void titration_splits_only_between_antigens()
    {
        QStringList antigens;
        for (int i = 0; i < 60; ++i) antigens.append(QStringLiteral("Antigen %1").arg(i));
        const auto pages = paginate(Json::object(), {}, titration(antigens), {}, layout());
        QVERIFY(pages.size() >= 2);
        int antigen_index = 0;
        for (const PageDescriptor& page : pages) {
            for (const PageBodySection& s : page.body) {
                QCOMPARE(s.row_start_idx, antigen_index);
                QCOMPARE(s.rows.size() % 4, 0);
                QCOMPARE(s.rows.first().parameter_group, antigens.at(antigen_index));
                antigen_index += static_cast<int>(s.rows.size() / 4);
            }
        }
        QCOMPARE(antigen_index, 60);
    }

    // Order matters as well as presence: the patient block opens the body and the notes close it
    // on each page, the last one included, so the signatures there stand before the notes. Ninety
    // rows need 90 * 24 = 2160 units, more than two bodies of 903, which makes sure of a middle
    // page.
    void static_sections_repeat_on_every_page()
    {
        ReportHeading report = report_for(QStringLiteral("LFT"));
        report.remarks = QStringLiteral("<p>Fasting sample.</p>");
        const auto pages =
            paginate(Json::object(), report, rows_of(QStringLiteral("LFT"), 90), {pathologist("Dr. Iyer")},
                     layout({}, {QStringLiteral("patient"), QStringLiteral("notes"), QStringLiteral("header")}));
        QVERIFY(pages.size() >= 3);
        for (const PageDescriptor& page : pages) {
            const QStringList types = types_of(page);
            QCOMPARE(types.first(), QStringLiteral("patient"));
            QCOMPARE(types.last(), QStringLiteral("notes"));
            QCOMPARE(types.count(QStringLiteral("notes")), 1);
        }
        QCOMPARE(types_of(pages.last()).count(QStringLiteral("pathologist")), 1);
    }

    void without_repeats_notes_and_signatures_come_once_at_the_end()
    {
        ReportHeading report = report_for(QStringLiteral("LFT"));
        report.remarks = QStringLiteral("<p>Fasting sample.</p>");
        const auto pages =
            paginate(Json::object(), report, rows_of(QStringLiteral("LFT"), 5), {pathologist("Dr. Iyer")}, layout());
        QCOMPARE(pages.size(), 1);
        QCOMPARE(types_of(pages[0]), (QStringList{"patient", "content", "notes", "pathologist"}));
        QCOMPARE(pages[0].total_pages, 1);
    }

    // A non-breaking space counts as empty remarks, so no notes section is placed. The content
    // section stays even without rows, because the report's test name yields a group. With no
    // report there is no group either, and the result is one page with an empty body, not an empty
    // list of pages.
    void empty_remarks_and_missing_data_place_nothing_outside_design_mode()
    {
        ReportHeading report = report_for(QStringLiteral("LFT"));
        report.remarks = QStringLiteral("<p>&nbsp;</p>");
        const auto pages = paginate(Json::object(), report, QList<ResultRow>{}, {}, layout());
        QCOMPARE(pages.size(), 1);
        QCOMPARE(types_of(pages[0]), (QStringList{"patient", "content"}));
        const auto bare = paginate(Json::object(), {}, QList<ResultRow>{}, {}, layout());
        QCOMPARE(bare.size(), 1);
        QVERIFY(bare[0].body.isEmpty());
    }

    // With no data at all, the four sections are still placed: the results are sample rows, the
    // patient section has no report, and the notes section carries _design_mode in its settings,
    // the key that makes render_notes draw its placeholder. When rows are given, the first of them
    // gets the sample interpretation.
    void design_mode_fills_in_sample_data()
    {
        const auto pages = paginate(Json::object(), {}, QList<ResultRow>{}, {}, layout(), true);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(types_of(pages[0]), (QStringList{"patient", "content", "notes", "pathologist"}));
        const PageBodySection& content = pages[0].body.at(1);
        QCOMPARE(content.group_name, QStringLiteral("Mock Test"));
        QCOMPARE(content.rows.first().result_value, QStringLiteral("12.5"));
        QVERIFY(!pages[0].body.at(0).report);
        QCOMPARE(pages[0].body.at(2).settings.value(QStringLiteral("_design_mode")).toBool(), true);

        const auto with_rows = paginate(Json::object(), {}, rows_of(QStringLiteral("LFT"), 2), {}, layout(), true);
        QCOMPARE(with_rows[0].body.at(1).rows.first().interpretation_text,
                 QStringLiteral("Sample Interpretation (Design Mode)"));
    }

    // notes is listed as hidden and as static at once: hiding wins, even though the remarks have
    // text. With content hidden too, the signatures follow the patient block directly.
    void hidden_sections_never_appear()
    {
        ReportHeading report = report_for(QStringLiteral("LFT"));
        report.remarks = QStringLiteral("<p>Note</p>");
        const auto pages =
            paginate(Json::object(), report, rows_of(QStringLiteral("LFT"), 3), {pathologist("Dr. Iyer")},
                     layout({QStringLiteral("content"), QStringLiteral("notes")}, {QStringLiteral("notes")}));
        QCOMPARE(types_of(pages[0]), (QStringList{"patient", "pathologist"}));
    }

    // What pagination reserves for each section is what the page painter then draws, so no
    // section ends below the space above the footer band.
    // Remarks longer than a page are cut between lines into slices that join end to end; a line
    // taller than a whole page still gets a page of its own instead of stopping pagination.
    void long_remarks_are_cut_between_lines_data()
    {
        QTest::addColumn<QString>("remarks");
        QString lines;
        for (int i = 0; i < 150; ++i) lines += QStringLiteral("<p>Remark line %1</p>").arg(i);
        QTest::newRow("many lines") << lines;
        // 1300px is more than the 1123 of the whole page, so this line cannot fit however the
        // remarks are cut.
        QTest::newRow("a line taller than a page")
            << QStringLiteral("<p>Before</p><p style=\"font-size:1300px\">X</p><p>After</p>");
    }

    // A slice runs from its start to an optional end. Equal neighbours mean that no stretch is
    // lost or printed twice; starting at 0 and finishing without an end means that the text is
    // covered from top to bottom.
    void long_remarks_are_cut_between_lines()
    {
        QFETCH(QString, remarks);
        ReportHeading report = report_for(QStringLiteral("LFT"));
        report.remarks = remarks;
        const auto pages = paginate(Json::object(), report, rows_of(QStringLiteral("LFT"), 3), {}, layout());
        QList<TextSlice> slices;
        for (const PageDescriptor& page : pages) {
            for (const PageBodySection& section : page.body) {
                if (section.type == QLatin1String("notes")) slices.append(TextSlice::of(section.settings));
            }
        }
        QVERIFY(slices.size() >= 2);
        QCOMPARE(slices.first().from, 0.0);
        for (qsizetype i = 1; i < slices.size(); ++i) QCOMPARE(slices.at(i).from, *slices.at(i - 1).to);
        QVERIFY(!slices.last().to);
    }

    // A descriptive finding with a line taller than a page: that line stands alone and the lines
    // after it still follow on the next page.
    void a_finding_line_taller_than_a_page_stands_alone()
    {
        ReportHeading report = report_for(QStringLiteral("Biopsy"));
        Records rows{
            row(QStringLiteral("Biopsy"), QStringLiteral("Microscopic Description"),
                QStringLiteral("<p>Before</p><p style=\"font-size:1300px\">X</p><p>After one</p><p>After two</p>"),
                QStringLiteral("descriptive"))};
        const auto pages = paginate(Json::object(), report, rows, {}, layout());
        QList<TextSlice> slices;
        for (const PageDescriptor& page : pages) {
            for (const PageBodySection& section : page.body) {
                if (section.type == QLatin1String("content")) slices.append(section.rows.first().slice);
            }
        }
        // Three slices: "Before", the tall line, and the last two lines together. A fourth would
        // mean that the lines after the tall one no longer share a page.
        QCOMPARE(slices.size(), 3);
        QCOMPARE(slices.first().from, 0.0);
        for (qsizetype i = 1; i < slices.size(); ++i) QCOMPARE(slices.at(i).from, *slices.at(i - 1).to);
        QVERIFY(!slices.last().to);
    }

    // A page after the first that does not repeat the patient block names the patient on a
    // line of its own, with its page number.
    void continuation_pages_name_the_patient_data()
    {
        QTest::addColumn<QVariantMap>("options");
        QTest::addColumn<bool>("named");
        QTest::newRow("patient block once") << layout() << true;
        QTest::newRow("patient block hidden") << layout({QStringLiteral("patient")}) << true;
        // A repeated patient block already names the patient, so the identity line is expected to
        // stay empty. Hiding the block is different: the later pages then have nothing else to say
        // whose they are.
        QTest::newRow("patient block on every page") << layout({}, {QStringLiteral("patient")}) << false;
    }

    void continuation_pages_name_the_patient()
    {
        QFETCH(QVariantMap, options);
        QFETCH(bool, named);
        ReportHeading report = report_for(QStringLiteral("LFT"));
        report.patient_id = QStringLiteral("12");
        report.sample_id = QStringLiteral("SMP-0A1B2C3D");
        const auto pages = paginate(Json::object(), report, rows_of(QStringLiteral("LFT"), 90), {}, options);
        QVERIFY(pages.size() >= 3);
        QVERIFY(pages.first().identity.isEmpty());
        for (qsizetype i = 1; i < pages.size(); ++i) {
            QCOMPARE(pages.at(i).identity.isEmpty(), !named);
            if (!named) continue;
            // The stored line has two blanks on either side of each dot. The painted text is
            // compared after simplified(), which squeezes runs of white space into one blank,
            // hence the single blanks in the string further down.
            QCOMPARE(pages.at(i).identity,
                     QString::fromUtf8("Asha Rao  ·  Patient ID: 12  ·  Sample ID: SMP-0A1B2C3D"));
            const QString text =
                pdf_text([&](QPainter& painter) { _render_page_content(painter, pages.at(i), options); });
            // The footer numbers the page; the identity line does not repeat it.
            QVERIFY2(text.count(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size())) == 1, qPrintable(text));
            QVERIFY2(
                text.simplified().startsWith(QString::fromUtf8("Asha Rao · Patient ID: 12 · Sample ID: SMP-0A1B2C3D")),
                qPrintable(text));
        }
    }

    // Wherever a table breaks, its title goes with its first rows, a part that starts a later
    // page repeats it with "(continued)", and the signatures never stand alone on the last page.
    void titles_stay_with_rows_and_signatures_with_the_last_rows_data()
    {
        QTest::addColumn<int>("first_rows");
        QTest::addColumn<QString>("remarks");
        // Row counts from 20 to 40 slide the start of the second table over the foot of the page.
        // At 20 rows the first table takes 40 + 480 plus its title and leaves ample room; past 34
        // it runs on to a second page itself. In between lie the counts where a title might be
        // left without rows.
        for (int rows = 20; rows <= 40; ++rows) QTest::addRow("%d rows before", rows) << rows << QString();
        // Remarks that end near the foot of the page, whole or run on from the page before.
        for (const int count : {22, 23, 24, 25, 26, 27, 28, 29, 30, 54, 55, 56, 57, 58, 59, 60, 61, 62}) {
            QString lines;
            for (int i = 0; i < count; ++i) lines += QStringLiteral("<p>Remark line %1</p>").arg(i);
            QTest::addRow("remarks of %d lines", count) << 25 << lines;
        }
    }

    void titles_stay_with_rows_and_signatures_with_the_last_rows()
    {
        QFETCH(int, first_rows);
        QFETCH(QString, remarks);
        ReportHeading report = report_for(QStringLiteral("LFT"));
        report.remarks = remarks;
        Records rows = rows_of(QStringLiteral("LFT"), first_rows);
        Records kft = rows_of(QStringLiteral("KFT"), 8);
        // The comment on the first KFT row adds to what has to be placed at the start of that
        // table, which makes a title left alone near the foot of a page more likely.
        kft.first().insert(QStringLiteral("interpretation_text"),
                           QStringLiteral("Creatinine and urea read together for the filtration rate."));
        rows += kft;
        const auto pages =
            paginate(Json::object(), report, rows, {pathologist("Dr. Iyer")}, layout({QStringLiteral("patient")}));
        // Names of the tables whose title has been seen so far, kept across pages. A part must
        // show its title exactly when its name is not in here yet, so the insert has to come after
        // the checks.
        QSet<QString> titled;
        for (const PageDescriptor& page : pages) {
            QList<PageBodySection> own;
            // Signatures are left out of this list, so index 0 below means the first of the other
            // sections on the page.
            for (const PageBodySection& s : page.body)
                if (s.type != QLatin1String("pathologist")) own.append(s);
            for (qsizetype i = 0; i < own.size(); ++i) {
                const PageBodySection& s = own.at(i);
                if (s.type != QLatin1String("content")) continue;
                // A chunk made up of interpretation_only rows alone would leave a title and a
                // comment on the page with no result under them.
                const bool result_rows = std::any_of(s.rows.begin(), s.rows.end(),
                                                     [](const ResultRow& r) { return !r.interpretation_only; });
                QVERIFY2(result_rows, qPrintable(QStringLiteral("page %1 ends with a title").arg(page.page_number)));
                QCOMPARE(s.show_title, !titled.contains(s.group_name));
                // A later part of a table at the top of a page says it continues.
                QCOMPARE(s.continued, !s.show_title && i == 0);
                titled.insert(s.group_name);
            }
        }
        QCOMPARE(titled, (QSet<QString>{QStringLiteral("LFT"), QStringLiteral("KFT")}));
        const QStringList last = types_of(pages.last());
        QCOMPARE(last.count(QStringLiteral("pathologist")), 1);
        QVERIFY2(last.size() > 1, qPrintable(last.join(QLatin1Char(','))));
    }

    void painted_body_stays_above_the_footer()
    {
        ReportHeading report = report_for(QStringLiteral("LFT"));
        report.remarks = QStringLiteral("<p>Fasting sample.</p><p>Repeat in three months.</p>");
        Records rows = rows_of(QStringLiteral("LFT"), 33);
        rows.first().insert(QStringLiteral("interpretation_text"),
                            QStringLiteral("Values within the expected range for an adult."));
        const SigningPathologists signers{pathologist("Dr. Iyer"), pathologist("Dr. Menon")};
        const auto pages = paginate(Json::object(), report, rows, signers, layout());
        const QVariantMap options = layout();
        for (const PageDescriptor& page : pages) {
            QImage canvas(A4_WIDTH, A4_HEIGHT, QImage::Format_RGB32);
            canvas.fill(Qt::white);
            QPainter painter(&canvas);
            // The strip scanned below is where the footer is drawn. The copy of the page is set to
            // a single total page and the header and footer content is switched off, so that ink
            // found there can be put down to a body section.
            PageDescriptor without_bands = page;
            without_bands.total_pages = 1;
            QVariantMap no_bands = options;
            no_bands.insert(QStringLiteral("hide_header_footer_content"), true);
            _render_page_content(painter, without_bands, no_bands);
            painter.end();
            // 80 for the footer band and 20 for the margin, the same amounts the page body gives
            // up in its 903 units.
            const int first_free_row = A4_HEIGHT - 80 - 20;
            for (int y = first_free_row; y < A4_HEIGHT; ++y) {
                for (int x = 0; x < A4_WIDTH; ++x) {
                    QVERIFY2(canvas.pixel(x, y) == qRgb(255, 255, 255),
                             qPrintable(QStringLiteral("ink at %1,%2 on page %3").arg(x).arg(y).arg(page.page_number)));
                }
            }
        }
    }
    // Tables split by adding up their rows fill each page exactly as far as the painter says
    // they fit: every chunk's painted height fits the room its page had left, the next row of
    // a table that goes on over the page would not have, and every row is placed once, in order.
    void split_tables_fill_pages_as_far_as_the_painted_rows_fit_data()
    {
        QTest::addColumn<Records>("rows");
        // Panels change every 9 rows, which gives 16 headings over 140 rows. Every seventh row
        // from index 3 gets a name of 3 + i % 40 words, 41 of them at index 38, and every eleventh
        // row from index 5 a value of 25, outside 1 - 10. Row heights are therefore uneven, and
        // counting 24 for each row would not find the right breaks.
        Records grouped = rows_of(QStringLiteral("CBC"), 140);
        for (qsizetype i = 0; i < grouped.size(); ++i) {
            grouped[i].insert(QStringLiteral("parameter_group"), QStringLiteral("Panel %1").arg(i / 9));
            if (i % 7 == 3) grouped[i].insert(QStringLiteral("parameter_name"), numbered_words(3 + i % 40));
            if (i % 11 == 5) grouped[i].insert(QStringLiteral("result_value"), QStringLiteral("25"));
        }
        QTest::newRow("wrapping names, sub-groups and flags") << grouped;
        Records pos_neg;
        for (int i = 0; i < 90; ++i) {
            Record r = row(QStringLiteral("Serology"), QStringLiteral("Marker %1").arg(i), QStringLiteral("Positive"),
                           QStringLiteral("pos_neg"));
            // The expected column comes with the first row that has a range: columns change mid-page.
            if (i % 37 != 20) r.insert(QStringLiteral("reference_range"), QString());
            // Row 40 is the one row with a unit, as 93 lies past the end, and rows 20 and 57 are
            // the ones with a range. A chunk's columns thus depend on which rows it holds.
            if (i % 53 != 40) r.insert(QStringLiteral("unit"), QString());
            pos_neg.append(r);
        }
        QTest::newRow("positive/negative columns following the rows") << pos_neg;
        Records findings;
        for (int i = 0; i < 5; ++i) {
            findings.append(row(QStringLiteral("Biopsy"), QStringLiteral("Finding %1").arg(i),
                                numbered_words(150 + 400 * (i % 3)), QStringLiteral("descriptive")));
        }
        QTest::newRow("long findings cut between lines") << findings;
        QStringList antigens;
        for (int i = 0; i < 70; ++i) antigens.append(QStringLiteral("Antigen %1").arg(i));
        Records widal = titration(antigens);
        // The titre limit travels as JSON text in the first record's report_config. It gives the
        // table a note, whose height has to be counted along with the rows.
        widal.first().insert(QStringLiteral("report_config"), QStringLiteral("{\"significant_titre\": \">= 1:80\"}"));
        QTest::newRow("titration with its note") << widal;
        QTest::newRow("long interpretation first")
            << with_interpretation(rows_of(QStringLiteral("LFT"), 50), 0, numbered_words(1500));
        Records several = rows_of(QStringLiteral("LFT"), 25);
        several.append(rows_of(QStringLiteral("KFT"), 70));
        several.append(findings);
        several.append(rows_of(QStringLiteral("Lipid Profile"), 45));
        QTest::newRow("several tables") << several;
    }

    void split_tables_fill_pages_as_far_as_the_painted_rows_fit()
    {
        QFETCH(Records, rows);
        // No report, remarks or signatures: every body section is a table.
        const auto pages = paginate(Json::object(), {}, rows, {}, layout());
        // 903 units, worked out here by hand, so a change to the page margins or bands has to be
        // made here too.
        const double usable = 1123 - 20 - 20 - 100 - 80;
        const double spacing = 2;
        // Measures a section with the settings, start index and title flags it was placed with.
        // The rows are a parameter so that the closing check can ask for the height with one row
        // more.
        const auto painted = [](const PageBodySection& s, const QList<ResultRow>& chunk_rows) {
            return measure_table_chunk(s.settings, s.group_name, chunk_rows, 754, s.row_start_idx, s.show_title,
                                       s.continued);
        };
        QStringList placed;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            const PageDescriptor& page = pages.at(p);
            double room = page.identity.isEmpty() ? usable : usable - kIdentityLineHeight - spacing;
            double room_of_last = room;
            for (const PageBodySection& s : page.body) {
                QCOMPARE(s.type, QStringLiteral("content"));
                const double height = painted(s, s.rows.list());
                QVERIFY2(height <= room,
                         qPrintable(QStringLiteral("page %1: %2 > %3").arg(p + 1).arg(height).arg(room)));
                // Kept from before the deduction: the last table is measured again further down
                // against the room it started with, not against what it left over.
                room_of_last = room;
                room -= height + spacing;
                for (const ResultRow& r : s.rows) {
                    // Rows that stand in for a comment and the later slices of a cut row are
                    // passed over, so each result is recorded once, where it begins.
                    if (r.interpretation_only || !r.slice.starts_at_top()) continue;
                    placed.append(r.parameter_name);
                }
            }
            if (p + 1 == pages.size()) continue;
            const PageBodySection& last = page.body.last();
            const PageBodySection& next = pages.at(p + 1).body.first();
            const ResultRow next_row = next.rows.first();
            // The check for one more row applies where the same table goes on with a fresh result
            // row. A new table, a row cut on this page and a share of a comment are passed over,
            // since none of them is simply the next whole row.
            if (next.group_name != last.group_name || last.rows.last().slice.to.has_value()
                || next_row.interpretation_only) {
                continue;
            }
            QVERIFY2(painted(last, last.rows.list() + QList<ResultRow>{next_row}) > room_of_last,
                     qPrintable(QStringLiteral("page %1 had room for one more row").arg(p + 1)));
        }
        QStringList expected;
        for (const Record& r : rows) expected.append(value_text(r.value(QStringLiteral("parameter_name"))));
        QCOMPARE(placed, expected);
    }

    // A comment goes with the row that carries it, whichever row and page that is: whole in
    // the chunk that holds the row, or cut between lines over the pages before it, its last
    // lines on the row's page. The rows around it keep their order.
    void a_comment_flows_with_its_row_data()
    {
        QTest::addColumn<int>("carrier");
        QTest::addColumn<int>("words");
        // The carriers are the first row, rows 20 and 60, and the last row, 79. A page holds at
        // most 35 plain rows, since 36 * 24 + 40 = 904 is one over the 903 available, so row 60
        // lies beyond the first page.
        QTest::newRow("2,000 words on the first row") << 0 << 2000;
        QTest::newRow("2,000 words on a row of the first page") << 20 << 2000;
        QTest::newRow("2,000 words on a row of a later page") << 60 << 2000;
        QTest::newRow("2,000 words on the last row") << 79 << 2000;
        QTest::newRow("a short comment on a row of a later page") << 60 << 12;
    }

    void a_comment_flows_with_its_row()
    {
        QFETCH(int, carrier);
        QFETCH(int, words);
        const QString text = numbered_words(words);
        const Records rows = with_interpretation(rows_of(QStringLiteral("CBC"), 80), carrier, text);
        const auto pages = paginate(Json::object(), report_for(QStringLiteral("CBC")), rows, {}, layout());
        QList<TextSlice> shares;
        int whole = 0;
        qsizetype page_of_last_share = -1;
        qsizetype page_of_row = -1;
        QStringList placed;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            for (const PageBodySection& s : pages.at(p).body) {
                if (s.type != QLatin1String("content")) continue;
                // Gives the comment this chunk prints, if it prints one. The text stays complete
                // even when the comment is cut; interpretation_slice tells which part of it
                // belongs here.
                const std::optional<ResultRow> printed = PageRenderer::chunk_interpretation(s.rows.list());
                if (printed) {
                    QCOMPARE(printed->interpretation_text, text);
                    const TextSlice share = printed->interpretation_slice;
                    // Whole means uncut and in the chunk of the row itself. An uncut comment on an
                    // interpretation_only row counts as a share, because it stands apart from its
                    // row.
                    if (share.starts_at_top() && !share.to && !printed->interpretation_only) {
                        ++whole;
                    } else {
                        shares.append(share);
                    }
                    // Set for whole comments and shares alike, so the comparison with page_of_row
                    // covers both outcomes.
                    page_of_last_share = p;
                }
                for (const ResultRow& r : s.rows) {
                    if (r.interpretation_only) continue;
                    placed.append(r.parameter_name);
                    if (placed.last() == QStringLiteral("Parameter %1").arg(carrier)) page_of_row = p;
                }
            }
        }
        QStringList expected;
        for (const Record& r : rows) expected.append(value_text(r.value(QStringLiteral("parameter_name"))));
        QCOMPARE(placed, expected);
        QCOMPARE(page_of_last_share, page_of_row);
        // Twelve words must stay with their row as one whole comment. The checks after the return
        // are for the 2,000-word cases, which have to be cut at least once.
        if (words < 100) {
            QCOMPARE(whole, 1);
            QVERIFY(shares.isEmpty());
            return;
        }
        QCOMPARE(whole, 0);
        QVERIFY2(shares.size() >= 2, qPrintable(QString::number(shares.size())));
        QCOMPARE(shares.first().from, 0.0);
        for (qsizetype i = 1; i < shares.size(); ++i) QCOMPARE(shares.at(i).from, *shares.at(i - 1).to);
        QVERIFY(!shares.last().to);
    }

    // One table row taller than a page, by its result or by its reference range, flows over
    // the pages in slices: each starts where the last ended, the last runs to the end, and
    // nothing is painted over the footer.
    void a_table_row_taller_than_a_page_flows_onto_the_next_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QString digits;
        for (int i = 0; i < 10'000; ++i) digits += QChar(u'0' + i % 10);
        QStringList words;
        for (int i = 0; i < 2'000; ++i) words << QStringLiteral("word%1").arg(i);
        QTest::newRow("a 10,000-digit value") << "result_value" << digits;
        QTest::newRow("a 2,000-word reference range") << "reference_range" << words.join(QLatin1Char(' '));
    }
    void a_table_row_taller_than_a_page_flows_onto_the_next()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        Records rows = rows_of(QStringLiteral("CBC"), 3);
        rows[1].insert(key, text);
        const auto pages = paginate(Json::object(), report_for(QStringLiteral("CBC")), rows, {}, layout());
        QList<TextSlice> slices;
        for (const PageDescriptor& page : pages) {
            for (const PageBodySection& section : page.body) {
                for (const ResultRow& placed : section.rows) {
                    // Each part of the cut row still holds its full text and differs in its slice,
                    // so comparing with the whole text collects the parts in page order.
                    if (placed.result_value == text || placed.reference_range == text) slices.append(placed.slice);
                }
            }
        }
        QVERIFY2(slices.size() >= 3, qPrintable(QString::number(slices.size())));
        QCOMPARE(slices.first().from, 0.0);
        for (qsizetype i = 1; i < slices.size(); ++i) QCOMPARE(slices.at(i).from, *slices.at(i - 1).to);
        QVERIFY(!slices.last().to);
        for (const PageDescriptor& page : pages) {
            QImage canvas(A4_WIDTH, A4_HEIGHT, QImage::Format_RGB32);
            canvas.fill(Qt::white);
            QPainter painter(&canvas);
            PageDescriptor without_bands = page;
            without_bands.total_pages = 1;
            QVariantMap no_bands = layout();
            no_bands.insert(QStringLiteral("hide_header_footer_content"), true);
            _render_page_content(painter, without_bands, no_bands);
            painter.end();
            // Setting CORVUN_KEEP_PAGES to a folder saves each painted page as a picture there,
            // such as tall_row_result_value_2.png, to be looked at by eye. The checks are the same
            // with or without it.
            if (!qEnvironmentVariableIsEmpty("CORVUN_KEEP_PAGES")) {
                canvas.save(QStringLiteral("%1/tall_row_%2_%3.png")
                                .arg(qEnvironmentVariable("CORVUN_KEEP_PAGES"), key)
                                .arg(page.page_number));
            }
            const QRect below_body(0, A4_HEIGHT - 80 - 20, A4_WIDTH, 100);
            // With a tolerance of 0, the count matches the area when every pixel of the strip is
            // pure white.
            QCOMPARE(count_color(canvas, below_body, Qt::white, 0), below_body.width() * below_body.height());
        }
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its moc output has to be included after the
// class; without it the program would not link.
QTEST_MAIN(PaginationTest)
#include "test_pagination.moc"
