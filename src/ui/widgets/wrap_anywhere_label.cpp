/*
 * Breaks and draws a label's plain text with its own text layout instead of the base label's. One
 * routine sets the lines for a given width, and the height for a width, the size hints and the
 * painting all go through it, so the measured height matches the lines drawn. The room of frame
 * and margins is taken off the width before the lines are set.
 */
#include "ui/widgets/wrap_anywhere_label.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// The widest line a label starts from before its layout narrows it.
constexpr int kWidestHint = 360;

}  // namespace

WrapAnywhereLabel::WrapAnywhereLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

qreal WrapAnywhereLabel::_lay_out(QTextLayout& layout, qreal width) const
{
    QString shown = text();
    // QTextLayout starts a new line at the line separator character, not at '\n'.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(shown);
    layout.setFont(font());
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Makes line.height() count the font's leading, so the sum below includes the gaps between
        // lines.
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

QSize WrapAnywhereLabel::_frame_room() const
{
    const QMargins margins = contentsMargins();
    const int around = 2 * margin();
    return {margins.left() + margins.right() + around, margins.top() + margins.bottom() + around};
}

int WrapAnywhereLabel::heightForWidth(int width) const
{
    const QSize room = _frame_room();
    QTextLayout layout;
    // Rounded up so that a part of a pixel does not cut the last line. A width smaller than the
    // frame's room is laid out at 1 px, not at a negative width.
    return static_cast<int>(std::ceil(_lay_out(layout, std::max(1, width - room.width())))) + room.height();
}

QSize WrapAnywhereLabel::sizeHint() const
{
    const int one_line = fontMetrics().horizontalAdvance(text()) + _frame_room().width();
    // A short text asks for its one line; a longer one asks for 360 px and the height its lines
    // take there.
    const int width = std::min(one_line, kWidestHint);
    return {width, heightForWidth(width)};
}

QSize WrapAnywhereLabel::minimumSizeHint() const
{
    // One average character is width enough, since a word may break at any letter.
    const int width = fontMetrics().averageCharWidth() + _frame_room().width();
    return {width, heightForWidth(width)};
}

void WrapAnywhereLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const int around = margin();
    const QRect room = contentsRect().adjusted(around, around, -around, -around);
    QTextLayout layout;
    const qreal height = _lay_out(layout, room.width());
    qreal top = room.top();
    if (alignment() & Qt::AlignVCenter) top += (room.height() - height) / 2;
    else if (alignment() & Qt::AlignBottom) top += room.height() - height;
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    layout.draw(&painter, QPointF(room.left(), top));
}
