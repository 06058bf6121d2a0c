/*
 * Adds an optional divider to the picture band at the top of the page. The constructor adds the
 * divider's settings to those of the band, and the popup offers them after the band's own rows.
 * Each image step discards the old divider and draws a new one from the current rectangle and
 * settings, so it follows both resizing and edits.
 */
#include "unwired/pages/page_design/preview_items/header_item.h"

#include "render/print_palette.h"

#include <QBrush>
#include <QColor>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QPen>
#include <QPixmap>

HeaderItem::HeaderItem(double x, double y, double w, double h)
    : PictureBandItem(x, y, w, h, QStringLiteral("HEADER\nDouble-click to upload image"), QStringLiteral("header"),
                      QStringLiteral("Upload Header Image"), 0, 20)
{
    // Inserted one by one to keep the settings the band has already set up.
    _settings.insert(QStringLiteral("divider_enabled"), false);
    _settings.insert(QStringLiteral("divider_image"), QString());
    _settings.insert(QStringLiteral("divider_height"), 2);
    _settings.insert(QStringLiteral("divider_width"), 100);
    _settings.insert(QStringLiteral("divider_color"), PRINT_BLACK);
}

QList<PopupField> HeaderItem::_get_popup_fields() const
{
    using namespace popup_rows;
    return PictureBandItem::_get_popup_fields()
           + QList<PopupField>{
               separator(),
               heading(QStringLiteral("🖼️ Divider")),
               check(QStringLiteral("divider_enabled"), QStringLiteral("Enable Divider")),
               file(QStringLiteral("divider_image"), QStringLiteral("Divider Image")),
               color(QStringLiteral("divider_color"), QStringLiteral("Divider Color")),
               spin(QStringLiteral("divider_height"), QStringLiteral("Height"), 1, 100),
               spin(QStringLiteral("divider_width"), QStringLiteral("Width (%)"), 10, 100, QStringLiteral("%"))};
}

void HeaderItem::_apply_image()
{
    // The divider is dropped before the setting is checked, so switching it off removes it. The
    // pointer is cleared because draw_divider may not run afterwards, and the next call would
    // delete the same item twice.
    delete _divider_item;
    _divider_item = nullptr;
    PictureBandItem::_apply_image();
    if (_settings.value(QStringLiteral("divider_enabled")).toBool()) draw_divider();
}

void HeaderItem::draw_divider()
{
    const double div_h = setting_number(QStringLiteral("divider_height"), 2);
    const double div_w_pct = setting_number(QStringLiteral("divider_width"), 100);
    const QRectF r = rect();
    // A band 500 wide at 80 percent gives a divider of 400, starting 50 from the left edge.
    const double w = r.width() * (div_w_pct / 100.0);
    const double x_pos = r.x() + (r.width() - w) / 2;
    const double y_pos = r.y() + r.height() - div_h;
    const QImage picture = read_image(_settings.value(QStringLiteral("divider_image")));
    // A path that is empty or yields no picture falls through to the colour bar.
    if (!picture.isNull()) {
        auto* stretched = new QGraphicsPixmapItem(
            QPixmap::fromImage(picture.scaled(whole(w), whole(div_h), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
            this);
        stretched->setPos(x_pos, y_pos);
        _divider_item = stretched;
        return;
    }
    auto* bar = new QGraphicsRectItem(x_pos, y_pos, w, div_h, this);
    bar->setBrush(QBrush(QColor(_settings.value(QStringLiteral("divider_color"), PRINT_BLACK).toString())));
    bar->setPen(QPen(Qt::NoPen));
    _divider_item = bar;
}
