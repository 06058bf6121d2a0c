#pragma once

#include "data/json_metatype.h"
#include "data/json_text.h"
#include "operations/report_templates/page_layout_options.h"
#include "pages/page_design/design_settings.h"
#include "pages/page_design/page_zoom.h"
#include "render/page/signing_pathologist.h"
#include "render/report_heading.h"
#include "render/results/result_row.h"

#include <QList>
#include <QMetaType>
#include <QWidget>

#include <optional>

class A4PageWidget;
class QPrinter;
class QScrollArea;
class QVBoxLayout;

// The template designer's page area: the template being designed, paginated into A4 pages
// stacked in a scroll area with zoom. It keeps the whole styling in stored form, writes every
// section change from a page back into it, re-paginates and reports the styling to save.
class PaginatedPreviewWidget : public QWidget {
    Q_OBJECT

public:
    explicit PaginatedPreviewWidget(QWidget* parent = nullptr);

    void set_report_data(const std::optional<ReportHeading>& report, const QList<ResultRow>& rows);
    void set_pathologist(const SigningPathologists& signers);
    void set_layout_option(const QString& key, const QVariant& value);
    // Opens a template: its layout options over the designer defaults, never over the last
    // template's. An empty styling changes nothing.
    void load_settings(const Json& styling);
    Json get_settings() const;
    void update_section_settings(const QString& section, const DesignSettings& section_settings);

    // Off for a host that previews a real report; read at the next rebuild.
    void set_design_mode(bool on) { _design_mode = on; }

    const QList<A4PageWidget*>& pages() const { return _pages; }
    double zoom_level() const { return _zoom.factor(); }
    void zoom_in();
    void zoom_out();
    void zoom_reset();

    // The modal print preview of the current pages, printed full-page.
    void print_preview();
    void _render_for_print(QPrinter* printer);

signals:
    void settingsChanged(const Json& styling);
    void zoom_changed(int percent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void _rebuild();
    void _apply_zoom();
    void _on_section_changed(A4PageWidget* page, const QString& section_type, const DesignSettings& settings);
    void _on_image_uploaded(const QString& section_type, const QString& image_path);
    void report_settings();

    PageZoom _zoom;
    QList<A4PageWidget*> _pages;
    Json _styling = Json::object();
    std::optional<ReportHeading> _report;
    QList<ResultRow> _rows;
    SigningPathologists _signers;
    bool _design_mode = true;
    PageLayoutOptions _layout;
    QWidget* _container;
    QVBoxLayout* _pages_layout;
    QScrollArea* _scroll_area;
};
