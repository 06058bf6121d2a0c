/*
 * Draws the result table of the report page as child graphics items of one section. ContentItem
 * keeps the current report, its rows and a settings map seeded by content_defaults. Each call of
 * set_report_data deletes the previous items, sorts the rows into groups by test and hands the
 * groups one by one to a TableDrawing. That helper reads the settings once, then turns each group
 * into rectangles and texts while a y position runs down the section and is passed from group to
 * group. The final y becomes the required height. Changed settings take the same path again,
 * because existing items keep the colours and sizes they were made with.
 */
#include "unwired/pages/page_design/preview_items/content_item.h"

#include "render/print_palette.h"
#include "render/render_helpers.h"
#include "render/results/result_classification.h"
#include "render/settings_values.h"
#include "ui/theme_colors.h"
#include "unwired/pages/page_design/preview_items/plain_text_item.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QPen>
#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Stands in as the group title when there is no report or its test name is null.
const QString kDiagnosticReport = QStringLiteral("Diagnostic Report");
// The order is tied to the `cells` array in TableDrawing::group and to the col1 to col4 shares:
// index i means the same column in all three. Reordering one alone would put values under the
// wrong title.
const QStringList kHeaders{QStringLiteral("Investigation"), QStringLiteral("Result"), QStringLiteral("Units"),
                           QStringLiteral("Ref. Range")};

// The starting settings of a new section. TableDrawing repeats these values as its fallbacks, so a
// changed default has to be changed there too, or a map without the key would draw differently
// from a fresh section. The four column shares add up to 100 here, though the drawing does not
// depend on that.
QVariantMap content_defaults()
{
    return {
        {QStringLiteral("title_color"), PRINT_TEAL},
        {QStringLiteral("title_font_size"), 12},
        {QStringLiteral("title_align"), QStringLiteral("Left")},
        {QStringLiteral("title_bold"), true},
        {QStringLiteral("title_margin_bottom"), 8},
        {QStringLiteral("title_separator"), true},
        {QStringLiteral("title_separator_color"), PRINT_TEAL},
        {QStringLiteral("title_separator_height"), 2},
        {QStringLiteral("table_header_color"), PRINT_TEAL},
        {QStringLiteral("table_header_text_color"), PRINT_PAPER},
        {QStringLiteral("table_header_font_size"), 8},
        {QStringLiteral("table_header_height"), 26},
        {QStringLiteral("table_header_border_width"), 0},
        {QStringLiteral("table_header_border_style"), QStringLiteral("solid")},
        {QStringLiteral("table_header_border_color"), PRINT_BLACK},
        {QStringLiteral("table_header_pad_h"), 4},
        {QStringLiteral("table_header_pad_v"), 2},
        {QStringLiteral("table_header_margin_bottom"), 2},
        {QStringLiteral("text_color"), PRINT_BLACK},
        {QStringLiteral("table_row_font_size"), 8},
        {QStringLiteral("table_row_height"), 24},
        {QStringLiteral("table_row_bg_color"), PRINT_PAPER},
        {QStringLiteral("table_row_alt_color"), PRINT_GREY_50},
        {QStringLiteral("table_abnormal_color"), PRINT_ABNORMAL_ROW},
        {QStringLiteral("table_high_text_color"), PRINT_HIGH_TEXT},
        {QStringLiteral("table_low_text_color"), PRINT_LOW_TEXT},
        {QStringLiteral("table_show_hl_badge"), true},
        {QStringLiteral("table_row_border_width"), 1},
        {QStringLiteral("table_row_border_style"), QStringLiteral("solid")},
        {QStringLiteral("table_row_border_color"), PRINT_GREY_200},
        {QStringLiteral("table_row_pad_h"), 4},
        {QStringLiteral("table_row_pad_v"), 1},
        {QStringLiteral("table_row_spacing"), 0},
        {QStringLiteral("col1_width_pct"), 35},
        {QStringLiteral("col2_width_pct"), 20},
        {QStringLiteral("col3_width_pct"), 15},
        {QStringLiteral("col4_width_pct"), 30},
        {QStringLiteral("col_separator_width"), 0},
        {QStringLiteral("col_separator_style"), QStringLiteral("solid")},
        {QStringLiteral("col_separator_color"), PRINT_GREY_200},
        {QStringLiteral("table_margin_top"), 6},
        {QStringLiteral("table_margin_right"), 15},
        {QStringLiteral("table_margin_bottom"), 6},
        {QStringLiteral("table_margin_left"), 15},
        {QStringLiteral("border_width"), 1},
        {QStringLiteral("border_style"), QStringLiteral("solid")},
        {QStringLiteral("border_color"), PRINT_BLACK},
        {QStringLiteral("bg_color"), PRINT_PAPER},
        {QStringLiteral("watermark_enabled"), false},
        {QStringLiteral("watermark_text"), QString()},
        {QStringLiteral("watermark_opacity"), 10},
        {QStringLiteral("watermark_color"), PRINT_BLACK},
        {QStringLiteral("padding_top"), 20},
        {QStringLiteral("padding_right"), 20},
        {QStringLiteral("padding_bottom"), 20},
        {QStringLiteral("padding_left"), 20},
        {QStringLiteral("margin_top"), 10},
        {QStringLiteral("margin_right"), 10},
        {QStringLiteral("margin_bottom"), 10},
        {QStringLiteral("margin_left"), 10},
    };
}

using TestGroup = std::pair<QString, QList<ResultRow>>;

// A result's test: its test_name, "Ungrouped" when it names none or a null one.
QString group_of(const ResultRow& row)
{
    // Only a null name, or one flagged as null, is replaced. An empty name that is not null stays
    // empty and forms a group of its own with an empty title.
    return row.test_name.isNull() || row.test_name_null ? QStringLiteral("Ungrouped") : row.test_name;
}

QString report_title(const std::optional<ReportHeading>& report)
{
    // As in group_of, the test is for null: a report whose name is empty but not null gives an
    // empty title, not the fallback.
    return !report || report->test_name.isNull() ? kDiagnosticReport : report->test_name;
}

// One group per test in the order the tests first appear; one group named after the report when
// no result names its test.
QList<TestGroup> test_groups(const std::optional<ReportHeading>& report, const QList<ResultRow>& rows)
{
    // isEmpty is true for null strings too, so one row with a non-empty name is enough to switch
    // to grouping. The remaining nameless rows are then sorted by group_of.
    const bool named =
        std::any_of(rows.cbegin(), rows.cend(), [](const ResultRow& row) { return !row.test_name.isEmpty(); });
    // An empty row list also ends here, since any_of over nothing is false. A report without
    // results therefore still gives one group with no rows, which draws a title and a column
    // header.
    if (!named) return {{report_title(report), rows}};
    QList<TestGroup> groups;
    for (const ResultRow& parameter : rows) {
        const QString name = group_of(parameter);
        // A linear search in a list keeps the order of first appearance, which a sorted map would
        // lose. Rows of one test need not be adjacent: tests A, null, A give group A with rows one
        // and three, then "Ungrouped" with row two.
        const auto found =
            std::find_if(groups.begin(), groups.end(), [&](const TestGroup& g) { return g.first == name; });
        if (found == groups.end()) {
            // Appending may move the groups in memory, so `found` must not be used after this
            // point; the next row searches again.
            groups.append({name, {parameter}});
        } else {
            found->second << parameter;
        }
    }
    return groups;
}

// The outline of a header or row from `prefix`border_width, _style and _color; none at 0 or less.
QPen line_pen(const QVariantMap& settings, const QString& prefix, double width_fallback, const QString& colour_fallback)
{
    // The prefix carries its own trailing underscore: "table_row_" reads table_row_border_width,
    // table_row_border_style and table_row_border_color.
    const double width = setting_number(settings, prefix + QStringLiteral("border_width"), width_fallback);
    // Qt draws a pen of width 0 as a one-pixel cosmetic line, so "no border" needs an explicit
    // NoPen.
    if (width <= 0) return QPen(Qt::NoPen);
    return QPen(setting_color(settings, prefix + QStringLiteral("border_color"), colour_fallback), width,
                PageRenderer::_pen_style(settings.value(prefix + QStringLiteral("border_style"))));
}

// One drawing of the table: the settings read once, the running y, the items made.
class TableDrawing {
public:
    // The settings map is only read during construction and not kept, so later changes to it do
    // not reach this drawing. The item list is kept by reference and must outlive the object.
    // Header and row font sizes are held at 1 or more, because Qt rejects point sizes of zero or
    // below.
    TableDrawing(QGraphicsItem* parent, const QVariantMap& s, QList<QGraphicsItem*>& items, double x0, double w)
        : parent_(parent), items_(items), x0_(x0), w_(w),
          title_color_(setting_color(s, QStringLiteral("title_color"), PRINT_TEAL)),
          title_font_size_(setting_number(s, QStringLiteral("title_font_size"), 12)),
          title_align_(setting_text(s, QStringLiteral("title_align"), QStringLiteral("Left"))),
          title_bold_(setting_flag(s, QStringLiteral("title_bold"), true)),
          title_margin_bottom_(setting_number(s, QStringLiteral("title_margin_bottom"), 8)),
          title_separator_(setting_flag(s, QStringLiteral("title_separator"), true)),
          title_separator_color_(setting_color(s, QStringLiteral("title_separator_color"), PRINT_TEAL)),
          title_separator_height_(setting_number(s, QStringLiteral("title_separator_height"), 2)),
          header_color_(setting_color(s, QStringLiteral("table_header_color"), PRINT_TEAL)),
          header_text_color_(setting_color(s, QStringLiteral("table_header_text_color"), PRINT_PAPER)),
          header_font_size_(std::max(1.0, setting_number(s, QStringLiteral("table_header_font_size"), 8))),
          header_height_(setting_number(s, QStringLiteral("table_header_height"), 26)),
          header_pad_h_(setting_number(s, QStringLiteral("table_header_pad_h"), 4)),
          header_pad_v_(setting_number(s, QStringLiteral("table_header_pad_v"), 2)),
          header_margin_bottom_(setting_number(s, QStringLiteral("table_header_margin_bottom"), 2)),
          text_color_(setting_color(s, QStringLiteral("text_color"), PRINT_BLACK)),
          row_font_size_(std::max(1.0, setting_number(s, QStringLiteral("table_row_font_size"), 8))),
          row_height_(setting_number(s, QStringLiteral("table_row_height"), 24)),
          row_bg_(setting_color(s, QStringLiteral("table_row_bg_color"), PRINT_PAPER)),
          row_alt_(setting_color(s, QStringLiteral("table_row_alt_color"), PRINT_GREY_50)),
          abnormal_(setting_color(s, QStringLiteral("table_abnormal_color"), PRINT_ABNORMAL_ROW)),
          row_pad_h_(setting_number(s, QStringLiteral("table_row_pad_h"), 4)),
          row_pad_v_(setting_number(s, QStringLiteral("table_row_pad_v"), 1)),
          row_spacing_(setting_number(s, QStringLiteral("table_row_spacing"), 0)),
          separator_width_(setting_number(s, QStringLiteral("col_separator_width"), 0)),
          separator_color_(setting_color(s, QStringLiteral("col_separator_color"), PRINT_GREY_200)),
          header_pen_(line_pen(s, QStringLiteral("table_header_"), 0, PRINT_BLACK)),
          row_pen_(line_pen(s, QStringLiteral("table_row_"), 1, PRINT_GREY_200))
    {
        // Percentages become fractions here, but only their proportion to each other counts, as
        // they are divided by their sum below.
        const std::array<double, 4> shares{setting_number(s, QStringLiteral("col1_width_pct"), 35) / 100.0,
                                           setting_number(s, QStringLiteral("col2_width_pct"), 20) / 100.0,
                                           setting_number(s, QStringLiteral("col3_width_pct"), 15) / 100.0,
                                           setting_number(s, QStringLiteral("col4_width_pct"), 30) / 100.0};
        // Dividing by the sum makes the columns fill the table whatever the user enters. Four
        // shares of 50 give a total of 2.0, so a table 400 wide gets four columns of 100 instead
        // of running to twice its width.
        double total = shares[0] + shares[1] + shares[2] + shares[3];
        // With all shares at zero the division would give NaN widths; a total of 1 gives widths of
        // 0 instead.
        if (total == 0) total = 1;
        // Each column starts where the previous one ends. With the default shares, x0 = 15 and a
        // width of 500, the widths are 175, 100, 75 and 150 and the starts are 15, 190, 290 and
        // 365.
        double start = x0_;
        for (size_t i = 0; i < shares.size(); ++i) {
            widths_[i] = w_ * shares[i] / total;
            starts_[i] = start;
            start += widths_[i];
        }
    }

    // Draws title, column header and rows from `y` downwards and returns the y below the last row,
    // which the caller uses as the start for the next group. With default settings, three rows and
    // no sub-groups it advances by the title's height plus 112: 12 for gap, separator and margin,
    // 28 for the header and 72 for the rows.
    double group(const TestGroup& group, double y)
    {
        // The title is made at x = 0 first, because its width, needed for centring and right
        // alignment, is known only once the item exists.
        auto* title =
            text(group.first, title_color_, title_font_size_, title_bold_ ? QFont::Bold : QFont::Normal, 0, y);
        const double tw = title->boundingRect().width();
        // Left is the starting value, so an alignment name that matches neither case below also
        // ends up left. For a title 100 wide in a table of 400, Center adds 150 to x0 and Right
        // adds 300.
        double title_x = x0_;
        if (title_align_ == QLatin1String("Center")) title_x = x0_ + (w_ - tw) / 2;
        if (title_align_ == QLatin1String("Right")) title_x = x0_ + w_ - tw;
        title->setX(title_x);
        // The title takes the height of its laid-out text, whereas the header and rows below
        // advance by the heights in the settings, whatever their text needs.
        y += title->boundingRect().height() + 2;
        // When the separator is off, its height is not reserved either, and the header moves up.
        if (title_separator_) {
            rect(x0_, y, w_, title_separator_height_, title_separator_color_, QPen(Qt::NoPen));
            y += title_separator_height_;
        }
        y += title_margin_bottom_;

        // Sibling items with equal z values are painted in the order they were added, so the fill
        // has to be made before its texts, or it would cover them. The rows below follow the same
        // order.
        rect(x0_, y, w_, header_height_, header_color_, header_pen_);
        for (size_t i = 0; i < starts_.size(); ++i) {
            text(kHeaders.at(static_cast<qsizetype>(i)), header_text_color_, header_font_size_, QFont::Bold,
                 starts_[i] + header_pad_h_, y + header_pad_v_);
        }
        // Added after the texts, so the bars lie on top of text that reaches across a column edge.
        separators(y, header_height_);
        y += header_height_ + header_margin_bottom_;

        // Remembers the last sub-group that got a heading. It starts empty for each test, so the
        // same sub-group name is announced again under the next test.
        QString sub_group;
        for (qsizetype idx = 0; idx < group.second.size(); ++idx) {
            const ResultRow& parameter = group.second.at(idx);
            // Trimming makes " Lipids" and "Lipids" one sub-group, and a name of blanks counts as
            // none.
            const QString g = parameter.parameter_group.trimmed();
            // A heading appears only when the name changes from the last one shown. Rows marked A,
            // B, A get three headings, since rows are not reordered. Rows marked A, none, A get
            // one, because a row without a sub-group does not reset the memory.
            if (!g.isEmpty() && g != sub_group) {
                sub_group = g;
                // The band is the header colour at an alpha of 25 out of 255, roughly a tenth, so
                // it follows the chosen header colour. The copy keeps the member itself opaque for
                // later headers.
                QColor tint = header_color_;
                tint.setAlpha(25);
                rect(x0_, y, w_, row_height_, tint, row_pen_);
                // One point larger than the rows and indented two units further, to set the
                // heading apart from the cells.
                text(g, title_color_, std::max(1.0, row_font_size_ + 1), QFont::Bold, x0_ + row_pad_h_ + 2,
                     y + row_pad_v_);
                // The heading takes up a full row, spacing included, and so counts towards the
                // required height.
                y += row_height_ + row_spacing_;
            }
            // Striping goes by the position in the test, so every test starts with the alternate
            // colour and sub-group headings do not disturb the rhythm.
            QColor background = idx % 2 == 0 ? row_alt_ : row_bg_;
            // Replaces the stripe colour, so a flagged row looks the same at even and odd
            // positions.
            if (parameter.is_abnormal) background = abnormal_;
            rect(x0_, y, w_, row_height_, background, row_pen_);
            // The values are shown as stored, in the column order of kHeaders.
            const std::array<QString, 4> cells{parameter.parameter_name, parameter.result_value, parameter.unit,
                                               parameter.reference_range};
            for (size_t i = 0; i < cells.size(); ++i) {
                text(cells[i], text_color_, row_font_size_, QFont::Normal, starts_[i] + row_pad_h_, y + row_pad_v_);
            }
            separators(y, row_height_);
            // The spacing follows the last row as well, so it is part of the returned y.
            y += row_height_ + row_spacing_;
        }
        return y;
    }

private:
    // Returns the item because the title must be measured and moved after it is made; the cells
    // ignore the result.
    QGraphicsTextItem* text(const QString& content, const QColor& colour, double point_size, QFont::Weight weight,
                            double x, double y)
    {
        QGraphicsTextItem* item =
            add_plain_text(parent_, content, colour, report_font(point_size, weight), QPointF(x, y));
        // Each item is recorded as well as parented. The parent makes it draw and move with the
        // section, while the list is what set_report_data uses to delete the table without
        // touching the section's other children, such as its label and handles.
        items_ << item;
        return item;
    }

    // Coordinates are the section's own, the same system as rect(), since the item is its child
    // and stays at position 0, 0.
    void rect(double x, double y, double w, double h, const QColor& fill, const QPen& pen)
    {
        auto* item = new QGraphicsRectItem(x, y, w, h, parent_);
        item->setBrush(QBrush(fill));
        item->setPen(pen);
        items_ << item;
    }

    // The bars between the columns of one header or row, centred on the column edges.
    void separators(double y, double h)
    {
        if (separator_width_ <= 0) return;
        // Stops one short of the last column: four columns give three bars and none on the right
        // border.
        for (size_t i = 0; i + 1 < widths_.size(); ++i) {
            // Half the width is taken off so that the bar straddles the edge. A first column from
            // 15 to 190 with a bar of 2 gives a bar from 189 to 191.
            rect(starts_[i] + widths_[i] - separator_width_ / 2, y, separator_width_, h, separator_color_,
                 QPen(Qt::NoPen));
        }
    }

    QGraphicsItem* parent_;
    // Refers to the section's own list, so items are registered there as soon as they are made.
    QList<QGraphicsItem*>& items_;
    double x0_;
    double w_;
    // Filled by the constructor and fixed from then on, so header, rows and separators share the
    // same column edges.
    std::array<double, 4> widths_{};
    std::array<double, 4> starts_{};
    QColor title_color_;
    double title_font_size_;
    QString title_align_;
    bool title_bold_;
    double title_margin_bottom_;
    bool title_separator_;
    QColor title_separator_color_;
    double title_separator_height_;
    QColor header_color_;
    QColor header_text_color_;
    double header_font_size_;
    double header_height_;
    double header_pad_h_;
    double header_pad_v_;
    double header_margin_bottom_;
    QColor text_color_;
    double row_font_size_;
    double row_height_;
    QColor row_bg_;
    QColor row_alt_;
    QColor abnormal_;
    double row_pad_h_;
    double row_pad_v_;
    double row_spacing_;
    double separator_width_;
    QColor separator_color_;
    // Built once and reused: this one for the column header, the next for result rows and
    // sub-group headings alike.
    QPen header_pen_;
    QPen row_pen_;
};

}  // namespace

ContentItem::ContentItem(double x, double y, double w, double h)
    : SectionContentItem(x, y, w, h, QStringLiteral("REPORT DATA\n(select a report to preview)"),
                         QStringLiteral("content"), true)
{
    _highlight_pen = QPen(QColor(DESIGN_OUTLINE_RESULTS), 2, Qt::DashLine);
    // Assigns the whole map rather than merging, so anything the base constructor put there is
    // replaced by these defaults.
    _settings = content_defaults();
}

// Rebuilds everything on each call, which makes it usable both for new data and for a redraw after
// changed settings.
void ContentItem::set_report_data(const std::optional<ReportHeading>& report, const QList<ResultRow>& rows)
{
    // apply_settings passes these very members as arguments, so both assignments may be to
    // themselves, which leaves the values as they are.
    _current_report = report;
    _current_rows = rows;
    // The list holds plain pointers, so the items have to be deleted before it is cleared.
    // Deleting a child item also takes it out of its parent and scene. While the list is empty,
    // _has_data reports false.
    qDeleteAll(_table_items);
    _table_items.clear();
    const QRectF r = rect();
    const double x0 = r.x() + setting_number(QStringLiteral("table_margin_left"), 15);
    double y = r.y() + setting_number(QStringLiteral("table_margin_top"), 6);
    // Both side margins come off the width, as x0 has already moved right by the left one: a
    // section 500 wide with margins of 15 gets a table of 470.
    const double w = r.width() - setting_number(QStringLiteral("table_margin_left"), 15)
                     - setting_number(QStringLiteral("table_margin_right"), 15);
    // Either one is enough for a table: a report without rows shows title and header, and rows
    // without a report are still grouped. Returning here leaves the required height of the last
    // table in place.
    if (!report && rows.isEmpty()) {
        show_placeholder(true);
        return;
    }
    show_placeholder(false);
    TableDrawing drawing(this, _settings, _table_items, x0, w);
    const QList<TestGroup> groups = test_groups(report, rows);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        // The gap stands between groups only, so a single test has no stray space above it.
        if (i > 0) y += 12;
        y = drawing.group(groups.at(i), y);
    }
    // Measured from the section's top, so the top margin is already in y. A start margin of 6,
    // groups of 200 and a bottom margin of 6 give 212.
    _content_required_height = y - r.y() + setting_number(QStringLiteral("table_margin_bottom"), 6);
}

// The base must merge first: the redraw reads _settings, and in the other order it would show the
// previous values.
void ContentItem::apply_settings(const QVariantMap& s)
{
    SectionContentItem::apply_settings(s);
    set_report_data(_current_report, _current_rows);
}

// The keys here must match those in content_defaults and those TableDrawing reads; a misspelt one
// would edit a setting that nothing draws. The column shares may be edited one at a time without
// keeping their sum at 100, since the drawing scales them.
QList<PopupField> ContentItem::_get_popup_fields() const
{
    using namespace popup_rows;
    const QString px = QStringLiteral("px");
    const QString pt = QStringLiteral("pt");
    const QString pct = QStringLiteral("%");
    // One list serves the three style choices, so header, rows and column separators offer the
    // same names.
    const QStringList styles = line_styles();
    return QList<PopupField>{
               heading(QStringLiteral("📝 Report Title")),
               color(QStringLiteral("title_color"), QStringLiteral("Title Color")),
               spin(QStringLiteral("title_font_size"), QStringLiteral("Font Size"), 8, 24, pt),
               combo(QStringLiteral("title_align"), QStringLiteral("Alignment"),
                     {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")}),
               check(QStringLiteral("title_bold"), QStringLiteral("Bold")),
               spin(QStringLiteral("title_margin_bottom"), QStringLiteral("Space Below"), 0, 40, px),
               check(QStringLiteral("title_separator"), QStringLiteral("Show Separator")),
               color(QStringLiteral("title_separator_color"), QStringLiteral("Sep Color")),
               spin(QStringLiteral("title_separator_height"), QStringLiteral("Sep Height"), 1, 6, px),
               separator(),
               heading(QStringLiteral("📋 Table Header")),
               color(QStringLiteral("table_header_color"), QStringLiteral("BG Color")),
               color(QStringLiteral("table_header_text_color"), QStringLiteral("Text Color")),
               spin(QStringLiteral("table_header_font_size"), QStringLiteral("Font Size"), 6, 16, pt),
               spin(QStringLiteral("table_header_height"), QStringLiteral("Row Height"), 16, 60, px),
               spin(QStringLiteral("table_header_border_width"), QStringLiteral("Border Width"), 0, 5),
               combo(QStringLiteral("table_header_border_style"), QStringLiteral("Border Style"), styles),
               color(QStringLiteral("table_header_border_color"), QStringLiteral("Border Color")),
               spin(QStringLiteral("table_header_pad_h"), QStringLiteral("Pad H"), 0, 30, px),
               spin(QStringLiteral("table_header_pad_v"), QStringLiteral("Pad V"), 0, 30, px),
               spin(QStringLiteral("table_header_margin_bottom"), QStringLiteral("Margin Bottom"), 0, 20, px),
               separator(),
               heading(QStringLiteral("📄 Table Rows")),
               color(QStringLiteral("text_color"), QStringLiteral("Text Color")),
               spin(QStringLiteral("table_row_font_size"), QStringLiteral("Font Size"), 6, 16, pt),
               spin(QStringLiteral("table_row_height"), QStringLiteral("Row Height"), 16, 60, px),
               color(QStringLiteral("table_row_bg_color"), QStringLiteral("Row BG")),
               color(QStringLiteral("table_row_alt_color"), QStringLiteral("Alt Row BG")),
               color(QStringLiteral("table_abnormal_color"), QStringLiteral("Abnormal BG")),
               color(QStringLiteral("table_high_text_color"), QStringLiteral("High Text Color")),
               color(QStringLiteral("table_low_text_color"), QStringLiteral("Low Text Color")),
               check(QStringLiteral("table_show_hl_badge"), QStringLiteral("Show H/L Badge")),
               spin(QStringLiteral("table_row_border_width"), QStringLiteral("Border Width"), 0, 5),
               combo(QStringLiteral("table_row_border_style"), QStringLiteral("Border Style"), styles),
               color(QStringLiteral("table_row_border_color"), QStringLiteral("Border Color")),
               spin(QStringLiteral("table_row_pad_h"), QStringLiteral("Pad H"), 0, 30, px),
               spin(QStringLiteral("table_row_pad_v"), QStringLiteral("Pad V"), 0, 30, px),
               spin(QStringLiteral("table_row_spacing"), QStringLiteral("Row Spacing"), 0, 10, px),
               separator(),
               heading(QStringLiteral("📊 Columns")),
               spin(QStringLiteral("col1_width_pct"), QStringLiteral("Col 1 (Investigation) %"), 5, 80, pct),
               spin(QStringLiteral("col2_width_pct"), QStringLiteral("Col 2 (Result) %"), 5, 80, pct),
               spin(QStringLiteral("col3_width_pct"), QStringLiteral("Col 3 (Units) %"), 5, 80, pct),
               spin(QStringLiteral("col4_width_pct"), QStringLiteral("Col 4 (Ref Range) %"), 5, 80, pct),
               spin(QStringLiteral("col_separator_width"), QStringLiteral("Separator Width"), 0, 5, px),
               combo(QStringLiteral("col_separator_style"), QStringLiteral("Separator Style"), styles),
               color(QStringLiteral("col_separator_color"), QStringLiteral("Separator Color")),
               separator(),
               heading(QStringLiteral("📏 Table Margin")),
               spin(QStringLiteral("table_margin_top"), QStringLiteral("Top"), 0, 60, px),
               spin(QStringLiteral("table_margin_right"), QStringLiteral("Right"), 0, 60, px),
               spin(QStringLiteral("table_margin_bottom"), QStringLiteral("Bottom"), 0, 60, px),
               spin(QStringLiteral("table_margin_left"), QStringLiteral("Left"), 0, 60, px),
               separator()}
           + border_group(QStringLiteral("🔲 Section Border"))
           + QList<PopupField>{color(QStringLiteral("bg_color"), QStringLiteral("Section BG"))};
}
