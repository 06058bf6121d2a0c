/*
 * Shows one report page and turns mouse input on it into signals of changed settings. Painting is
 * the base of everything else: each paint refills the list of drawn sections, and hovering, edge
 * drags, double clicks and right clicks find their target in that list. Mouse positions arrive in
 * widget pixels and are divided by the zoom to reach the canvas units of the section rectangles. A
 * drag starts on a press near an edge, sends a new size on each move and ends on release. The page
 * does not change its own data in response, so a new look needs set_page_data from outside.
 */
#include "pages/page_design/pagination_engine/a4_page_widget.h"

#include "pages/page_design/header_footer/design_image.h"
#include "pages/page_design/pagination_engine/notes_editor_dialog.h"
#include "pages/page_design/pagination_engine/section_key_aliases.h"
#include "pages/page_design/pagination_engine/section_property_schemas.h"
#include "pages/page_design/preview_items/properties_popup.h"
#include "render/page/header_footer_bands.h"
#include "render/print_palette.h"
#include "render/render_helpers.h"
#include "ui/icons.h"
#include "ui/theme_colors.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Smallest sizes a drag can ask for, in canvas units rather than screen pixels.
constexpr int kMinDragHeight = 30;
constexpr int kMinDragWidth = 100;

// "header" becomes "Header", for dialog titles. The empty check returns early, so an empty word
// stays empty.
QString capitalised(const QString& word) { return word.isEmpty() ? word : word.left(1).toUpper() + word.mid(1); }

// Takes the names _detect_edge returns; its empty result, for a point away from the edges, gives
// the plain arrow.
Qt::CursorShape edge_cursor(const QString& edge)
{
    if (edge == QLatin1String("top") || edge == QLatin1String("bottom")) return Qt::SizeVerCursor;
    if (edge == QLatin1String("left") || edge == QLatin1String("right")) return Qt::SizeHorCursor;
    return Qt::ArrowCursor;
}

// Settings are left out of the comparison: the outline depends only on the rectangle, so other
// differences need no repaint.
bool same_section(const DrawnSection& a, const DrawnSection& b) { return a.rect == b.rect && a.type == b.type; }

}  // namespace

A4PageWidget::A4PageWidget(const PageDescriptor& page_data, const QVariantMap& layout_options, QWidget* parent)
    : QWidget(parent), _page_data(page_data), _layout_options(layout_options)
{
    setFixedSize(A4_WIDTH, A4_HEIGHT);
    // Without tracking, Qt sends move events only while a button is held, and hovering would show
    // nothing.
    setMouseTracking(true);
    // Every pixel is painted white first; the column's shadow under it need not be redrawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The outline must be dropped here, because a page that is not editable ignores mouse moves and
// would not clear it that way.
void A4PageWidget::set_editable(bool editable)
{
    _editable = editable;
    setMouseTracking(editable);
    _hovered_section.reset();
    update();
}

// Only schedules a paint. Until it happens, hits are still judged by the sections drawn last.
void A4PageWidget::set_page_data(const PageDescriptor& page_data)
{
    _page_data = page_data;
    update();
}

void A4PageWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform
                           | QPainter::LosslessImageRendering);
    // Done before scaling, so rect() covers the whole widget in its own pixels at any zoom. The
    // opaque paint attribute set in the constructor depends on this fill.
    painter.fillRect(rect(), QColor(PRINT_PAPER));
    if (_zoom_level != 1.0) painter.scale(_zoom_level, _zoom_level);

    // The same list is handed to the renderer below to be filled, so sections of the previous
    // paint must go first.
    _section_rects.clear();
    // `marks` keeps only a pointer to this hint, so it has to live until the render call returns.
    const UploadHint hint{get_icon_pixmap(QStringLiteral("image"), PRINT_PLACEHOLDER_OUTLINE, 14)};
    PageViewMarks marks;
    if (_editable) marks.upload_hint = &hint;
    marks.drawn = &_section_rects;
    // Draws in canvas units, the same as the section rectangles, so the outline needs no scaling
    // of its own.
    marks.under_overlays = [this](QPainter& p) {
        if (!_hovered_section) return;
        p.setPen(QPen(QColor(DESIGN_OUTLINE_AREA), 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(_hovered_section->rect);
    };
    _render_page_content(painter, _page_data, _layout_options, &marks);
}

// Where sections overlap, the one drawn first wins. The result is a copy, so it stays usable after
// a repaint clears the list.
std::optional<DrawnSection> A4PageWidget::_hit_section(const QPointF& pos) const
{
    // At zoom 1.5 a pointer at x 300 is at 200 on the page. page_scale gives 1 for a zoom of 0,
    // which avoids dividing by zero.
    const QPointF page_point(pos.x() / page_scale(), pos.y() / page_scale());
    for (const DrawnSection& section : _section_rects) {
        const QRectF& r = section.rect;
        // Edges count as inside.
        if (page_point.x() >= r.left() && page_point.x() <= r.right() && page_point.y() >= r.top()
            && page_point.y() <= r.bottom()) {
            return section;
        }
    }
    return std::nullopt;
}

// Horizontal edges are tested first, so a corner counts as bottom or top, and bottom wins in a
// section too low to tell the two apart. For a section from y 100 to 200 with a margin of 8, y 195
// is "bottom" and y 150 is neither. Both callers pass the rectangle of a section already hit, so
// in practice only the inner side of the margin counts.
QString A4PageWidget::_detect_edge(const QPointF& pos, const QRectF& rect) const
{
    const double m = EDGE_MARGIN;
    const double px = pos.x() / page_scale();
    const double py = pos.y() / page_scale();
    const bool in_h = rect.left() - m <= px && px <= rect.right() + m;
    const bool in_v = rect.top() - m <= py && py <= rect.bottom() + m;
    if (in_h && std::abs(py - rect.bottom()) <= m) return QStringLiteral("bottom");
    if (in_h && std::abs(py - rect.top()) <= m) return QStringLiteral("top");
    if (in_v && std::abs(px - rect.right()) <= m) return QStringLiteral("right");
    if (in_v && std::abs(px - rect.left()) <= m) return QStringLiteral("left");
    return {};
}

void A4PageWidget::update_hover(const QPointF& pos)
{
    const std::optional<DrawnSection> hit = _hit_section(pos);
    if (!hit) {
        if (_hovered_section) {
            _hovered_section.reset();
            setCursor(Qt::ArrowCursor);
            update();
        }
        return;
    }
    // Set on every move, since the pointer can go from the middle to an edge without leaving the
    // section. The repaint below happens only when the section itself changes.
    setCursor(edge_cursor(_detect_edge(pos, hit->rect)));
    if (!_hovered_section || !same_section(*_hovered_section, *hit)) {
        _hovered_section = hit;
        update();
    }
}

// Measures from where the press began, not from the last move, so rounding does not add up. With
// the bottom edge pressed at y 300, a height of 120 and zoom 1.5, moving to y 360 travels 40 units
// and asks for 160. The signal carries just the one changed size.
void A4PageWidget::drag_to(const QPointF& pos)
{
    const double z = page_scale();
    if (_resize_edge == QLatin1String("top") || _resize_edge == QLatin1String("bottom")) {
        const double travel = (pos.y() - _resize_start_y) / z;
        // Dragging the top edge down makes the section lower, so the travel is subtracted: the
        // same move there gives 80. Left and right work likewise with the width.
        const double height =
            _resize_edge == QLatin1String("bottom") ? _resize_start_height + travel : _resize_start_height - travel;
        emit sectionSettingsChanged(
            _resize_section_type,
            {{QStringLiteral("height"), std::max(kMinDragHeight, static_cast<int>(std::trunc(height)))}});
    } else {
        const double travel = (pos.x() - _resize_start_x) / z;
        const double width =
            _resize_edge == QLatin1String("right") ? _resize_start_width + travel : _resize_start_width - travel;
        emit sectionSettingsChanged(
            _resize_section_type,
            {{QStringLiteral("width"), std::max(kMinDragWidth, static_cast<int>(std::trunc(width)))}});
    }
}

void A4PageWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!_editable) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Checked before the hover update, so during a drag the cursor and outline stay with the
    // section being resized.
    if (_resizing) {
        drag_to(event->position());
        event->accept();
        return;
    }
    update_hover(event->position());
    QWidget::mouseMoveEvent(event);
}

void A4PageWidget::mousePressEvent(QMouseEvent* event)
{
    if (_editable && event->button() == Qt::LeftButton) {
        if (const std::optional<DrawnSection> hit = _hit_section(event->position())) {
            const QString edge = _detect_edge(event->position(), hit->rect);
            // A press inside a section but away from its edges starts no drag and goes on to
            // QWidget.
            if (!edge.isEmpty()) {
                _resizing = true;
                _resize_section_type = hit->type;
                _resize_edge = edge;
                // Start positions are in widget pixels while the start sizes are in canvas units;
                // drag_to scales only the travel between positions.
                _resize_start_x = event->position().x();
                _resize_start_y = event->position().y();
                _resize_start_width = static_cast<int>(std::trunc(hit->rect.width()));
                _resize_start_height = static_cast<int>(std::trunc(hit->rect.height()));
                event->accept();
                return;
            }
        }
    }
    QWidget::mousePressEvent(event);
}

// Sends nothing, because every move of the drag has already sent its size.
void A4PageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (_resizing) {
        _resizing = false;
        _resize_section_type.clear();
        _resize_edge.clear();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void A4PageWidget::leaveEvent(QEvent* event)
{
    if (_hovered_section) {
        _hovered_section.reset();
        update();
    }
    QWidget::leaveEvent(event);
}

void A4PageWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Empty when the page is not editable, another button was used or no section was hit; all
    // three fall through to QWidget.
    const std::optional<DrawnSection> hit =
        _editable && event->button() == Qt::LeftButton ? _hit_section(event->position()) : std::nullopt;
    if (!hit) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint global_pos = event->globalPosition().toPoint();
    if (hit->type == QLatin1String("header") || hit->type == QLatin1String("footer")) {
        const std::optional<QString> path =
            pick_design_image(this, QStringLiteral("Upload %1 Image").arg(capitalised(hit->type)),
                              QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.svg)"), hit->type);
        // No path means no image was picked, and nothing is sent.
        if (path) emit imageUploaded(hit->type, *path);
    } else if (hit->type == QLatin1String("notes")) {
        open_notes_editor(DesignSettings(hit->settings), global_pos);
    } else {
        _open_properties_popup(hit->type, DesignSettings(hit->settings), global_pos);
    }
    event->accept();
}

// Opens properties for any section type that has fields, including bands and notes, whose double
// click leads to an image or the text editor instead.
void A4PageWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (!_editable) return;
    if (const std::optional<DrawnSection> hit = _hit_section(event->pos())) {
        _open_properties_popup(hit->type, DesignSettings(hit->settings), event->globalPos());
    }
}

void A4PageWidget::open_notes_editor(const DesignSettings& settings, const QPoint& global_pos)
{
    auto* editor = new NotesEditorDialog(settings.text(QStringLiteral("notes_text")), this, global_pos);
    // The settings are captured by value because the editor is only shown, not waited for, and
    // this runs after the function has returned. All the notes settings are sent, with just the
    // text replaced.
    connect(editor, &NotesEditorDialog::applied, this, [this, settings](const QString& html) {
        DesignSettings edited = settings;
        edited.insert(QStringLiteral("notes_text"), html);
        emit sectionSettingsChanged(QStringLiteral("notes"), edited);
    });
    editor->show();
}

void A4PageWidget::_open_properties_popup(const QString& stype, const DesignSettings& settings,
                                          const QPoint& global_pos)
{
    const QList<PopupField> fields = _get_popup_fields(stype);
    // A section type without popup fields opens nothing.
    if (fields.isEmpty()) return;
    DesignSettings copy = settings;
    if (stype == QLatin1String("patient")) {
        fill_name_bold_pairs(copy);
        if (copy.contains(QStringLiteral("column_count"))) {
            copy.insert(QStringLiteral("column_count"), whole_column_count(copy.value(QStringLiteral("column_count"))));
        }
    }
    auto* popup =
        new PropertiesPopup(capitalised(stype) + QStringLiteral(" Settings"), copy, fields, nullptr, global_pos);
    connect(popup, &PropertiesPopup::applied, this,
            [this, stype](const DesignSettings& edited) { emit sectionSettingsChanged(stype, edited); });
    // Held in a QPointer, which turns null by itself once the popup is deleted.
    _current_popup = popup;
    popup->show();
}
