#pragma once

#include "unwired/pages/page_design/preview_items/picture_band_item.h"

class QGraphicsItem;

// The header band of the report page: the letterhead picture band, with an optional divider
// along its bottom edge, either a colour bar or a divider picture stretched to the bar's size.
class HeaderItem : public PictureBandItem {
public:
    HeaderItem(double x, double y, double w, double h);

protected:
    // The band's rows, then the divider's.
    QList<PopupField> _get_popup_fields() const override;
    // The picture, then the divider when divider_enabled is on.
    void _apply_image() override;

    // The divider the last image step drew: a QGraphicsRectItem bar or a QGraphicsPixmapItem.
    QGraphicsItem* _divider_item = nullptr;

private:
    void draw_divider();
};
