/*
 * Configures a picture band as the page's footer, with its own caption, section name and dialog
 * title.
 */
#include "unwired/pages/page_design/preview_items/footer_item.h"

FooterItem::FooterItem(double x, double y, double w, double h)
    : PictureBandItem(x, y, w, h, QStringLiteral("FOOTER\nDouble-click to upload image"), QStringLiteral("footer"),
                      QStringLiteral("Upload Footer Image"), 20, 0)
{}
