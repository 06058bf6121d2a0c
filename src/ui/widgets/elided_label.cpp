/*
 * Shows as much of _full_text as fits: a change of text, size or font runs _elide(), which writes
 * the cut text into the QLabel. The size hints measure _full_text or the ellipsis, not the cut
 * text, so cutting does not alter the room asked for.
 */
#include "ui/widgets/elided_label.h"

#include <QEvent>
#include <QFontMetrics>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent), _full_text(text)
{
    setTextFormat(Qt::PlainText);
    setToolTip(text);
    _elide();
}

void ElidedLabel::set_full_text(const QString& text)
{
    _full_text = text;
    setToolTip(text);
    // The size hint can change even where the cut text stays the same, so the layout is told here.
    updateGeometry();
    _elide();
}

QSize ElidedLabel::size_for(const QString& text) const
{
    ensurePolished();
    // Frame and margins: a width of 120, a contents width of 118 and a margin of 4 give 2 + 8 =
    // 10.
    const QSize chrome = size() - contentsRect().size() + QSize(2 * margin(), 2 * margin());
    const QFontMetrics metrics = fontMetrics();
    return QSize(metrics.horizontalAdvance(text), metrics.height()) + chrome;
}

QSize ElidedLabel::sizeHint() const { return size_for(_full_text); }

QSize ElidedLabel::minimumSizeHint() const { return size_for(QStringLiteral("\u2026")); }

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    _elide();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // The sheet's font arrives once the label is polished.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateGeometry();
        _elide();
    }
}

void ElidedLabel::_elide()
{
    const QString shown = fontMetrics().elidedText(_full_text, Qt::ElideRight, contentsRect().width() - 2 * margin());
    if (shown != text()) QLabel::setText(shown);
}
