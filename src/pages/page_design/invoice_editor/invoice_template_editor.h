#pragma once

#include "operations/report_templates/template_design.h"
#include "pages/page_design/design_settings.h"
#include "pages/page_design/page_zoom.h"

#include <QWidget>

#include <optional>

class InvoiceLayoutBar;
class InvoicePreviewWidget;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
struct Services;

// The invoice template designer: the invoice page with a toolbar (presets, a real receipt as
// sample, patient layout, table theme, layout-bar toggle, zoom, Save, thumbnail, cloud upload) and the layout
// bar. The design lives in the preview's settings alone; every control writes into them and
// announces the whole design with settingsChanged. Its owner stores the design when save_requested
// comes. Without services there are no sample receipts and a reset reads no settings.
class InvoiceTemplateEditor : public QWidget {
    Q_OBJECT

public:
    // In preview mode only the page shows, without toolbar and layout bar.
    explicit InvoiceTemplateEditor(QWidget* parent = nullptr, Services* services = nullptr, bool preview_mode = false);

    // Merges a stored design (all its keys or some) over the current one and shows its margins
    // and visibility on the layout bar; announces `settings` itself.
    void load_settings(const DesignSettings& settings);
    // The default design with the laboratory's name, tagline and address from the system
    // settings ("Laboratory Name" when it has none); the sample shown stays.
    void _reset();
    // The picker's receipt on the page; "Default Sample" shows the placeholder receipt.
    void _on_sample_changed();
    // Picks a picture for `key` (header_img_path, footer_img_path or sig_path), copies it into
    // the data folder's uploads and shows it.
    void _upload_image(const QString& key);
    void _pick_thumbnail();
    // Sends the design, without its local picture paths, to the account's cloud templates: an
    // update of the current template's cloud copy when it has one. Keeps nothing of the answer.
    void _upload_to_cloud();
    void _pick_color();
    void zoom_in();
    void zoom_out();
    // One design key written by a control: shown and announced.
    void _on_setting_change(const QString& key, const QVariant& value);
    // The design changed elsewhere (a section's panel, loading, a reset, a picture): announced,
    // and the swatch and the Show / Hide ticks follow it.
    void _on_settings_changed(const DesignSettings& new_settings);

    Services* services;
    const bool preview_mode;
    // The stored template being edited; its owner sets it, none for a new one.
    std::optional<TemplateDesign> current_template;

    InvoicePreviewWidget* preview = nullptr;
    QWidget* toolbar = nullptr;
    InvoiceLayoutBar* layout_bar = nullptr;
    QScrollArea* scroll_area = nullptr;
    QComboBox* preset_combo = nullptr;
    QComboBox* sample_combo = nullptr;
    QComboBox* pat_combo = nullptr;
    QComboBox* tbl_combo = nullptr;
    QPushButton* layout_btn = nullptr;
    QPushButton* zoom_out_btn = nullptr;
    QLabel* zoom_label = nullptr;
    QPushButton* zoom_in_btn = nullptr;
    QPushButton* save_btn = nullptr;
    QPushButton* thumb_btn = nullptr;
    QPushButton* cloud_btn = nullptr;

signals:
    void settingsChanged(const DesignSettings& settings);
    void save_requested();

private:
    void _setup_ui();
    QWidget* _create_toolbar();
    void _fill_samples();
    void _apply_preset(int index);
    void _apply_patient_layout(int index);
    void _apply_table_layout(int index);
    // Merges `keys` into the design, shows it and announces the whole design.
    void _merge_and_announce(const DesignSettings& keys);
    void _apply_zoom();

    PageZoom _zoom;
};
