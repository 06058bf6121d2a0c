#pragma once

#include "unwired/pages/page_design/preview_items/interactive_area_item.h"

// A letterhead band of the report page, header or footer: one picture the user chooses,
// stretched over the band inside its padding. The band is inert under the pointer (no outline,
// handles, edge cursor or drag) until its image_path names a file; a left double-click chooses a
// picture and sets the band's height from the picture's proportions, growing or shrinking at the
// bottom edge and never past the page's bottom.
class PictureBandItem : public InteractiveAreaItem {
protected:
    // The settings start with the band's size, white background, paddings of 10, the given top
    // and bottom margins (left and right 0), no border, no image and image_scale 100.
    PictureBandItem(double x, double y, double w, double h, const QString& label_text, const QString& section_name,
                    const QString& upload_caption, int margin_top, int margin_bottom);

    // Whether image_path names an existing regular file, asked afresh at every call.
    bool _has_image() const;
    void _show_handles(bool visible) override;
    QString _detect_edge(const QPointF& pos) const override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    // Dimensions, colours, border, padding, margin and image scale.
    QList<PopupField> _get_popup_fields() const override;
    // The picture stretched to exactly the padded band, or the placeholder.
    void _apply_image() override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // The band's height for `picture`: its height at the band's width less 20 (never enlarged)
    // plus the top and bottom padding, within 30 to 500, then cut at the page's bottom.
    int fitted_height(const QImage& picture) const;

    QString _upload_caption;
};
