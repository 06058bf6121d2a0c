#pragma once

#include "unwired/pages/page_design/preview_items/picture_band_item.h"

// The footer band of the report page: the letterhead picture band without a divider; divider
// keys merged into its settings are carried and announced but never drawn.
class FooterItem : public PictureBandItem {
public:
    FooterItem(double x, double y, double w, double h);
};
