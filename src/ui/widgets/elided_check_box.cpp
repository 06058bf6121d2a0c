/*
 * Draws a check box whose label is cut to the width at paint time while text() keeps it whole, so
 * the size hint inherited from QCheckBox still asks for the full room. Painting and the tooltip
 * both take the cut from shown_text(), so they agree on whether the label fits.
 */
#include "ui/widgets/elided_check_box.h"

#include "ui/shown_as_written.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>

ElidedCheckBox::ElidedCheckBox(const QString& label, QWidget* parent)
    : QCheckBox(shown_as_written(label), parent), _label(label)
{}

QSize ElidedCheckBox::minimumSizeHint() const
{
    // Applies the style sheet first, so that the font measured is the one drawn.
    ensurePolished();
    QStyleOptionButton option;
    initStyleOption(&option);
    const QFontMetrics metrics = fontMetrics();
    const QSize ellipsis(metrics.horizontalAdvance(QStringLiteral("\u2026")), metrics.height());
    return style()->sizeFromContents(QStyle::CT_CheckBox, &option, ellipsis, this);
}

QString ElidedCheckBox::shown_text() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int room = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).width();
    // TextShowMnemonic makes "&&" count as the single "&" that is drawn.
    return fontMetrics().elidedText(text(), Qt::ElideRight, room, Qt::TextShowMnemonic);
}

void ElidedCheckBox::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = shown_text();
    painter.drawControl(QStyle::CE_CheckBox, option);
}

void ElidedCheckBox::resizeEvent(QResizeEvent* event)
{
    QCheckBox::resizeEvent(event);
    _update_tooltip();
}

void ElidedCheckBox::changeEvent(QEvent* event)
{
    QCheckBox::changeEvent(event);
    // The sheet's font may arrive after the box has its width.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) _update_tooltip();
}

void ElidedCheckBox::_update_tooltip()
{
    // An uncut label needs no tooltip. _label is used because text() holds what shown_as_written()
    // returned.
    const QString tooltip = shown_text() == text() ? QString() : _label;
    if (tooltip != toolTip()) setToolTip(tooltip);
}
