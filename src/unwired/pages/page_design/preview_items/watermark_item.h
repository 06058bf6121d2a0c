#pragma once

#include <QGraphicsTextItem>
#include <QString>

// The diagonal watermark text over the report page: "Segoe UI" 48 bold, turned -45 degrees about
// its origin, above the sections (z 50), never selected or hovered. Blank until configured.
class WatermarkItem : public QGraphicsTextItem {
public:
    explicit WatermarkItem(QGraphicsItem* parent = nullptr);

    // Shows `text` in `color_hex` at `opacity_pct` percent (at least 1 %, at most fully opaque)
    // with its origin a quarter of the text box's width left of the page's centre and a quarter
    // of its height below it.
    void configure(const QString& text, double opacity_pct, const QString& color_hex, double page_w, double page_h);
};
