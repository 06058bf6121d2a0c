#pragma once

#include "data/json_text.h"
#include "operations/report_templates/template_design.h"
#include "operations/reports/previewed_report.h"

#include <QList>
#include <QVariant>
#include <QWidget>
#include <optional>

class IconComboBox;
class IconMenuButton;
class LayoutSettingsBar;
class PaginatedPreviewWidget;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
struct Services;

// Paginated A4 report template editor with real-time preview: a toolbar, the page-level layout
// bar, and the preview drawing the template over a chosen sample's report and the ticked
// pathologists, each database step through the page's services.
class ReportTemplateEditor : public QWidget {
    Q_OBJECT

public:
    // Opens the active layout, unless `open_active` is false: a host that always opens a design
    // of its own first then reads nothing, and shows no box, while it is being built.
    explicit ReportTemplateEditor(Services& services, QWidget* parent = nullptr, bool open_active = true);

    void load_samples();
    void load_pathologists();
    void on_sample_changed(int index);
    void load_existing_template();
    // Opens a stored layout; false when its styling could not be read or applied, which has been
    // shown to the user.
    bool load_template_data(const TemplateDesign& stored);
    void reset_to_default();
    void save_template();
    // Sends the design, without its local picture paths, to the account's cloud templates: an
    // update of the current template's cloud copy when it has one. Keeps nothing of the answer.
    void _upload_to_cloud();

    Services& services;
    // Null while the template has no such image.
    QVariant header_image_path;
    QVariant footer_image_path;
    QVariant card_logo_path;
    // The chosen sample's report; nothing while no sample is chosen.
    std::optional<PreviewedReport> current_report;
    std::optional<TemplateDesign> current_template;

    LayoutSettingsBar* layout_bar = nullptr;
    PaginatedPreviewWidget* preview = nullptr;
    IconComboBox* sample_combo = nullptr;
    IconMenuButton* pathologist_btn = nullptr;
    QMenu* pathologist_menu = nullptr;
    QList<QAction*> _pathologist_actions;
    QPushButton* layout_btn = nullptr;
    QComboBox* patient_layout_combo = nullptr;
    QComboBox* test_layout_combo = nullptr;
    QLabel* zoom_label = nullptr;
    QPushButton* hide_empty_btn = nullptr;
    QPushButton* reset_btn = nullptr;
    QPushButton* save_btn = nullptr;
    QPushButton* thumbnail_btn = nullptr;
    QPushButton* cloud_btn = nullptr;

signals:
    void template_saved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setup_ui();
    QWidget* _create_toolbar();
    void _apply_patient_template(int index);
    void _apply_test_template(int index);
    void _toggle_layout_settings(bool checked);
    void _pick_thumbnail();
    void _on_pathologist_toggled();
    void _on_hide_empty_toggled(bool checked);
    void _on_settings_changed(const Json& settings);
    // The layout bar and " Hide Empty Info" as the preview now holds them, sending nothing.
    void _show_preview_state();

    bool _forwarding_key = false;
};
