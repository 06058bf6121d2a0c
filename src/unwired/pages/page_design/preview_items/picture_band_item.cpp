/*
 * Shows one chosen picture stretched over a letterhead band. The settings map and the item's
 * rectangle are the shared state: the constructor fills the map, a double-click writes the new
 * path, scale and height into it, and _apply_image() rebuilds the pixmap item from both. The
 * pointer overrides ask _has_image() afresh, so the band goes quiet again if its file disappears.
 * Settings and rectangle have to be updated before _apply_image() runs, because it reads them and
 * takes no arguments.
 */
#include "unwired/pages/page_design/preview_items/picture_band_item.h"

#include "pages/page_design/header_footer/design_image.h"
#include "render/print_palette.h"
#include "render/render_helpers.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPixmap>

#include <algorithm>

namespace {

// These bound the height taken from a picture's proportions; the end of the page may still cut the
// result below the lower one.
constexpr int kMinUploadHeight = 30;
constexpr int kMaxUploadHeight = 500;
// Keeps the picture's area positive when the padding is larger than the band.
constexpr double kMinPictureSide = 10;

}  // namespace

PictureBandItem::PictureBandItem(double x, double y, double w, double h, const QString& label_text,
                                 const QString& section_name, const QString& upload_caption, int margin_top,
                                 int margin_bottom)
    : InteractiveAreaItem(x, y, w, h, label_text, section_name), _upload_caption(upload_caption)
{
    // The assignment replaces the whole map, including anything the base constructor may have put
    // there. The invalid image_path stands for no picture.
    _settings = {
        {QStringLiteral("height"), whole(h)},
        {QStringLiteral("width"), whole(w)},
        {QStringLiteral("bg_color"), PRINT_PAPER},
        {QStringLiteral("pad_top"), 10},
        {QStringLiteral("pad_right"), 10},
        {QStringLiteral("pad_bottom"), 10},
        {QStringLiteral("pad_left"), 10},
        {QStringLiteral("mar_top"), margin_top},
        {QStringLiteral("mar_right"), 0},
        {QStringLiteral("mar_bottom"), margin_bottom},
        {QStringLiteral("mar_left"), 0},
        {QStringLiteral("border_width"), 0},
        {QStringLiteral("border_style"), QStringLiteral("solid")},
        {QStringLiteral("border_color"), PRINT_BLACK},
        {QStringLiteral("image_path"), QVariant()},
        {QStringLiteral("image_scale"), 100},
    };
}

bool PictureBandItem::_has_image() const
{
    return !image_file(_settings.value(QStringLiteral("image_path"))).isEmpty();
}

void PictureBandItem::_show_handles(bool visible)
{
    // Asks for the pixmap item as well as the file, because a file can exist and still not decode
    // as a picture; such a band shows the placeholder and no handles.
    InteractiveAreaItem::_show_handles(visible && _has_image() && _pixmap_item);
}

QString PictureBandItem::_detect_edge(const QPointF& pos) const
{
    return _has_image() ? InteractiveAreaItem::_detect_edge(pos) : QString();
}

void PictureBandItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    if (_has_image()) {
        _hover = true;
        setPen(_highlight_pen);
        _show_handles(true);
        update();
    }
    // Goes straight to QGraphicsRectItem, since the outline and handles were already dealt with
    // above under the file test.
    QGraphicsRectItem::hoverEnterEvent(event);
}

void PictureBandItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    if (_has_image()) {
        InteractiveAreaItem::hoverMoveEvent(event);
        return;
    }
    // A cursor set on an item stays until it is changed, so an edge cursor left from when the file
    // was still there has to be reset here.
    setCursor(Qt::ArrowCursor);
    QGraphicsRectItem::hoverMoveEvent(event);
}

QList<PopupField> PictureBandItem::_get_popup_fields() const
{
    using namespace popup_rows;
    return dimensions(400)
           + QList<PopupField>{heading(QStringLiteral("🎨 Colors")),
                               color(QStringLiteral("bg_color"), QStringLiteral("BG Color")), separator()}
           + border_group(QStringLiteral("🔲 Border")) + QList<PopupField>{separator()}
           + sides_group(QStringLiteral("📐 Padding"), QStringLiteral("pad_")) + QList<PopupField>{separator()}
           + sides_group(QStringLiteral("📏 Margin"), QStringLiteral("mar_"))
           + QList<PopupField>{
               separator(), heading(QStringLiteral("🖼️ Image")),
               spin(QStringLiteral("image_scale"), QStringLiteral("Scale"), 10, 300, QStringLiteral("%"))};
}

void PictureBandItem::_apply_image()
{
    // The former picture goes first, so a path that no longer reads ends at the placeholder and
    // not at a stale picture.
    remove_image();
    const QImage picture = read_image(_settings.value(QStringLiteral("image_path")));
    if (picture.isNull()) {
        show_placeholder(true);
        return;
    }
    const QRectF r = rect();
    const double pad_t = setting_number(QStringLiteral("pad_top"), 5);
    const double pad_b = setting_number(QStringLiteral("pad_bottom"), 5);
    const double pad_l = setting_number(QStringLiteral("pad_left"), 10);
    const double pad_r = setting_number(QStringLiteral("pad_right"), 10);
    // For example, a band 40 high with paddings of 20 and 30 leaves -10, which is raised to 10.
    const double avail_h = std::max(r.height() - pad_t - pad_b, kMinPictureSide);
    const double avail_w = std::max(r.width() - pad_l - pad_r, kMinPictureSide);
    const int new_w = std::max(whole(avail_w), static_cast<int>(kMinPictureSide));
    const int new_h = std::max(whole(avail_h), static_cast<int>(kMinPictureSide));
    // The aspect ratio is ignored here; fitted_height() is what keeps the proportions, by choosing
    // the band's height beforehand. A later edge drag or padding change therefore distorts the
    // picture.
    const QImage scaled = picture.scaled(new_w, new_h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The band is the parent, so it owns the pixmap item, and the position below is in the band's
    // own coordinates, which is why r.x() and r.y() are added.
    _pixmap_item = new QGraphicsPixmapItem(QPixmap::fromImage(scaled), this);
    // Centred on the fraction the whole-unit size drops.
    _pixmap_item->setPos(r.x() + pad_l + (avail_w - scaled.width()) / 2,
                         r.y() + pad_t + (avail_h - scaled.height()) / 2);
    _pixmap_item->setZValue(2);
    // The hint goes too, or it would show through a picture's transparent parts.
    show_placeholder(false);
}

void PictureBandItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        InteractiveAreaItem::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    // The picture is copied into the uploads folder, so the design does not lose it when the
    // picked file moves.
    const std::optional<QString> stored = pick_design_image(nullptr, _upload_caption, IMAGE_FILTER, _section);
    // No value means that nothing was picked or stored, and the band stays as it is.
    if (!stored) return;
    const QString path = *stored;
    const QImage picture = read_image(path);
    // Leaves before any setting is written, so an unreadable choice keeps the former path and
    // height.
    if (picture.isNull()) return;
    const int new_h = fitted_height(picture);
    _settings.insert(QStringLiteral("image_path"), path);
    _settings.insert(QStringLiteral("image_scale"), 100);
    _settings.insert(QStringLiteral("height"), new_h);
    const QRectF r = rect();
    // The rectangle changes before _apply_image(), which scales to rect(). Position and width are
    // kept, so the change shows at the bottom edge.
    setRect(r.x(), r.y(), r.width(), new_h);
    _apply_image();
    _draw_section_border();
    _position_children();
    // Both signals come last, so directly connected slots find settings, rectangle and picture
    // already in agreement.
    emit item_signals.imageUploaded(_section, path);
    emit item_signals.settingsChanged({{QStringLiteral("section"), _section}, {QStringLiteral("height"), new_h}});
}

int PictureBandItem::fitted_height(const QImage& picture) const
{
    const double pad_t = setting_number(QStringLiteral("pad_top"), 10);
    const double pad_b = setting_number(QStringLiteral("pad_bottom"), 10);
    // The 20 equals the default left and right paddings together. It does not follow changed side
    // paddings, while the drawing in _apply_image() does.
    const double avail_w = rect().width() - 20;
    // With a band 800 wide, a picture of 1560 x 200 is scaled to 780 x 100, and paddings of 10 and
    // 10 give a height of 120. A picture narrower than 780 counts at its own height.
    const double img_h =
        picture.width() > avail_w ? picture.height() * (avail_w / picture.width()) : double(picture.height());
    int new_h = std::clamp(whole(img_h + pad_t + pad_b), kMinUploadHeight, kMaxUploadHeight);
    // A band that starts on the page ends on it; the page's limit wins over the minimum.
    const double room = A4_HEIGHT - rect().y();
    // Treats rect().y() as the distance from the page's top. With 20 units left the band becomes
    // 20 high, below the usual 30. With less than one unit left the cut is skipped, as it would
    // give a height of zero or less.
    if (room >= 1) new_h = std::min(new_h, whole(room));
    return new_h;
}
