/*
 * Draws a chart legend as colour swatches with names, wrapped into centred rows. The constructor
 * copies each bar set's label and colour, so the sets are not needed afterwards. placed() works
 * out the boxes and the possibly shortened names for a given width. The height calculation, the
 * painting and the tooltips all call it, so they agree without any stored layout that could go
 * stale.
 */
#include "pages/dashboard/chart_legend.h"

#include "pages/dashboard/plotting_defaults.h"

#include <QBarSet>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int kSwatch = 10;
constexpr int kSwatchGap = 5;
constexpr int kEntryGap = 14;
constexpr int kRowGap = 4;

}  // namespace

ChartLegend::ChartLegend(const QList<QBarSet*>& sets, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChartLegend"));
    for (QBarSet* set : sets) entries_.append({set->label(), set->color()});
    const PlottingDefaults& defaults = ensure_plotting();
    QFont legend_font(defaults.font_family);
    legend_font.setPointSizeF(defaults.font_size);
    setFont(legend_font);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a layout would not ask heightForWidth(), and wrapped rows would get no
    // extra height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int ChartLegend::entry_width(const Entry& entry) const
{
    return kSwatch + kSwatchGap + fontMetrics().horizontalAdvance(entry.name);
}

// Returns one box per entry, in the order of entries_, which lets paintEvent() and event() pair
// the two lists by index. At width 200, entries 80, 80 and 60 wide give a row of 80 + 14 + 80 =
// 174 and a second row with the third entry, since 174 + 14 + 60 exceeds 200.
QList<ChartLegend::Placed> ChartLegend::placed(int width) const
{
    const QFontMetrics metrics = fontMetrics();
    const int row_height = std::max(kSwatch, metrics.height());
    // Rows first, each filled while its entries fit; an entry wider than a row has one to itself.
    QList<QList<qsizetype>> rows;
    int used = 0;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        // Capped at the row's width, so an oversized entry counts as a full row and its neighbours
        // go to other rows.
        const int wanted = std::min(entry_width(entries_.at(i)), width);
        if (rows.isEmpty() || used + kEntryGap + wanted > width) {
            rows.append(QList<qsizetype>());
            // Starts one gap below zero, so that the first entry's gap cancels out.
            used = -kEntryGap;
        }
        rows.last().append(i);
        used += kEntryGap + wanted;
    }
    QList<Placed> out(entries_.size());
    int y = 0;
    for (const QList<qsizetype>& row : rows) {
        int row_width = -kEntryGap;
        for (const qsizetype i : row) row_width += kEntryGap + std::min(entry_width(entries_.at(i)), width);
        // The 174 px row in a width of 200 starts at 13, and the 60 px row at 70.
        int x = std::max(0, (width - row_width) / 2);
        for (const qsizetype i : row) {
            const QString& name = entries_.at(i).name;
            const int whole = entry_width(entries_.at(i));
            const int box_width = std::min(whole, width);
            // Below 15 px of width there is no room beside the swatch, and the subtraction would
            // go negative.
            const int text_room = std::max(0, box_width - kSwatch - kSwatchGap);
            out[i] = {QRect(x, y, box_width, row_height),
                      whole <= width ? name : metrics.elidedText(name, Qt::ElideRight, text_room)};
            x += box_width + kEntryGap;
        }
        y += row_height + kRowGap;
    }
    return out;
}

int ChartLegend::heightForWidth(int width) const
{
    const QList<Placed> boxes = placed(width);
    int bottom = 0;
    // QRect::bottom() is the last row of pixels inside the box, hence the + 1. Two rows 16 px high
    // give 20 + 16 = 36, without the gap after the last row.
    for (const Placed& box : boxes) bottom = std::max(bottom, box.box.bottom() + 1);
    return bottom;
}

QSize ChartLegend::sizeHint() const
{
    // Asks for the width that puts every entry in one row. With no entries the sum stays at -14,
    // which the max below turns into 0.
    int one_row = -kEntryGap;
    for (const Entry& entry : entries_) one_row += kEntryGap + entry_width(entry);
    return {std::max(0, one_row), heightForWidth(std::max(0, one_row))};
}

// The width may shrink to a swatch and its gap, while the height is the one needed at the present
// width.
QSize ChartLegend::minimumSizeHint() const { return {kSwatch + kSwatchGap, heightForWidth(width())}; }

void ChartLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = palette().color(QPalette::WindowText);
    const QList<Placed> boxes = placed(width());
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const QRect box = boxes.at(i).box;
        const QRect swatch(box.x(), box.center().y() - kSwatch / 2, kSwatch, kSwatch);
        painter.setPen(Qt::NoPen);
        painter.setBrush(entries_.at(i).colour);
        painter.drawRoundedRect(swatch, 2, 2);
        // The swatch was drawn with no pen, and text drawn that way would be invisible.
        painter.setPen(text);
        painter.drawText(box.adjusted(kSwatch + kSwatchGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         boxes.at(i).shown);
    }
}

bool ChartLegend::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QList<Placed> boxes = placed(width());
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        // A tooltip appears just for a name that was shortened. Passing the box makes it vanish
        // when the pointer leaves that entry.
        if (boxes.at(i).box.contains(help->pos()) && boxes.at(i).shown != entries_.at(i).name) {
            QToolTip::showText(help->globalPos(), entries_.at(i).name, this, boxes.at(i).box);
            return true;
        }
    }
    QToolTip::hideText();
    // Ignoring the event lets Qt offer it to the parent widget, which may have a tooltip of its
    // own.
    event->ignore();
    return true;
}
