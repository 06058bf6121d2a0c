/*
 * Paints result tables through PageRenderer::render_content_rows and checks the outcome in two
 * ways: as pixels, for colours, column positions and heights, and as text taken from a PDF, for
 * wording, order and line breaks. The helpers paint_table and table_text wrap that call, so a test
 * mostly states its settings and rows. A few tests also call table_columns, keep_column_shares or
 * reference_text directly. Expected pixel positions are built from the constants below, which
 * repeat measures and colours of the table itself, so a change to those has to be made here too.
 */
#include "canvas_probe.h"

#include "render/page/text_slice.h"
#include "render/results/result_rows.h"
#include "render/results/result_table.h"
#include "render/results/result_table_style.h"
#include "render/results/table_columns.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Left edge and width of the table in pixels. A first column of 35 % therefore ends at 20 + 245 =
// 265.
constexpr double kX0 = 20;
constexpr double kW = 700;
constexpr int kHeaderEnd = 26 + 2;  // header height and its bottom margin
// Height of a row whose cells each fit on one line, with no spacing below it.
constexpr int kRowH = 24;

// The high, low and abnormal colours must equal the table's own defaults, since base_settings does
// not set them. kAlt and kSeparator are handed to the table as settings.
const QColor kHigh("#C62828");
const QColor kLow("#1565C0");
const QColor kAbnormal("#FFEBEE");
const QColor kAlt("#DDEEFF");
const QColor kSeparator("#FF00FF");

// The two keys set here replace the same keys in extra, so a test cannot change them through it. A
// known stripe colour can be compared exactly at a single pixel.
QVariantMap base_settings(QVariantMap extra = {})
{
    extra.insert("table_row_alt_color", kAlt.name());
    extra.insert("table_row_border_width", 0);
    return extra;
}

// The four named arguments win over the same keys in extra. A reference or unit that is left out
// is stored as a null value, not as a missing key.
Record row(const QString& name, const QVariant& result, const QVariant& reference = {}, const QVariant& unit = {},
           QVariantMap extra = {})
{
    extra.insert("parameter_name", name);
    extra.insert("result_value", result);
    extra.insert("reference_range", reference);
    extra.insert("unit", unit);
    return extra;
}

// The table starts at the top of the page and one painter unit is one pixel, so table coordinates
// can be probed in the image directly. The height that the renderer returns goes to used unless
// that is null.
QImage paint_table(const QVariantMap& settings, const Records& rows, double* used = nullptr, int row_start_idx = 0,
                   const QString& group_name = QString(), bool show_header = true)
{
    double height = 0;
    const QImage page = paint_canvas(QSizeF(794, 1123), 96, [&](QPainter& painter) {
        height =
            PageRenderer::render_content_rows(painter, QRectF(kX0, 0, kW, 1000), settings,
                                              result_rows_from_records(rows), show_header, group_name, row_start_idx);
    });
    if (used) {
        *used = height;
    }
    return page;
}

// Takes typed rows, for tests that set a field such as slice which they do not put in a Record;
// the overload below converts Records and ends up here.
QString table_text(const QVariantMap& settings, const QList<ResultRow>& rows, int row_start_idx = 0,
                   const QString& group_name = QString())
{
    return pdf_text([&](QPainter& painter) {
        PageRenderer::render_content_rows(painter, QRectF(kX0, 0, kW, 1000), settings, rows, true, group_name,
                                          row_start_idx);
    });
}

QString table_text(const QVariantMap& settings, const Records& rows, int row_start_idx = 0,
                   const QString& group_name = QString())
{
    return table_text(settings, result_rows_from_records(rows), row_start_idx, group_name);
}

// Centres of the runs of `color` along one line of pixels.
QList<int> run_centres(const QImage& page, int y, const QColor& color)
{
    QList<int> centres;
    int start = -1;
    // The loop runs one step past the last pixel, where on is false, so a run that touches the
    // right edge is closed too.
    for (int x = 0; x <= page.width(); ++x) {
        const bool on = x < page.width() && same_color(page.pixelColor(x, y), color, 10);
        if (on && start < 0) {
            start = x;
        } else if (!on && start >= 0) {
            // x is already the first pixel after the run: pixels 10 and 11 close at x = 12 and
            // give (10 + 11) / 2 = 10.
            centres << (start + x - 1) / 2;
            start = -1;
        }
    }
    return centres;
}

// Length of the longest unbroken stretch of the colour, with to itself left out. A solid badge
// gives a long run where the strokes of letters give short ones, which is how the tests tell them
// apart.
int longest_run(const QImage& page, int y, int from, int to, const QColor& color)
{
    int best = 0;
    int run = 0;
    for (int x = from; x < to; ++x) {
        run = same_color(page.pixelColor(x, y), color, 10) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// Holds for a table with a header, no title band, no row spacing and rows of one line: row 0 has
// its middle at 28 + 12 = 40, row 1 at 64.
int row_middle(int index) { return kHeaderEnd + index * kRowH + kRowH / 2; }

// The expected badge sizes are measured with this font, so it has to match the one the table uses
// for its badges.
QFont badge_font()
{
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSizeF(7);
    font.setWeight(QFont::Bold);
    return font;
}

}  // namespace

// Qt Test pairs a slot with its _data slot by name and runs it once per data row, so the two have
// to be renamed together.
class ResultTableTest : public QObject {
    Q_OBJECT

private slots:
    void header_texts_per_report_type_data();
    void header_texts_per_report_type();
    void column_shares_per_report_type_data();
    void column_shares_per_report_type();
    void a_range_stays_on_one_line_where_there_is_room_data();
    void a_range_stays_on_one_line_where_there_is_room();
    void every_header_prints_whole_data();
    void every_header_prints_whole();
    void a_split_table_keeps_its_columns();
    void stripes_continue_from_row_start_data();
    void stripes_continue_from_row_start();
    void abnormal_rows_are_marked_data();
    void abnormal_rows_are_marked();
    void badge_can_be_switched_off();
    void sub_group_headings();
    void title_band_comes_first();
    void interpretation_is_plain_text_printed_with_its_row();
    void cells_show_cleaned_reference();
    void reference_text_from_bounds_data();
    void reference_text_from_bounds();
    void titration_grid_by_antigen_and_dilution();
    void titration_marks_reactions_from_the_significant_titre_data();
    void titration_marks_reactions_from_the_significant_titre();
    void descriptive_rows_grow_with_their_text();
    void a_direction_control_reorders_no_cell_data();
    void a_direction_control_reorders_no_cell();
    void a_table_painted_band_by_band_is_the_table_painted_at_once_data();
    void a_table_painted_band_by_band_is_the_table_painted_at_once();
};

void ResultTableTest::header_texts_per_report_type_data()
{
    QTest::addColumn<Records>("rows");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("absent");
    const QStringList four{"Investigation", "Result", "Ref. Range", "Units"};
    QTest::newRow("no rows") << Records{} << four << QStringList{};
    QTest::newRow("reference range") << Records{row("Hb", "13.5", "12-16", "g/dL",
                                                    {{"report_type", "reference_range"}})}
                                     << four << QStringList{};
    // For this report type the reference is headed Expected Normal and the unit Method, and each
    // of the two columns can be missing.
    const QVariantMap pos_neg{{"report_type", "pos_neg"}};
    QTest::newRow("pos_neg both optional columns")
        << Records{row("HIV", "Non-reactive", "Non-reactive", "ELISA", pos_neg)}
        << QStringList{"Investigation", "Result", "Expected Normal", "Method"} << QStringList{};
    QVariantMap switched_off = pos_neg;
    // The configuration is given as JSON text here and as a map in the last data row; both forms
    // have to be understood.
    switched_off.insert("report_config", "{\"show_expected\": false}");
    QTest::newRow("pos_neg expected switched off")
        << Records{row("HIV", "Non-reactive", "Non-reactive", "ELISA", switched_off)}
        << QStringList{"Investigation", "Result", "Method"} << QStringList{"Expected Normal"};
    // A reference of spaces alone counts as none, so the column is dropped although the
    // configuration does not switch it off.
    QTest::newRow("pos_neg blank references")
        << Records{row("HIV", "Non-reactive", "   ", "ELISA", pos_neg)}
        << QStringList{"Investigation", "Result", "Method"} << QStringList{"Expected Normal"};
    QVariantMap broken = pos_neg;
    // Text that does not parse must not hide anything: both optional columns stay, as with no
    // configuration.
    broken.insert("report_config", "{not json");
    QTest::newRow("pos_neg unreadable configuration")
        << Records{row("HIV", "Non-reactive", "Non-reactive", "ELISA", broken)}
        << QStringList{"Investigation", "Result", "Expected Normal", "Method"} << QStringList{};
    QVariantMap map_config = pos_neg;
    map_config.insert("report_config", QVariantMap{{"show_method", false}, {"show_expected", false}});
    QTest::newRow("pos_neg stored map turns both off")
        << Records{row("HIV", "Non-reactive", "Non-reactive", "ELISA", map_config)}
        << QStringList{"Investigation", "Result"} << QStringList{"Expected Normal", "Method"};
}

void ResultTableTest::header_texts_per_report_type()
{
    QFETCH(Records, rows);
    QFETCH(QStringList, headers);
    QFETCH(QStringList, absent);
    const QString text = table_text(base_settings(), rows);
    // No group name is passed, so no title band comes first and the header is the first line of
    // the text.
    const QString header_line = text.split(QLatin1Char('\n')).value(0);
    qsizetype at = 0;
    for (const QString& header : headers) {
        // Each search goes on from the end of the last match, so the headers must stand in the
        // given order as well as be present.
        const qsizetype found = header_line.indexOf(header, at);
        QVERIFY2(found >= 0, qPrintable(header_line));
        at = found + header.size();
    }
    for (const QString& header : absent) {
        QVERIFY2(!header_line.contains(header), qPrintable(header_line));
    }
}

// The shares name the columns that have a boundary to their right. The last column takes what is
// left and is not listed, so four columns have three shares.
void ResultTableTest::column_shares_per_report_type_data()
{
    QTest::addColumn<Records>("rows");
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QList<double>>("shares");
    const QVariantMap pos_neg{{"report_type", "pos_neg"}};
    QTest::newRow("four columns 35/20/15/30")
        << Records{row("Hb", "13.5", "12-16", "g/dL")} << QVariantMap{} << QList<double>{0.35, 0.20, 0.15};
    // The percentages add up to 200, so each is divided by 200: 60 becomes 0.30 and 40 becomes
    // 0.20.
    QTest::newRow("percentages share their sum")
        << Records{row("Hb", "13.5")}
        << QVariantMap{{"col1_width_pct", 60}, {"col2_width_pct", 40}, {"col3_width_pct", 40}, {"col4_width_pct", 60}}
        << QList<double>{0.30, 0.20, 0.20};
    QTest::newRow("pos_neg 36/24/24/16") << Records{row("HIV", "Negative", "Negative", "ELISA", pos_neg)}
                                         << QVariantMap{} << QList<double>{0.36, 0.24, 0.24};
    // A null reference drops the Expected Normal column and the remaining three take new shares;
    // with the unit null as well, two columns are left at 55/45.
    QTest::newRow("pos_neg 42/28/30 with method only")
        << Records{row("HIV", "Negative", QVariant(), "ELISA", pos_neg)} << QVariantMap{} << QList<double>{0.42, 0.28};
    QTest::newRow("pos_neg 55/45") << Records{row("HIV", "Negative", QVariant(), QVariant(), pos_neg)} << QVariantMap{}
                                   << QList<double>{0.55};
}

// Separators stand on the column boundaries, in the header and in every row.
void ResultTableTest::column_shares_per_report_type()
{
    QFETCH(Records, rows);
    QFETCH(QVariantMap, settings);
    QFETCH(QList<double>, shares);
    // Separators of two pixels in a colour of their own can be found by scanning a single line of
    // pixels.
    settings.insert({{"col_separator_width", 2}, {"col_separator_color", kSeparator.name()}});
    const QImage page = paint_table(base_settings(settings), rows);
    QList<int> expected;
    double boundary = kX0;
    for (const double share : shares) {
        // With 35, 20 and 15 % the boundaries add up to 265, then 265 + 140 = 405, then 405 + 105
        // = 510.
        boundary += kW * share;
        expected << static_cast<int>(boundary);
    }
    // 13 is the middle of the header, which is 26 pixels high.
    for (const int y : {13, row_middle(0)}) {
        const QList<int> found = run_centres(page, y, kSeparator);
        QCOMPARE(found.size(), expected.size());
        for (qsizetype i = 0; i < found.size(); ++i) {
            // A line two pixels wide has no middle pixel: around 265 it covers 264 and 265, and
            // run_centres reports 264. One pixel of play allows for that.
            QVERIFY2(std::abs(found[i] - expected[i]) <= 1,
                     qPrintable(QStringLiteral("%1 vs %2").arg(found[i]).arg(expected[i])));
        }
    }
}

void ResultTableTest::a_range_stays_on_one_line_where_there_is_room_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<Records>("rows");
    QTest::addColumn<QString>("range");
    QTest::addColumn<bool>("one_line");
    const QString sexes = QStringLiteral("Male: 13.5 - 17.5, Female: 12.0 - 15.5");
    QTest::newRow("ranges per sex beside a short unit")
        << QVariantMap{} << Records{row("Haemoglobin", "13.5", sexes, "g/dL"), row("PCV", "41", "36 - 46", "%")}
        << sexes << true;
    // Beside the default 35, 20 and 30 the column's share is 5 / 90 of 700, about 39 pixels. The
    // range fits on one line only if the other columns give up room.
    QTest::newRow("a narrow range column")
        << QVariantMap{{"col3_width_pct", 5}} << Records{row("Platelets", "250000", "150000 - 450000", "/cumm")}
        << QStringLiteral("150000 - 450000") << true;
    QTest::newRow("a wide unit column lends") << QVariantMap{{"col3_width_pct", 5}, {"col4_width_pct", 60}}
                                              << Records{row("Hb", "13.5", sexes, "g/dL")} << sexes << true;
    // Six copies of 38 characters with five separators make 238 characters, more than one line of
    // the table can hold, so this range has to wrap.
    const QString longer = QString(sexes + QStringLiteral("; ")).repeated(5) + sexes;
    QTest::newRow("no room for a range longer than the table")
        << QVariantMap{} << Records{row("Hb", "13.5", longer, "g/dL")} << longer << false;
}

// The Ref. Range column takes what the other columns leave beyond their widest text, so a range
// prints on one line where the table has room; every column's own text stays whole.
void ResultTableTest::a_range_stays_on_one_line_where_there_is_room()
{
    QFETCH(QVariantMap, settings);
    QFETCH(Records, rows);
    QFETCH(QString, range);
    QFETCH(bool, one_line);
    const QStringList lines = table_text(base_settings(settings), rows).split(QLatin1Char('\n'));
    // simplified() folds the gaps in the PDF text to single spaces. A range that was wrapped is
    // contained in no single line, so the search also tells whether it was kept together.
    QCOMPARE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.simplified().contains(range); }),
             one_line);
    for (const Record& r : rows) {
        const QString name = r.value("parameter_name").toString();
        const QString unit = r.value("unit").toString();
        // A name or result that was cut or wrapped would leave no line beginning with both, so
        // finding the line proves the two whole.
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString& l) {
            return l.simplified().startsWith(name + QLatin1Char(' ') + r.value("result_value").toString());
        });
        QVERIFY2(line != lines.end(), qPrintable(lines.join(QLatin1Char('\n'))));
        // When the range wraps, the unit need not end the line that holds the name, so it is
        // checked only for a range on one line.
        QVERIFY2(!one_line || line->simplified().endsWith(unit), qPrintable(*line));
    }
}

void ResultTableTest::every_header_prints_whole_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("unit");
    const QString wbc =
        QStringLiteral("3 mths - 2 yrs 6 mths: 6.0-17.0; 2 yrs 6 mths - 12 yrs: 5.0-14.5; Adult: 4.0-11.0");
    const QString twice = wbc + QStringLiteral("; ") + wbc;
    const QVariantMap design;
    QTest::newRow("age bands beside a short unit") << design << wbc << QStringLiteral("%");
    QTest::newRow("age bands twice beside a short unit") << design << twice << QStringLiteral("%");
    QTest::newRow("age bands twice without a unit") << design << twice << QString();
    // Beside the default 35 and 15 these percentages give 4 / 56 and 2 / 56 of 700, that is 50 and
    // 25 pixels. A column may have to grow past its share to keep its header whole.
    QTest::newRow("narrow unit and result columns")
        << QVariantMap{{"col2_width_pct", 4}, {"col4_width_pct", 2}} << twice << QStringLiteral("%");
    // A larger header font widens the header texts and not the cells, so the least width of a
    // column has to be measured from both.
    QTest::newRow("a large header font") << QVariantMap{{"table_header_font_size", 16}} << wbc << QStringLiteral("%");
}

// A range too long for the room beside it wraps in its column, never cutting a header.
void ResultTableTest::every_header_prints_whole()
{
    QFETCH(QVariantMap, settings);
    QFETCH(QString, reference);
    QFETCH(QString, unit);
    const QString name = QStringLiteral("Total Leucocyte Count");
    const QString text = table_text(base_settings(settings), Records{row(name, "8.0", reference, unit)});
    // A header that was cut or broken over two lines would change this first line.
    QCOMPARE(text.section(QLatin1Char('\n'), 0, 0).simplified(),
             QStringLiteral("Investigation Result Ref. Range Units"));
    // Below the header, all but the name, the result and the unit is the range, whole.
    QString cells = text.section(QLatin1Char('\n'), 1);
    // Each text has to occur exactly once before it is taken out, so none of the three was cut,
    // wrapped or printed twice. The result 8.0 was picked to occur nowhere in the ranges, which
    // would spoil the count.
    for (const QString& other : {name, QStringLiteral("8.0"), unit}) {
        // Counting an empty string does not give 1, so a missing unit is passed over.
        if (other.isEmpty()) continue;
        QCOMPARE(cells.count(other), 1);
        cells.remove(other);
    }
    // A line can break at a space, so the spaces are removed on both sides and only the characters
    // and their order are compared.
    cells.remove(QRegularExpression(QStringLiteral("\\s+")));
    QCOMPARE(cells, QString(reference).remove(QLatin1Char(' ')));
}

// Every chunk of a table split over pages prints in the columns of the whole table, so a row
// is cut between pages where it was measured.
void ResultTableTest::a_split_table_keeps_its_columns()
{
    // Only the first row has a long range, so the second row measured alone asks for other widths
    // than the whole table does.
    QList<ResultRow> rows =
        result_rows_from_records({row("Haemoglobin", "13.5", "Male: 13.5 - 17.5, Female: 12.0 - 15.5", "g/dL"),
                                  row("PCV", "41", "36 - 46", "%")});
    const ResultTableStyle style = ResultTableStyle::from_settings(base_settings());
    const QList<double> whole = table_columns(QStringLiteral("reference_range"), rows, style, kW).widths;
    // Guards the test itself: if both measurements agreed without any help, the comparison further
    // down would prove nothing.
    QVERIFY(whole != table_columns(QStringLiteral("reference_range"), rows.mid(1), style, kW).widths);
    // Records the shares measured over all rows in the rows themselves, so it has to run before
    // the list is cut into chunks.
    keep_column_shares(rows, style, kW);
    for (const QList<ResultRow>& chunk : {rows.mid(0, 1), rows.mid(1)}) {
        const QList<double> widths = table_columns(QStringLiteral("reference_range"), chunk, style, kW).widths;
        QCOMPARE(widths.size(), whole.size());
        for (qsizetype i = 0; i < widths.size(); ++i) QVERIFY(qFuzzyCompare(widths.at(i), whole.at(i)));
    }
}

// Stripes follow the row's number in the whole table: even rows have the alternate colour. Row 3
// is odd, so a chunk that starts there begins with white.
void ResultTableTest::stripes_continue_from_row_start_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::newRow("first chunk") << 0 << kAlt << QColor(Qt::white);
    QTest::newRow("chunk starting at row 3") << 3 << QColor(Qt::white) << kAlt;
}

void ResultTableTest::stripes_continue_from_row_start()
{
    QFETCH(int, start);
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    const Records rows{row("A", "1"), row("B", "2"), row("C", "3")};
    double used = 0;
    const QImage page = paint_table(base_settings({{"table_row_spacing", 2}}), rows, &used, start);
    // Three rows, each followed by its spacing, the last one's included.
    QCOMPARE(used, kHeaderEnd + 3.0 * (kRowH + 2));
    // Three pixels in from the right edge, at 717, where these rows have no text and the bare fill
    // shows.
    const int probe_x = static_cast<int>(kX0 + kW - 3);
    QCOMPARE(page.pixelColor(probe_x, kHeaderEnd + 5), first);
    // With spacing a row takes 26 pixels, so the second starts at 28 + 26 = 54 and is probed at
    // 59, the third at 85.
    QCOMPARE(page.pixelColor(probe_x, kHeaderEnd + kRowH + 2 + 5), second);
    QCOMPARE(page.pixelColor(probe_x, kHeaderEnd + 2 * (kRowH + 2) + 5), first);
    // Nothing below what the returned height covers.
    QCOMPARE(count_ink(page, QRect(0, static_cast<int>(used), 794, 200)), 0);
}

// An invalid ink colour stands for a row without a direction, and an empty badge for one that must
// have none.
void ResultTableTest::abnormal_rows_are_marked_data()
{
    QTest::addColumn<Record>("result");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QString>("badge");
    QTest::newRow("high") << row("WBC", "15000", "4000-11000") << kAbnormal << kHigh << "H";
    QTest::newRow("low") << row("Hb", "9.1", "12 - 16") << kAbnormal << kLow << "L";
    // A qualitative result is judged by its words, with no reference given.
    QTest::newRow("positive") << row("HBsAg", "Reactive") << kAbnormal << kHigh << "POS";
    // "Non-reactive" contains the word that marks the row above, so a plain search for that word
    // would wrongly flag it.
    QTest::newRow("negative is not marked") << row("HIV", "Non-reactive") << kAlt << QColor() << "";
    // The comma groups thousands: read as 4500 the count lies within 4000-11000, while 4 or 4.5
    // would be marked low.
    QTest::newRow("grouped count in range is normal") << row("WBC", "4,500", "4000-11000") << kAlt << QColor() << "";
    // The stored flag says only that the value is abnormal; that it is low still comes from 9.1
    // lying below 12.
    QTest::newRow("flagged low value stays low")
        << row("Hb", "9.1", "12 - 16", "g/dL", {{"is_abnormal", 1}}) << kAbnormal << kLow << "L";
    // With no range and no known word there is nothing to take a direction from, so the row is
    // marked by its fill and a "*" in neither of the two direction colours.
    QTest::newRow("flag without direction is neutral")
        << row("Crossmatch", "Incompatible", QVariant(), QVariant(), {{"is_abnormal", 1}}) << kAbnormal << QColor()
        << "*";
}

void ResultTableTest::abnormal_rows_are_marked()
{
    QFETCH(Record, result);
    QFETCH(QColor, background);
    QFETCH(QColor, ink);
    QFETCH(QString, badge);
    const QImage page = paint_table(base_settings(), {result});
    const int mid = row_middle(0);
    QCOMPARE(page.pixelColor(static_cast<int>(kX0 + kW - 3), mid), background);
    // Starts at 265, where a first column of 35 % ends, and spans 315 pixels, so it reaches well
    // past a result column of 140.
    const QRect result_cell(static_cast<int>(kX0 + 0.35 * kW), kHeaderEnd, static_cast<int>(0.45 * kW), kRowH);
    for (const QColor& direction : {kHigh, kLow}) {
        const int found = count_color(page, result_cell, direction, 10);
        // Comparing the two conditions checks both ways: the expected colour must be there and the
        // other must not. With an invalid ink neither colour equals it, so both have to be
        // missing.
        QVERIFY2((direction == ink) == (found > 20), qPrintable(direction.name()));
    }
    // The badge is its text plus 6 pixels wide and takes the direction's colour, or black without
    // a direction.
    const int expected_badge = badge.isEmpty() ? 0 : QFontMetrics(badge_font()).horizontalAdvance(badge) + 6;
    const QColor badge_color = ink.isValid() ? ink : QColor(Qt::black);
    // Just below the badge's top edge, above its white text.
    const int badge_top = kHeaderEnd + (kRowH - (QFontMetrics(badge_font()).height() + 2)) / 2;
    // A line of pixels through the solid part of the badge should be nearly as long as the badge
    // is wide; up to 4 pixels may be missing at its ends.
    const int run = longest_run(page, badge_top + 1, result_cell.left(), result_cell.right(), badge_color);
    if (badge.isEmpty()) {
        // Without a badge only strokes of letters can have this colour, and they stay shorter than
        // 6 pixels.
        QVERIFY(run < 6);
    } else {
        QVERIFY2(run <= expected_badge && run >= expected_badge - 4, qPrintable(QString::number(run)));
    }
}

void ResultTableTest::badge_can_be_switched_off()
{
    const QImage page =
        paint_table(base_settings({{"table_show_hl_badge", false}}), {row("WBC", "15000", "4000-11000")});
    const QRect result_cell(static_cast<int>(kX0 + 0.35 * kW), kHeaderEnd, static_cast<int>(0.45 * kW), kRowH);
    // Switching the badge off must leave the result itself in the colour for high.
    QVERIFY(count_color(page, result_cell, kHigh, 10) > 20);
    const int badge_top = kHeaderEnd + (kRowH - (QFontMetrics(badge_font()).height() + 2)) / 2;
    QVERIFY(longest_run(page, badge_top + 1, result_cell.left(), result_cell.right(), kHigh) < 6);
}

void ResultTableTest::sub_group_headings()
{
    const auto in = [](const char* name, const QVariant& group) {
        return row(QString::fromLatin1(name), "1", QVariant(), QVariant(), {{"parameter_group", group}});
    };
    // a1 opens A. " A " is the same group once trimmed, and x, without a group, neither gets a
    // heading nor ends A, so a3 needs none. b1 opens B, and a4 needs the A heading again because B
    // came between.
    const Records rows{in("a1", "A"), in("a2", " A "), in("x", QVariant()),
                       in("a3", "A"), in("b1", "B"),   in("a4", "A")};
    double used = 0;
    const QImage page = paint_table(base_settings(), rows, &used);
    // Headings before the first, fifth and sixth rows: nine rows of height 24 in all.
    QCOMPARE(used, kHeaderEnd + 9.0 * kRowH);
    QColor heading("#0D9488");
    heading.setAlpha(25);
    // The heading is painted half transparent over white, so each channel becomes 1 - a * (1 - c).
    // With a = 25 / 255, about 0.098, red goes from 0.051 to about 0.907, or 231 of 255.
    const QColor blended =
        QColor::fromRgbF(1 - heading.alphaF() * (1 - heading.redF()), 1 - heading.alphaF() * (1 - heading.greenF()),
                         1 - heading.alphaF() * (1 - heading.blueF()));
    QList<int> heading_rows;
    for (int i = 0; i < 9; ++i) {
        if (same_color(page.pixelColor(static_cast<int>(kX0 + kW - 3), row_middle(i)), blended, 3)) {
            heading_rows << i;
        }
    }
    // These are positions among the painted lines, headings included: heading A, four rows,
    // heading B at 5, b1, heading A at 7, a4.
    QCOMPARE(heading_rows, (QList<int>{0, 5, 7}));
    // A continuation chunk repeats the heading of its first row's group.
    double continued = 0;
    paint_table(base_settings(), {in("a5", "A")}, &continued, 6);
    QCOMPARE(continued, kHeaderEnd + 2.0 * kRowH);
}

void ResultTableTest::title_band_comes_first()
{
    double with_title = 0;
    double without = 0;
    const Records rows{row("Hb", "13.5")};
    const QImage titled = paint_table(base_settings(), rows, &with_title, 0, QStringLiteral("Complete Blood Count"));
    paint_table(base_settings(), rows, &without);
    int header_top = -1;
    for (int y = 0; y < 200 && header_top < 0; ++y) {
        // The header is the first teal band taller than the title's separator.
        if (count_color(titled, QRect(static_cast<int>(kX0 + kW - 3), y, 1, 10), QColor("#0D9488"), 2) == 10) {
            header_top = y;
        }
    }
    // The title pushes the whole table down, so the added height must equal the position at which
    // the header now starts.
    QCOMPARE(with_title - without, static_cast<double>(header_top));
    // Rules out the -1 of a scan that found no header, and asks for a band of some real height.
    QVERIFY(header_top > 20);
    double hidden = 0;
    paint_canvas(QSizeF(794, 400), 96, [&](QPainter& painter) {
        // The final false hides the title although the group name is still passed, so the height
        // must be that of a table without one.
        hidden = PageRenderer::render_content_rows(painter, QRectF(kX0, 0, kW, 300), base_settings(),
                                                   result_rows_from_records(rows), true,
                                                   QStringLiteral("Complete Blood Count"), 0, false);
    });
    QCOMPARE(hidden, without);
}

// The interpretation goes with the row that carries it, on whichever chunk that row is; the
// rest of a carrying row cut off on an earlier page does not repeat it.
void ResultTableTest::interpretation_is_plain_text_printed_with_its_row()
{
    const Record carrier = row("Hb", "13.5", QVariant(), QVariant(),
                               {{"interpretation_text", "<b>Low</b> iron & folate"}, {"interpretation_name", ""}});
    const QString first = table_text(base_settings(), {carrier}, 0, QStringLiteral("Anaemia Panel"));
    // With interpretation_name empty the group name serves as the label. Tags and ampersand print
    // as they were typed and are not read as HTML.
    QVERIFY2(first.contains(QRegularExpression(QStringLiteral("Anaemia Panel\\s+:\\s+<b>Low</b> iron & folate"))),
             qPrintable(first));
    // The carrying row is second in a chunk that starts at row 3, so the text must depend neither
    // on the first chunk nor on the first row.
    const QString later = table_text(base_settings(), {row("MCV", "80"), carrier}, 3, QStringLiteral("Anaemia Panel"));
    QVERIFY2(later.contains(QStringLiteral("folate")), qPrintable(later));
    QVERIFY(!table_text(base_settings(), {row("MCV", "80")}, 3, QStringLiteral("Anaemia Panel"))
                 .contains(QStringLiteral("folate")));
    ResultRow rest = ResultRow::from_record(carrier);
    // A slice that begins at 12 stands for the remainder of a row started earlier, and nullopt
    // leaves its end open.
    rest.slice = TextSlice{12, std::nullopt};
    QVERIFY(!table_text(base_settings(), QList<ResultRow>{rest}, 3, QStringLiteral("Anaemia Panel"))
                 .contains(QStringLiteral("folate")));
}

void ResultTableTest::cells_show_cleaned_reference()
{
    // A unit repeated in the reference is taken out because the Units column shows it. This works
    // in the middle of the text too: "below 5 mg/dL (adults)" becomes "below 5 (adults)" with a
    // single space left.
    const QString text = table_text(base_settings(), {row("Glucose", "95", "70 - 110 mg/dL", "mg/dL"),
                                                      row("Lead", "3", "below 5 mg/dL (adults)", "mg/dL")});
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Glucose\\s+95\\s+70 - 110\\s+mg/dL"))), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Lead\\s+3\\s+below 5 \\(adults\\)\\s+mg/dL"))),
             qPrintable(text));
}

void ResultTableTest::reference_text_from_bounds_data()
{
    QTest::addColumn<Record>("result");
    QTest::addColumn<QString>("reference");
    // The stored range is used before the bounds and is trimmed; the bounds count only when there
    // is no range text.
    QTest::newRow("stored range wins") << Record{{"reference_range", " 4-11 "}, {"reference_low", "1"}} << "4-11";
    QTest::newRow("both bounds") << Record{{"reference_low", "4.5"}, {"reference_high", "11"}} << "4.5 - 11";
    QTest::newRow("low bound") << Record{{"reference_low", "4.5"}} << "\u2265 4.5";
    QTest::newRow("high bound") << Record{{"reference_high", "11"}} << "\u2264 11";
    QTest::newRow("neither") << Record{{"reference_range", QVariant()}} << "";
    // The minus sign belongs to the number, so -5 is still a numeric bound and gets the sign for
    // at least.
    QTest::newRow("signed low bound") << Record{{"reference_low", "-5"}} << "\u2265 -5";
    // A word cannot be compared with a result, so a bound that is not a number is printed without
    // a sign.
    QTest::newRow("qualitative low stands as it is") << Record{{"reference_low", "Nil"}} << "Nil";
    QTest::newRow("colour stands as it is") << Record{{"reference_low", "Pale Yellow"}} << "Pale Yellow";
    QTest::newRow("qualitative high stands as it is") << Record{{"reference_high", "Negative"}} << "Negative";
}

void ResultTableTest::reference_text_from_bounds()
{
    QFETCH(Record, result);
    QFETCH(QString, reference);
    QCOMPARE(reference_text(ResultRow::from_record(result)), reference);
}

void ResultTableTest::titration_grid_by_antigen_and_dilution()
{
    // Builds one titration row. The dilution is carried only by the parameter name, as in "O
    // (1/20)", so the grid has to get its columns from there.
    const auto cell = [](const char* antigen, const char* dilution, const char* value) {
        return Record{{"report_type", "titration"},
                      {"parameter_group", antigen},
                      {"parameter_name", QStringLiteral("%1 (%2)").arg(antigen, dilution)},
                      {"result_value", value}};
    };
    // Four rows fill a grid of two antigens by four dilutions. O has no row for 1/200 and H has
    // only that one, so half of the cells have no result behind them.
    const Records rows{cell("O", "1/20", "+"), cell("O", "1/40", "+"), cell("O", "1/80", "-"), cell("H", "1/200", "+")};
    for (const bool show_header : {true, false}) {
        double used = 0;
        const QImage page = paint_table(base_settings(), rows, &used, 0, QString(), show_header);
        // The same height is expected with show_header false: a grid keeps its header because the
        // dilutions are named nowhere else in it. The teal pixel checked at the end of the loop
        // confirms this.
        QCOMPARE(used, kHeaderEnd + 2.0 * kRowH);
        // Antigen column 30 %, then four equal dilution columns: 1/20, 1/40, 1/80, 1/200.
        const double dilution_w = (kW - 0.3 * kW) / 4;
        // The first dilution starts at 20 + 210 = 230 and each is 490 / 4 = 122.5 pixels wide. A
        // "+" is recognised by its colour, and a few pixels of it are enough.
        const auto plus_in = [&](int antigen, int dilution) {
            const QRect area(static_cast<int>(kX0 + 0.3 * kW + dilution * dilution_w), kHeaderEnd + antigen * kRowH,
                             static_cast<int>(dilution_w), kRowH);
            return count_color(page, area, kHigh, 10) > 5;
        };
        QVERIFY(plus_in(0, 0));
        QVERIFY(plus_in(0, 1));
        QVERIFY(!plus_in(0, 2));
        QVERIFY(!plus_in(0, 3));
        // "1/20" is not "1/200".
        QVERIFY(!plus_in(1, 0));
        QVERIFY(plus_in(1, 3));
        QCOMPARE(page.pixelColor(static_cast<int>(kX0 + kW - 3), 13), QColor("#0D9488"));
    }
    const QString text = table_text(base_settings(), rows);
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Antigen\\s+1/20\\s+1/40\\s+1/80\\s+1/200"))),
             qPrintable(text));
    // The last "-" belongs to 1/200, for which O has no row: an empty cell prints like a negative
    // one.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("O\\s+\\+\\s+\\+\\s+-\\s+-"))), qPrintable(text));
}

void ResultTableTest::titration_marks_reactions_from_the_significant_titre_data()
{
    QTest::addColumn<QVariant>("config");
    QTest::addColumn<QString>("note");       // the line under the grid; empty for none
    QTest::addColumn<QList<int>>("marked");  // dilution columns whose "+" is marked
    // The note writes 1:80 and the rows write 1/80, yet both mean the same dilution. At or above
    // it are 1/80, 1/160 and 1/320, but the last is negative, so columns 2 and 3 are marked.
    QTest::newRow("at or above, stored text")
        << QVariant(QString::fromUtf8(R"({"antigens": ["O"], "significant_titre": "≥ 1:80 — clinically significant"})"))
        << QString::fromUtf8("Significant titre: ≥ 1:80 — clinically significant") << QList<int>{2, 3};
    // A strict ">" leaves out 1/80 itself, so of the positive columns only 1/160 remains.
    QTest::newRow("above only") << QVariant(QVariantMap{{"significant_titre", "> 1:80"}})
                                << QStringLiteral("Significant titre: > 1:80") << QList<int>{3};
    // No titre can be read from this text, so it sets no limit and each "+" is marked, while the
    // note still prints.
    QTest::newRow("note without a titre")
        << QVariant(QVariantMap{{"significant_titre", "see interpretation"}})
        << QStringLiteral("Significant titre: see interpretation") << QList<int>{0, 1, 2, 3};
    QTest::newRow("empty note") << QVariant(QString::fromUtf8(R"({"significant_titre": ""})")) << QString()
                                << QList<int>{0, 1, 2, 3};
    // A configuration that cannot be parsed gives no note and no limit, just like a missing one.
    QTest::newRow("unreadable configuration")
        << QVariant(QStringLiteral("{not json")) << QString() << QList<int>{0, 1, 2, 3};
    QTest::newRow("no configuration") << QVariant() << QString() << QList<int>{0, 1, 2, 3};
}

void ResultTableTest::titration_marks_reactions_from_the_significant_titre()
{
    QFETCH(QVariant, config);
    QFETCH(QString, note);
    QFETCH(QList<int>, marked);
    const QStringList dilutions{"1/20", "1/40", "1/80", "1/160", "1/320"};
    Records rows;
    // Positive up to 1/160 and negative at 1/320, so the last column is never marked whatever the
    // titre.
    for (qsizetype i = 0; i < dilutions.size(); ++i) {
        rows.append({{"report_type", "titration"},
                     {"report_config", config},
                     {"parameter_group", "S. Typhi O"},
                     {"parameter_name", QStringLiteral("S. Typhi O (%1)").arg(dilutions.at(i))},
                     {"result_value", i < 4 ? "+" : "-"}});
    }
    double used = 0;
    const QImage page = paint_table(base_settings(), rows, &used);
    const double dilution_w = (kW - 0.3 * kW) / 5;
    for (int column = 0; column < 5; ++column) {
        const QRect cell(static_cast<int>(kX0 + 0.3 * kW + column * dilution_w), kHeaderEnd,
                         static_cast<int>(dilution_w), kRowH);
        // Compares both ways, so a "+" below the titre that still had the marking colour would
        // fail as well.
        QVERIFY2((count_color(page, cell, kHigh, 10) > 5) == marked.contains(column), qPrintable(dilutions.at(column)));
    }
    // Reactions below the titre are still shown. (Compatibility form: the PDF text keeps the "fi" ligature.)
    const QString text = table_text(base_settings(), rows).normalized(QString::NormalizationForm_KC);
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("S. Typhi O\\s+\\+\\s+\\+\\s+\\+\\s+\\+\\s+-"))),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Significant titre")) == !note.isEmpty(), qPrintable(text));
    if (!note.isEmpty()) {
        // simplified() lets the note match even if it was wrapped over several lines.
        QVERIFY2(text.simplified().contains(note), qPrintable(text));
        // The returned height has to include the note, or whatever is placed below the table would
        // overlap it: more than 28 + 24 + 10 = 62 pixels against 52 without a note.
        QVERIFY(used > kHeaderEnd + kRowH + 10);
    } else {
        QCOMPARE(used, kHeaderEnd + 1.0 * kRowH);
    }
}

void ResultTableTest::descriptive_rows_grow_with_their_text()
{
    const auto described = [](const QString& name, const QString& text) {
        return Record{{"report_type", "descriptive"}, {"parameter_name", name}, {"result_value", text}};
    };
    QString long_text;
    // Thirty sentences of 51 characters make 1530, far more than one line can hold.
    for (int i = 0; i < 30; ++i) {
        long_text += QStringLiteral("Sections show chronic inflammation without atypia. ");
    }
    double short_h = 0;
    double long_h = 0;
    paint_table(base_settings(), {described("Impression", "No malignancy.")}, &short_h);
    const QImage page = paint_table(base_settings(), {described("Impression", long_text)}, &long_h);
    // The growth has to be more than three plain rows, 72 pixels.
    QVERIFY(long_h > short_h + 3 * kRowH);
    // No header row: the row starts at the top and its fill reaches the returned height.
    const int probe_x = static_cast<int>(kX0 + kW - 2);
    QCOMPARE(page.pixelColor(probe_x, 2), kAlt);
    QCOMPARE(page.pixelColor(probe_x, static_cast<int>(long_h) - 2), kAlt);
    QCOMPARE(page.pixelColor(probe_x, static_cast<int>(long_h) + 2), QColor(Qt::white));
    // A result with both angle brackets is laid out as HTML; one with only "<" as plain text.
    const QString html = table_text(base_settings(), {described("", "<p>Grade <b>2</b></p>")});
    QVERIFY(html.contains(QStringLiteral("Grade 2")) && !html.contains(QStringLiteral("<b>")));
    // Taken as HTML, the "<" could be read as the start of a tag and the text after it lost.
    const QString plain = table_text(base_settings(), {described("", "PSA < 4 ng/mL")});
    QVERIFY(plain.contains(QStringLiteral("PSA < 4 ng/mL")));
}

void ResultTableTest::a_direction_control_reorders_no_cell_data()
{
    QTest::addColumn<QString>("report_type");
    QTest::newRow("reference range") << "reference_range";
    QTest::newRow("positive/negative") << "pos_neg";
    QTest::newRow("descriptive") << "descriptive";
}

// An override or isolate typed into a result, a reference or a name prints as nothing: the
// table is pixel for pixel the one without them, so the digits keep their stored order and
// the cells beside them do not move.
void ResultTableTest::a_direction_control_reorders_no_cell()
{
    QFETCH(QString, report_type);
    const QVariantMap type{{"report_type", report_type}};
    const Records plain{row("Haemoglobin 12", "13.5 14", "12.0 - 16.0", "g/dL", type),
                        row("Platelets", "250 300", "150 - 400", "10^3/uL", type)};
    // The controls cover a right-to-left override, isolate and embedding, a first-strong isolate
    // inside a word, a left-to-right override with its closing mark, and a closing isolate that
    // was never opened. If the first one took effect, the 12 after it would show as 21.
    const Records controlled{row("Haemoglobin \u202E12", "13.5\u202E 14", "12.0\u2067 - 16.0", "g/\u202BdL", type),
                             row("Plate\u2068lets", "\u202D250 300\u202C", "150\u2069 - 400", "10^3/uL", type)};
    // Whole images are compared, so a shift of one pixel or a box drawn for a control character
    // would fail too.
    QCOMPARE(paint_table(base_settings(), controlled), paint_table(base_settings(), plain));
}

void ResultTableTest::a_table_painted_band_by_band_is_the_table_painted_at_once_data()
{
    QTest::addColumn<Records>("rows");
    QTest::addColumn<int>("band_height");
    Records ranges;
    // The long names wrap, the group changes at row 20 and each fifth row is flagged, so band
    // edges can cut through wrapped text, headings and marked rows.
    for (int i = 0; i < 40; ++i) {
        ranges << row(QStringLiteral("Parameter %1 with a name long enough to wrap in its cell").arg(i),
                      QString::number(8 + i % 9), "10 - 15", "mg/dL",
                      {{"parameter_group", i < 20 ? "Lipids" : "Kidney"}, {"is_abnormal", i % 5 == 0}});
    }
    Records findings;
    for (int i = 0; i < 6; ++i) {
        // The texts grow from 8 to 28 sentences, so a single row can reach over several bands.
        findings << row(QStringLiteral("Finding %1").arg(i),
                        QStringLiteral("Sections show chronic inflammation without atypia. ").repeated(8 + 4 * i), {},
                        {}, {{"report_type", "descriptive"}, {"is_abnormal", i == 2}});
    }
    // A height of 37 is no multiple of the row height, so the cuts fall at changing places within
    // the rows.
    QTest::newRow("ranges, groups and marks in narrow bands") << ranges << 37;
    QTest::newRow("ranges, groups and marks in wide bands") << ranges << 187;
    QTest::newRow("findings across bands") << findings << 61;
}

// The export paints a page in bands, each under a clip; the rows far from a band leave out
// their text there. The bands put together must be the table painted in one go.
void ResultTableTest::a_table_painted_band_by_band_is_the_table_painted_at_once()
{
    QFETCH(Records, rows);
    QFETCH(int, band_height);
    const QSize size(794, 1123);
    const auto paint = [&](QImage& target, int top, bool clipped) {
        // The band image is used again for each band, so what the last one left has to be cleared
        // first.
        target.fill(Qt::white);
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(0, -top);
        if (clipped) painter.setClipRect(QRect(0, top, size.width(), band_height));
        // The full table is painted on each call, with the same rectangle and rows; only the shift
        // and the clip differ, so a difference in the result comes from those.
        PageRenderer::render_content_rows(painter, QRectF(kX0, 0, kW, 1100), base_settings(),
                                          result_rows_from_records(rows), true, QStringLiteral("Chemistry"), 0, true);
    };
    // Both full images have the same size and format, so comparing them compares their pixels.
    QImage whole(size, QImage::Format_RGB32);
    paint(whole, 0, false);
    QImage banded(size, QImage::Format_RGB32);
    QImage band(size.width(), band_height, QImage::Format_RGB32);
    // The last band may reach past the page, and drawImage cuts off the excess: with 187 the
    // seventh band starts at 1122 and adds a single line.
    for (int top = 0; top < size.height(); top += band_height) {
        paint(band, top, true);
        // This painter ends with each pass of the loop, so nothing is still painting on the image
        // when it is compared.
        QPainter copy(&banded);
        copy.drawImage(0, top, band);
    }
    QCOMPARE(banded, whole);
}

// Measuring fonts and painting text need the application object that this macro creates before the
// tests run.
QTEST_MAIN(ResultTableTest)
#include "test_result_table.moc"
