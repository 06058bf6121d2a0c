/*
 * Provides the common behaviour of a page section: a rectangle that shows a picture or a
 * placeholder, can be resized by its edges and is edited through a popup. The _settings map is the
 * shared state: popup, drag and upload write to it, and the drawing steps read from it and rebuild
 * their child items. Hovering shows outline and handles, a press near an edge starts a drag, and
 * each move recomputes the rectangle from where the drag began. Changes made by the user are
 * announced through item_signals, whereas apply_settings itself emits nothing.
 */
#include "unwired/pages/page_design/preview_items/interactive_area_item.h"

#include "core/uploads.h"
#include "pages/page_design/header_footer/design_image.h"
#include "render/print_palette.h"
#include "render/render_helpers.h"
#include "ui/icons.h"
#include "ui/theme_colors.h"
#include "unwired/pages/page_design/preview_items/resize_handle.h"

#include <QBrush>
#include <QColor>
#include <QFileInfo>
#include <QFont>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

// _detect_edge returns one of these names and dragged_rect compares against them; an empty string
// means no edge.
const QString kTop = QStringLiteral("top");
const QString kBottom = QStringLiteral("bottom");
const QString kLeft = QStringLiteral("left");
const QString kRight = QStringLiteral("right");

constexpr int kHintIconSize = 16;
constexpr double kHintGap = 4;

Qt::CursorShape edge_cursor(const QString& edge)
{
    if (edge == kTop || edge == kBottom) return Qt::SizeVerCursor;
    if (edge == kLeft || edge == kRight) return Qt::SizeHorCursor;
    return Qt::ArrowCursor;
}

// A name that matches none, including an empty one, gives a solid line.
Qt::PenStyle line_style(const QString& name)
{
    if (name == QLatin1String("dashed")) return Qt::DashLine;
    if (name == QLatin1String("dotted")) return Qt::DotLine;
    if (name == QLatin1String("dash-dot")) return Qt::DashDotLine;
    if (name == QLatin1String("dash-dot-dot")) return Qt::DashDotDotLine;
    return Qt::SolidLine;
}

QGraphicsTextItem* caption_item(const QString& text, const QString& colour, int point_size, bool bold,
                                QGraphicsItem* parent)
{
    auto* item = new QGraphicsTextItem(text, parent);
    item->setDefaultTextColor(QColor(colour));
    QFont font(QStringLiteral("Segoe UI"), point_size);
    font.setBold(bold);
    item->setFont(font);
    // A text item takes hover moves for itself, which would keep the section's edge cursors
    // from following the pointer over its own title.
    item->setAcceptHoverEvents(false);
    return item;
}

// The hint's picture; null when the icon is missing or cannot be read, and the hint is its text alone.
QPixmap hint_icon()
{
    try {
        return get_icon(QStringLiteral("image"), PRINT_PLACEHOLDER_OUTLINE).pixmap(QSize(kHintIconSize, kHintIconSize));
    } catch (const IconError&) {
        // A missing icon must not stop the section from being built, so the error ends here as a
        // null pixmap, which the constructor tests for.
        return {};
    }
}

}  // namespace

const QString InteractiveAreaItem::IMAGE_FILTER = QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.svg)");

InteractiveAreaItem::InteractiveAreaItem(double x, double y, double w, double h, const QString& label_text,
                                         const QString& section_name)
    : QGraphicsRectItem(x, y, w, h), _section(section_name), _label_text(label_text), _bg_color(PRINT_PAPER),
      _highlight_pen(QColor(DESIGN_OUTLINE_AREA), 2, Qt::DashLine), _normal_pen(Qt::NoPen)
{
    // Graphics items ignore hover by default; without this the outline, handles and edge cursors
    // would not appear.
    setAcceptHoverEvents(true);
    setPen(QPen(Qt::NoPen));
    setBrush(QBrush(QColor(_bg_color)));

    _label = caption_item(title_line(), PRINT_PLACEHOLDER_TEXT, 9, true, this);
    // A line break in the label decides whether there is a hint: "FOOTER\nDouble-click to upload
    // image" gives the title "FOOTER" and the rest as hint. Otherwise both hint pointers stay
    // null, which later code checks.
    if (label_text.contains(QLatin1Char('\n'))) {
        if (const QPixmap icon = hint_icon(); !icon.isNull()) _upload_icon = new QGraphicsPixmapItem(icon, this);
        _upload_label =
            caption_item(label_text.section(QLatin1Char('\n'), 1, 1), PRINT_PLACEHOLDER_OUTLINE, 8, false, this);
    }

    _handle_top = new ResizeHandle(Qt::SizeVerCursor, this);
    _handle_bottom = new ResizeHandle(Qt::SizeVerCursor, this);
    _handle_left = new ResizeHandle(Qt::SizeHorCursor, this);
    _handle_right = new ResizeHandle(Qt::SizeHorCursor, this);
    _handles = {_handle_top, _handle_bottom, _handle_left, _handle_right};
    // Comes last because it uses the label and all four handles without checking them.
    _position_children();
}

QVariantMap InteractiveAreaItem::get_settings() const { return _settings; }

void InteractiveAreaItem::apply_settings(const QVariantMap& s)
{
    // `s` may be the settings map itself: merge from a copy.
    const QVariantMap incoming = s;
    for (auto it = incoming.cbegin(); it != incoming.cend(); ++it) _settings.insert(it.key(), it.value());
    // Without the key the current background stays, so a partial map such as one with only a
    // height does not reset it.
    if (incoming.contains(QStringLiteral("bg_color"))) {
        _bg_color = incoming.value(QStringLiteral("bg_color")).toString();
    }
    setBrush(QBrush(QColor(_bg_color)));
    // Border and picture are rebuilt on every call, even when `s` holds none of their keys, so the
    // display always matches the merged map.
    _draw_section_border();
    _apply_image();
    _position_children();
    update();
}

void InteractiveAreaItem::_draw_section_border()
{
    // The old border goes before the width is checked, so a width of 0 removes it.
    qDeleteAll(_border_items);
    _border_items.clear();
    const double bw = setting_number(QStringLiteral("border_width"), 0);
    if (bw <= 0) return;
    const QString bc = _settings.value(QStringLiteral("border_color"), PRINT_BLACK).toString();
    const QString bs = _settings.value(QStringLiteral("border_style"), QStringLiteral("solid")).toString();
    auto* border = new QGraphicsRectItem(rect(), this);
    border->setPen(QPen(QColor(bc), bw, line_style(bs)));
    border->setBrush(Qt::NoBrush);
    // Lies above the picture, which has a z value of 2, so the picture cannot cover the border.
    border->setZValue(80);
    _border_items << border;
}

// Fits the picture into the section without distortion. In a section of 400 by 100 with paddings
// of 5, the room is 380 by 90. A picture of 1000 by 200 would be 450 wide at height 90, so it is
// scaled to 380 by 76 instead and placed 10 from the left and 12 from the top.
void InteractiveAreaItem::_apply_image()
{
    remove_image();
    const QImage image = read_image(_settings.value(QStringLiteral("image_path")));
    if (image.isNull()) {
        show_placeholder(true);
        return;
    }
    const QRectF r = rect();
    const double pad_t = setting_number(QStringLiteral("pad_top"), 5);
    const double pad_b = setting_number(QStringLiteral("pad_bottom"), 5);
    // The floor of 20 keeps the target size positive when the paddings use up the whole height.
    const double avail_h = std::max(r.height() - pad_t - pad_b, 20.0);
    const double avail_w = std::max(r.width() - 20, 20.0);
    QImage scaled = image.scaledToHeight(whole(avail_h), Qt::SmoothTransformation);
    // Scales the original again rather than the first result, so the picture is resampled only
    // once.
    if (scaled.width() > avail_w) scaled = image.scaledToWidth(whole(avail_w), Qt::SmoothTransformation);
    _pixmap_item = new QGraphicsPixmapItem(QPixmap::fromImage(scaled), this);
    _pixmap_item->setPos(r.x() + (r.width() - scaled.width()) / 2, r.y() + pad_t + (avail_h - scaled.height()) / 2);
    _pixmap_item->setZValue(2);
    show_placeholder(false);
}

void InteractiveAreaItem::_position_children()
{
    const QRectF r = rect();
    const QRectF title = _label->boundingRect();
    if (_upload_label) {
        // Without its icon the hint is its text alone, still placed and shown with the title.
        const QRectF hint = _upload_label->boundingRect();
        const QRectF icon = _upload_icon ? _upload_icon->boundingRect() : QRectF();
        const double gap = _upload_icon ? kHintGap : 0;
        const double total_h = title.height() + std::max(hint.height(), icon.height());
        // Title and hint are centred as one block, not each on its own.
        const double y_start = r.y() + (r.height() - total_h) / 2;
        _label->setPos(r.x() + (r.width() - title.width()) / 2, y_start);
        const double sub_x = r.x() + (r.width() - (icon.width() + gap + hint.width())) / 2;
        // Moves the hint up by 4 to close the gap left by the text items' own margins.
        const double sub_y = y_start + title.height() - 4;
        if (_upload_icon) _upload_icon->setPos(sub_x, sub_y + (hint.height() - icon.height()) / 2 + 2);
        _upload_label->setPos(sub_x + icon.width() + gap, sub_y);
    } else {
        _label->setPos(r.x() + (r.width() - title.width()) / 2, r.y() + (r.height() - title.height()) / 2);
    }
    const QPointF centre = r.center();
    _handle_top->setPos(centre.x(), r.top());
    _handle_bottom->setPos(centre.x(), r.y() + r.height());
    _handle_left->setPos(r.left(), centre.y());
    _handle_right->setPos(r.x() + r.width(), centre.y());
}

void InteractiveAreaItem::_show_handles(bool visible)
{
    for (ResizeHandle* handle : _handles) handle->setVisible(visible);
}

// The distance counts on both sides of an edge. Top and bottom are tested first, so a corner
// resizes the height and not the width.
QString InteractiveAreaItem::_detect_edge(const QPointF& pos) const
{
    const QRectF r = rect();
    if (std::abs(pos.y() - r.top()) <= EDGE_MARGIN) return kTop;
    if (std::abs(pos.y() - (r.y() + r.height())) <= EDGE_MARGIN) return kBottom;
    if (std::abs(pos.x() - r.left()) <= EDGE_MARGIN) return kLeft;
    if (std::abs(pos.x() - (r.x() + r.width())) <= EDGE_MARGIN) return kRight;
    return {};
}

QList<PopupField> InteractiveAreaItem::_get_popup_fields() const { return {}; }

void InteractiveAreaItem::_on_popup_applied(const QVariantMap& new_settings)
{
    for (auto it = new_settings.cbegin(); it != new_settings.cend(); ++it) _settings.insert(it.key(), it.value());
    // Passes the full map, so all settings are applied again, not just the edited ones.
    // apply_settings allows for being handed its own map.
    apply_settings(_settings);
    _emit_all();
}

void InteractiveAreaItem::_emit_all()
{
    // The section name goes into a copy, so that it is sent to listeners without becoming a
    // setting.
    QVariantMap s = _settings;
    s.insert(QStringLiteral("section"), _section);
    emit item_signals.settingsChanged(s);
}

void InteractiveAreaItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    _hover = true;
    setPen(_highlight_pen);
    _show_handles(true);
    update();
    QGraphicsRectItem::hoverEnterEvent(event);
}

void InteractiveAreaItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    _hover = false;
    // A drag that leaves the section keeps its outline until the release.
    if (!_resizing) {
        // The release handler does not restore the outline, so after a drag that ended outside it
        // stays until the next hover leave.
        setPen(_normal_pen);
        _show_handles(false);
    }
    setCursor(Qt::ArrowCursor);
    update();
    QGraphicsRectItem::hoverLeaveEvent(event);
}

void InteractiveAreaItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    setCursor(edge_cursor(_detect_edge(event->pos())));
    QGraphicsRectItem::hoverMoveEvent(event);
}

void InteractiveAreaItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Other buttons count as "no edge" and take the default handling.
    const QString edge = event->button() == Qt::LeftButton ? _detect_edge(event->pos()) : QString();
    if (edge.isEmpty()) {
        QGraphicsRectItem::mousePressEvent(event);
        return;
    }
    _resizing = true;
    _resize_edge = edge;
    // Position and rectangle at the press are the fixed base of the drag. Computing each move from
    // them avoids adding up small errors and lets the pointer return to its start.
    _start_pos = event->pos();
    _start_rect = rect();
    // Accepting the press makes this item the mouse grabber, which is how it receives the moves
    // and the release.
    event->accept();
}

void InteractiveAreaItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!_resizing || _resize_edge.isEmpty()) {
        QGraphicsRectItem::mouseMoveEvent(event);
        return;
    }
    // The rectangle changes but the item's position does not, so event positions stay comparable
    // with _start_pos throughout the drag.
    setRect(dragged_rect(event->pos()));
    const QRectF r = rect();
    const int height = whole(r.height());
    const int width = whole(r.width());
    const int x = whole(r.x());
    _settings.insert(QStringLiteral("height"), height);
    _settings.insert(QStringLiteral("width"), width);
    _settings.insert(QStringLiteral("x"), x);
    // Handles, picture and border are all placed from rect(), so they have to follow the new
    // rectangle.
    _position_children();
    _apply_image();
    // The border follows too, or the old one would cross the section until its next apply.
    _draw_section_border();
    // Sends only the section and the geometry on each move, not the full map that _emit_all sends.
    emit item_signals.settingsChanged({{QStringLiteral("section"), _section},
                                       {QStringLiteral("height"), height},
                                       {QStringLiteral("width"), width},
                                       {QStringLiteral("x"), x}});
    event->accept();
}

void InteractiveAreaItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!_resizing) {
        QGraphicsRectItem::mouseReleaseEvent(event);
        return;
    }
    _resizing = false;
    _resize_edge.clear();
    event->accept();
}

void InteractiveAreaItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QGraphicsRectItem::mouseDoubleClickEvent(event);
        return;
    }
    // Without a chosen path nothing changes and nothing is emitted.
    const std::optional<QString> path = pick_design_image(
        nullptr, QStringLiteral("Upload ") + title_line() + QStringLiteral(" Image"), IMAGE_FILTER, _section);
    if (path) {
        // Must be stored first, since _apply_image takes the path from the settings.
        _settings.insert(QStringLiteral("image_path"), *path);
        _apply_image();
        _position_children();
        emit item_signals.imageUploaded(_section, *path);
        _emit_all();
    }
    event->accept();
}

void InteractiveAreaItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    open_properties_popup(event->screenPos());
    event->accept();
}

QVariantMap InteractiveAreaItem::_popup_settings() const { return _settings; }

void InteractiveAreaItem::open_properties_popup(const QPoint& screen_pos)
{
    // The popup works on a copy of the settings; edits come back only through its applied signal.
    auto* popup = new PropertiesPopup(title_line() + QStringLiteral(" Settings"), DesignSettings(_popup_settings()),
                                      _get_popup_fields(), nullptr, screen_pos);
    _current_popup = popup;
    // The signals object is the receiver, so a panel that outlives the item reaches nothing.
    QObject::connect(popup, &PropertiesPopup::applied, &item_signals,
                     [this](const DesignSettings& edited) { _on_popup_applied(edited.values()); });
    popup->show();
}

QString InteractiveAreaItem::title_line() const { return _label_text.section(QLatin1Char('\n'), 0, 0); }

void InteractiveAreaItem::show_placeholder(bool shown)
{
    _label->setVisible(shown);
    // Icon and hint are optional, each on its own, so both are checked.
    if (_upload_icon) _upload_icon->setVisible(shown);
    if (_upload_label) _upload_label->setVisible(shown);
}

void InteractiveAreaItem::remove_image()
{
    delete _pixmap_item;
    // Cleared because _apply_image may return without a new picture, and the next call would
    // delete the old one again.
    _pixmap_item = nullptr;
}

double InteractiveAreaItem::setting_number(const QString& key, double fallback) const
{
    const double value = safe_float(_settings.value(key), fallback);
    // Infinity and NaN would spread into every position computed from them, so they count as
    // missing.
    return std::isfinite(value) ? value : fallback;
}

QString InteractiveAreaItem::image_file(const QVariant& image_path)
{
    const QString file = resolve_stored_path(image_path.toString());
    // Only an existing regular file passes; a folder or a vanished file gives an empty string,
    // which read_image turns into a null image.
    return !file.isEmpty() && QFileInfo(file).isFile() ? file : QString();
}

QImage InteractiveAreaItem::read_image(const QVariant& image_path)
{
    const QString file = image_file(image_path);
    return file.isEmpty() ? QImage() : load_paint_image(file);
}

int InteractiveAreaItem::whole(double value)
{
    constexpr double kLimit = 1e9;
    // Clamping comes first because converting a double outside the range of int is undefined; 1e9
    // fits in 32 bits. Truncation goes towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(std::trunc(std::clamp(value, -kLimit, kLimit)));
}

QRectF InteractiveAreaItem::dragged_rect(const QPointF& pos) const
{
    const QRectF r = _start_rect;
    const double dx = pos.x() - _start_pos.x();
    const double dy = pos.y() - _start_pos.y();
    if (_resize_edge == kBottom) return {r.x(), r.y(), r.width(), std::max(MIN_DIMENSION, r.height() + dy)};
    if (_resize_edge == kTop) {
        // Dragging down by 30 from y = 50 and height 100 gives height 70 and y = 80, so the bottom
        // stays at 150, provided the minimum is not reached.
        const double new_h = std::max(MIN_DIMENSION, r.height() - dy);
        // Held at the page's top, the height still follows the pointer and the bottom moves.
        const double new_y = std::max(0.0, r.y() + r.height() - new_h);
        return {r.x(), new_y, r.width(), new_h};
    }
    if (_resize_edge == kRight) {
        // The page limit comes after the minimum and wins over it.
        const double new_w = std::min(std::max(MIN_DIMENSION, r.width() + dx), A4_WIDTH - r.x());
        return {r.x(), r.y(), new_w, r.height()};
    }
    if (_resize_edge == kLeft) {
        // Works like the top edge: the right side stays put until x reaches 0. From x = 50 and
        // width 200, a drag of 80 to the left gives width 280 at x = 0, so the right side moves
        // from 250 to 280.
        double new_w = std::max(MIN_DIMENSION, r.width() - dx);
        const double new_x = std::max(0.0, r.x() + r.width() - new_w);
        // The limit uses the new x, so the section ends at the page's right border at the latest.
        new_w = std::min(new_w, A4_WIDTH - new_x);
        return {new_x, r.y(), new_w, r.height()};
    }
    // Without a known edge the rectangle stays as it is.
    return rect();
}
