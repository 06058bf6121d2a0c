#pragma once

#include <QRect>
#include <QString>

#include <memory>

class QSvgRenderer;
class QWidget;

// The chevron that drop-down controls paint over their own look, so that it stays visible in
// every theme and state.

// The chevron colour for the theme in force now, the palette's drop_chevron.
QString _arrow_color();

// A renderer holding "chevron-down" in _arrow_color(); its view box is not widened. Empty (and
// drawing nothing) when the icon file is missing.
std::unique_ptr<QSvgRenderer> make_arrow_renderer();

// The 14 x 14 square, centred in the rightmost 32 pixels and rounded down vertically.
QRect arrow_rect(const QSize& widget_size);

// Draws the chevron on `widget` after its base class has painted.
void paint_drop_arrow(QWidget& widget, QSvgRenderer& renderer);
