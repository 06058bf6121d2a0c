#pragma once

#include "pages/page_design/preview_items/properties_popup.h"
#include "render/page/page_descriptor.h"
#include "render/page/page_painter.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <optional>

// One report page on screen, painted exactly as the PDF is, plus what only the screen has: the
// outline of the section under the pointer, edge drags that resize a section, double-click
// editing (band images, notes) and a properties popup on right-click. Every change leaves as a
// signal of flat section settings; the page never applies one to itself.
class A4PageWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr double EDGE_MARGIN = 8;

    A4PageWidget(const PageDescriptor& page_data, const QVariantMap& layout_options, QWidget* parent = nullptr);

    void set_page_data(const PageDescriptor& page_data);
    const PageDescriptor& page_data() const { return _page_data; }
    const QVariantMap& layout_options() const { return _layout_options; }

    // A page only shown, as a stored report's preview: no designer hints, outlines or edits.
    void set_editable(bool editable);
    bool is_editable() const { return _editable; }

    double zoom_level() const { return _zoom_level; }
    void set_zoom_level(double zoom) { _zoom_level = zoom; }

    // The sections the last paint drew, in drawing order.
    const QList<DrawnSection>& section_rects() const { return _section_rects; }
    // The section under a widget position, if any.
    std::optional<DrawnSection> _hit_section(const QPointF& pos) const;
    // "top", "bottom", "left", "right" or empty: the edge of `rect` (canvas units) under `pos`.
    QString _detect_edge(const QPointF& pos, const QRectF& rect) const;
    std::optional<DrawnSection> hovered_section() const { return _hovered_section; }
    bool is_resizing() const { return _resizing; }
    PropertiesPopup* current_popup() const { return _current_popup; }

signals:
    void sectionSettingsChanged(const QString& section_type, const DesignSettings& settings);
    void imageUploaded(const QString& section_type, const QString& image_path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    double page_scale() const { return _zoom_level == 0 ? 1.0 : _zoom_level; }
    void update_hover(const QPointF& pos);
    void drag_to(const QPointF& pos);
    void open_notes_editor(const DesignSettings& settings, const QPoint& global_pos);
    void _open_properties_popup(const QString& stype, const DesignSettings& settings, const QPoint& global_pos);

    PageDescriptor _page_data;
    QVariantMap _layout_options;
    double _zoom_level = 1.0;
    bool _editable = true;
    QList<DrawnSection> _section_rects;
    std::optional<DrawnSection> _hovered_section;
    bool _resizing = false;
    QString _resize_section_type;
    QString _resize_edge;
    double _resize_start_x = 0;
    double _resize_start_y = 0;
    int _resize_start_width = 0;
    int _resize_start_height = 0;
    QPointer<PropertiesPopup> _current_popup;
};
