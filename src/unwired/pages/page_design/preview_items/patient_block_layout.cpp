/*
 * Turns a list of patient label/value entries into text and rectangle items, arranged by the
 * layout name in the settings. lay_out picks one arrangement, which places its entries through
 * _draw_field or directly through text and bar. New items become children of the given parent and
 * are also appended to the caller's list, so the caller can delete the whole drawing later.
 * Settings and list are held by reference and must outlive the object, while colours, font size
 * and label position are read once, at construction.
 */
#include "unwired/pages/page_design/preview_items/patient_block_layout.h"

#include "render/print_palette.h"
#include "render/render_helpers.h"
#include "render/settings_values.h"
#include "unwired/pages/page_design/preview_items/plain_text_item.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QPen>
#include <QStringList>

#include <algorithm>

namespace {

const QString kLayout = QStringLiteral("layout");

// Matches the label as displayed, ignoring case, because three_column has only label and value to
// go by. A label renamed to "Full Name" no longer matches and stays among the columns.
bool is_name_label(const QString& label)
{
    const QString lower = label.toLower();
    return lower == QLatin1String("patient") || lower == QLatin1String("name")
           || lower == QLatin1String("patient name");
}

// Division rounded up: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows, and no entries give 0.
// The column count must not be zero.
int rows_for(qsizetype entries, int columns) { return static_cast<int>((entries + columns - 1) / columns); }

}  // namespace

// The font size is held at 1 or more, so that a zero or negative setting never reaches the font.
PatientBlockLayout::PatientBlockLayout(QGraphicsItem* parent, const QVariantMap& settings, QList<QGraphicsItem*>& items)
    : parent_(parent), settings_(settings), items_(items),
      text_color_(setting_color(settings, QStringLiteral("text_color"), PRINT_TEXT)),
      label_color_(setting_color(settings, QStringLiteral("label_color"), PRINT_LABEL)),
      font_size_(std::max(1.0, setting_number(settings, QStringLiteral("font_size"), 9))),
      label_position_(setting_text(settings, QStringLiteral("label_position"), QStringLiteral("Left")))
{}

void PatientBlockLayout::lay_out(const QList<PatientField>& entries, double x0, double y0, double avail_w)
{
    const QString layout = setting_text(settings_, kLayout, QStringLiteral("Horizontal"));
    if (layout == QLatin1String("Compact")) {
        compact(entries, x0, y0, avail_w);
    } else if (layout == QLatin1String("Table")) {
        table(entries, x0, y0, avail_w);
    } else if (layout == QLatin1String("3-Column")) {
        three_column(entries, x0, y0, avail_w);
    } else if (layout == QLatin1String("Vertical")) {
        vertical(entries, x0, y0);
    } else {
        horizontal(entries, x0, y0, avail_w);
    }
}

// The returned y depends on the label position: at 9 points a pair takes 21 units, but 32 with the
// label on top, since the value sits on a line of its own.
double PatientBlockLayout::_draw_field(double px, double py, const QString& lbl, const QString& val, bool lbl_bold,
                                       bool val_bold)
{
    const double row_h = font_size_ + 12;
    if (label_position_ == QLatin1String("Hidden")) {
        text(val, text_color_, font_size_, val_bold, px, py);
        return py + row_h;
    }
    if (label_position_ == QLatin1String("Top")) {
        text(lbl, label_color_, std::max(1.0, font_size_ - 1), lbl_bold, px, py);
        text(val, text_color_, font_size_, val_bold, px, py + font_size_ + 4);
        return py + row_h + font_size_ + 2;
    }
    if (label_position_ == QLatin1String("Inline")) {
        text(lbl + QLatin1Char(' ') + val, text_color_, font_size_, val_bold, px, py);
        return py + row_h;
    }
    // The label is created first because its measured width decides where the value starts.
    const QGraphicsItem* label = text(lbl + QLatin1Char(':'), label_color_, font_size_, lbl_bold, px, py);
    text(val, text_color_, font_size_, val_bold, px + label->boundingRect().width() + 2, py);
    return py + row_h;
}

// Joins the values alone into one bold text; labels, label position and the entries' bold flags
// play no part here.
void PatientBlockLayout::compact(const QList<PatientField>& entries, double x0, double y0, double avail_w)
{
    QStringList values;
    for (const PatientField& entry : entries) values << entry.value;
    // The downcast holds because text() creates a QGraphicsTextItem and returns it as its base
    // type.
    auto* line = static_cast<QGraphicsTextItem*>(
        text(values.join(setting_text(settings_, QStringLiteral("compact_separator"), QStringLiteral(" | "))),
             text_color_, font_size_, true, x0, y0));
    // A text width makes the line wrap at the available width instead of running on.
    line->setTextWidth(avail_w);
}

// Fills the grid row by row: with 2 columns, entry 3 lands in grid row 1, column 1. The label
// position is not used, as label and value have their own parts of the cell.
void PatientBlockLayout::table(const QList<PatientField>& entries, double x0, double y0, double avail_w)
{
    const bool bordered = setting_flag(settings_, QStringLiteral("table_border"), true);
    const double border_w = setting_number(settings_, QStringLiteral("table_border_width"), 1);
    const double pad = setting_number(settings_, QStringLiteral("table_padding"), 6);
    const QColor label_bg = setting_color(settings_, QStringLiteral("table_header_bg"), PRINT_GREY_100);
    const QColor alt_bg = setting_color(settings_, QStringLiteral("table_alt_row_color"), PRINT_PAPER);
    const QColor border = setting_color(settings_, QStringLiteral("border_color"), PRINT_RULE);
    const int columns = column_count();
    const double cell_w = avail_w / columns;
    const double label_w = cell_w * 0.35;
    // With a 9 point font and padding 6 a row is 9 + 12 + 6 = 27 high.
    const double row_h = font_size_ + 2 * pad + 6;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const PatientField& entry = entries.at(i);
        const qsizetype grid_row = i / columns;
        const double cx = x0 + static_cast<double>(i % columns) * cell_w;
        const double cy = y0 + static_cast<double>(grid_row) * row_h;
        auto* cell = new QGraphicsRectItem(cx, cy, cell_w, row_h, parent_);
        // The stripe follows the grid row, not the entry index, so cells side by side share one
        // colour.
        cell->setBrush(QBrush(grid_row % 2 == 0 ? label_bg : alt_bg));
        cell->setPen(bordered ? QPen(border, border_w) : QPen(Qt::NoPen));
        items_ << cell;
        // Siblings paint in the order they are created, so the label strip must follow the cell,
        // and the rule and texts must follow the strip, or they would be covered.
        bar(cx, cy, label_w, row_h, label_bg);
        if (bordered) bar(cx + label_w, cy, border_w, row_h, border);
        text(entry.label, label_color_, font_size_, entry.label_bold, cx + pad, cy + pad);
        text(entry.value, text_color_, font_size_, entry.value_bold, cx + label_w + pad + border_w, cy + pad);
    }
}

// Lifts the name out as a larger headline and fills three columns downwards with the rest. If
// several labels match, the last value wins; an empty name gives no headline and its entry is
// still left out of the columns.
void PatientBlockLayout::three_column(const QList<PatientField>& entries, double x0, double y0, double avail_w)
{
    const double col_w = avail_w / 3;
    QString name;
    QList<PatientField> column_entries;
    for (const PatientField& entry : entries) {
        if (is_name_label(entry.label)) {
            name = entry.value;
        } else {
            column_entries << entry;
        }
    }
    double columns_top = y0;
    if (!name.isEmpty()) {
        const QGraphicsItem* line = text(name, text_color_, font_size_ + 3, true, x0, y0);
        columns_top = y0 + line->boundingRect().height() + 4;
    }
    double running[3] = {columns_top, columns_top, columns_top};
    // Seven remaining entries give 3 per column, split 3, 3 and 1. With none this is 0, but the
    // loop that divides by it then does not run.
    const int per_column = rows_for(column_entries.size(), 3);
    for (qsizetype i = 0; i < column_entries.size(); ++i) {
        const PatientField& entry = column_entries.at(i);
        const auto col = static_cast<int>(i / per_column);
        running[col] =
            _draw_field(x0 + col * col_w, running[col], entry.label, entry.value, entry.label_bold, entry.value_bold);
    }
    const double bottom = *std::max_element(std::begin(running), std::end(running));
    // The fallback here is on, while horizontal falls back to off; it matters only for settings
    // without the key.
    if (!setting_flag(settings_, QStringLiteral("divider_show"), true)) return;
    const double divider_w = setting_number(settings_, QStringLiteral("divider_width"), 1);
    const QColor divider = setting_color(settings_, QStringLiteral("divider_color"), PRINT_GREY_300);
    for (int col = 1; col < 3; ++col) bar(x0 + col * col_w - 5, y0, divider_w, bottom - y0, divider);
}

void PatientBlockLayout::vertical(const QList<PatientField>& entries, double x0, double y0)
{
    for (const PatientField& entry : entries) {
        y0 = _draw_field(x0, y0, entry.label, entry.value, entry.label_bold, entry.value_bold);
    }
}

// Fills across before down, unlike three_column: with 2 columns, entry 2 starts the second row.
void PatientBlockLayout::horizontal(const QList<PatientField>& entries, double x0, double y0, double avail_w)
{
    const int columns = column_count();
    const double col_w = avail_w / columns;
    const double row_h = font_size_ + 12;
    const int rows = rows_for(entries.size(), columns);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const qsizetype index = static_cast<qsizetype>(row) * columns + col;
            if (index >= entries.size()) break;
            const PatientField& entry = entries.at(index);
            // Rows keep one pitch whatever the label position returns.
            _draw_field(x0 + col * col_w, y0 + row * row_h, entry.label, entry.value, entry.label_bold,
                        entry.value_bold);
        }
    }
    // A single column has no gap to divide, so the setting is not even read.
    if (columns <= 1 || !setting_flag(settings_, QStringLiteral("divider_show"), false)) return;
    const double bottom = y0 + rows * row_h;
    const double divider_w = setting_number(settings_, QStringLiteral("divider_width"), 1);
    const QColor divider = setting_color(settings_, QStringLiteral("divider_color"), PRINT_GREY_300);
    for (int col = 1; col < columns; ++col) bar(x0 + col * col_w - 5, y0, divider_w, bottom - y0, divider);
}

QGraphicsItem* PatientBlockLayout::text(const QString& content, const QColor& colour, double point_size, bool bold,
                                        double x, double y)
{
    QGraphicsTextItem* item = add_plain_text(
        parent_, content, colour, report_font(point_size, bold ? QFont::Bold : QFont::Normal), QPointF(x, y));
    items_ << item;
    return item;
}

// Without a pen the bar covers just the given size; an outline would make thin dividers look
// thicker.
void PatientBlockLayout::bar(double x, double y, double w, double h, const QColor& fill)
{
    auto* rect = new QGraphicsRectItem(x, y, w, h, parent_);
    rect->setBrush(QBrush(fill));
    rect->setPen(QPen(Qt::NoPen));
    items_ << rect;
}

// Clamped to 1 to 1000, which keeps the divisions by the column count valid.
int PatientBlockLayout::column_count() const
{
    return static_cast<int>(
        std::max(1LL, std::min(safe_int(settings_.value(QStringLiteral("column_count")), 2), 1000LL)));
}
