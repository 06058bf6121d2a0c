#pragma once

#include <QRectF>
#include <QString>
#include <QVariantMap>

class QPainter;

// The background and border every section starts with.
struct SectionFrame {
    QString bg_color;
    QString border_color;
};

// Fills `rect` with `bg_color` and, when `border_width` is above 0, outlines it with a pen of
// `border_color`, `border_width` and the pen style of `border_style`, with no brush. Each key
// falls back to the section's own default in `defaults`.
void paint_section_frame(QPainter& painter, const QRectF& rect, const QVariantMap& settings,
                         const SectionFrame& defaults);

// The template designer's stand-in for a section with nothing to show: the background at
// alpha 60, a dashed grey outline and a two-line caption centred in grey.
void paint_design_placeholder(QPainter& painter, const QRectF& rect, const QColor& bg_color, const QString& title,
                              const QString& hint);
