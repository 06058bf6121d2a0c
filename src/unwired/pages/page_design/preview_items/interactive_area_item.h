#pragma once

#include "pages/page_design/preview_items/popup_field.h"
#include "pages/page_design/preview_items/properties_popup.h"
#include "unwired/pages/page_design/preview_items/item_signals.h"

#include <QGraphicsRectItem>
#include <QImage>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariantMap>

class QGraphicsPixmapItem;
class QGraphicsTextItem;
class ResizeHandle;

// One section of the report page on a graphics scene over the 794 x 1123 page canvas: its
// background, a grey title with an upload hint while it has no image, its own border, its image
// fitted inside, and four resize handles. Under the pointer it shows a dashed outline with the
// handles, resizes by dragging an edge (at least 30 units, never wider than the page), asks for
// an image on a left double-click and opens a properties panel on a right-click. Every change is
// announced through item_signals; the item never reaches outside itself.
//
// Building a section item on it: pass the label text ("TITLE\nhint") and the section name, set
// `_settings` in the constructor, and replace the virtual steps the section draws differently.
// The inherited handlers call every step through the object, so a replaced `_detect_edge`,
// `_show_handles` or `_apply_image` takes effect inside them. The rectangle (rect()) is the
// section's place on the page in page units; the item itself stays at (0, 0), and children are
// placed from rect(). Stacking inside: texts 0, image 2, border 80, handles 100.
class InteractiveAreaItem : public QGraphicsRectItem {
public:
    // Distance from an edge's line, inclusive, within which a left press starts an edge drag.
    static constexpr double EDGE_MARGIN = 8;
    // The smallest height and width an edge drag leaves.
    static constexpr double MIN_DIMENSION = 30;
    // The filter of every image chooser a section item opens.
    static const QString IMAGE_FILTER;

    InteractiveAreaItem(double x, double y, double w, double h, const QString& label_text = {},
                        const QString& section_name = {});

    // The carrier of settingsChanged and imageUploaded; the item's user connects here.
    ItemSignals item_signals;

    // A copy of the section's settings.
    QVariantMap get_settings() const;
    // Merges `s` into the settings (its bg_color, when it has one, becomes the background), then
    // redraws the border, the image and the layout. The rectangle is not changed.
    virtual void apply_settings(const QVariantMap& s);

protected:
    // The section's own border on the whole rectangle from border_width, border_style and
    // border_color; none for a width that is absent, empty, 0 or below.
    virtual void _draw_section_border();
    // The image of image_path fitted with its proportions between pad_top and pad_bottom and
    // centred across the rectangle, or the placeholder when the path gives no readable image.
    virtual void _apply_image();
    // Centres the title and the hint in the rectangle and puts each handle on its edge's middle.
    virtual void _position_children();
    virtual void _show_handles(bool visible);
    // "top", "bottom", "left" or "right" when `pos` lies within EDGE_MARGIN of that edge's line,
    // tested in this order; empty elsewhere.
    virtual QString _detect_edge(const QPointF& pos) const;
    // The properties panel's rows; none for a bare area item.
    virtual QList<PopupField> _get_popup_fields() const;
    // The settings the properties panel opens on: the item's own.
    virtual QVariantMap _popup_settings() const;
    // Takes every key the panel hands back, re-applies the settings and announces them all.
    virtual void _on_popup_applied(const QVariantMap& new_settings);
    // Announces a copy of all the settings with "section" set to the section name.
    virtual void _emit_all();

    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

    // Opens a new properties panel at `screen_pos`, titled after the section, and keeps it as
    // the current one; its Apply comes back through _on_popup_applied.
    void open_properties_popup(const QPoint& screen_pos);
    // The first line of the label text: the section's title in captions and panel titles.
    QString title_line() const;
    // Shows the title and the upload hint (no image) or hides them (an image is shown).
    void show_placeholder(bool shown);
    // Removes the image child, if any.
    void remove_image();
    // A number setting: `fallback` when the key is absent or holds no finite number.
    double setting_number(const QString& key, double fallback) const;

    // The file an image setting names (a path relative to the data folder is read there), or
    // empty when it names no regular file.
    static QString image_file(const QVariant& image_path);
    // The image read afresh from that file; null when there is none or it is not a readable image.
    static QImage read_image(const QVariant& image_path);
    // The integer part of a length, toward zero, kept within what an int holds.
    static int whole(double value);

    QString _section;
    QString _label_text;
    bool _hover = false;
    bool _resizing = false;
    QString _resize_edge;
    QPointF _start_pos;
    QRectF _start_rect;
    QString _bg_color;
    QPen _highlight_pen;
    QPen _normal_pen;
    QVariantMap _settings;
    QGraphicsPixmapItem* _upload_icon = nullptr;
    QGraphicsTextItem* _upload_label = nullptr;
    QGraphicsTextItem* _label = nullptr;
    QGraphicsPixmapItem* _pixmap_item = nullptr;
    ResizeHandle* _handle_top = nullptr;
    ResizeHandle* _handle_bottom = nullptr;
    ResizeHandle* _handle_left = nullptr;
    ResizeHandle* _handle_right = nullptr;
    QList<ResizeHandle*> _handles;
    QList<QGraphicsRectItem*> _border_items;
    // Only written: the panel deletes itself when it closes, and this then reads null.
    QPointer<PropertiesPopup> _current_popup;

private:
    // One drag step: the rectangle from the press state and the pointer at `pos`.
    QRectF dragged_rect(const QPointF& pos) const;
};
