#pragma once

#include "operations/report_templates/template_design.h"
#include "operations/report_templates/template_image_settings.h"
#include "operations/report_templates/template_kind.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPair>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;

// The quick popup for one saved template: "Image & Dimension Settings" over a scrolled column of
// picture sections (Browse, the path, a height and a width box and a small preview) and Cancel /
// Save Settings. A report template has a header and a footer section with the size each band is
// drawn at, then which patient and pathologist fields the report shows; an invoice template has
// a header, a footer and a signature section, where a header or footer size stored as 0 (the
// painter's "auto") shows as "auto" and comes back as 0, so saving untouched settings paints as
// before. It starts from the template row it is given and writes nothing: the caller reads
// get_data() once the dialog was saved.
class ImageSettingsDialog : public QDialog {
    Q_OBJECT

public:
    ImageSettingsDialog(TemplateKind kind, const TemplateDesign& tmpl, QWidget* parent = nullptr);

    // The result of Save Settings; nothing while the dialog was not saved.
    const std::optional<ImageSettingsResult>& get_data() const { return _result; }

    QSpinBox* header_height_sp;
    QSpinBox* header_width_sp;
    QLabel* header_preview;
    QLabel* header_path_input;
    QSpinBox* footer_height_sp;
    QSpinBox* footer_width_sp;
    QLabel* footer_preview;
    QLabel* footer_path_input;
    // An invoice template's; null for a report template.
    QSpinBox* sig_height_sp = nullptr;
    QSpinBox* sig_width_sp = nullptr;
    QLabel* sig_preview = nullptr;
    QLabel* sig_path_input = nullptr;
    // A report template's show flags, by key in the dialog's order; empty for an invoice template.
    QList<QPair<QString, QCheckBox*>> _patient_checkboxes;
    QList<QPair<QString, QCheckBox*>> _pathologist_checkboxes;

    // Keeps what the dialog shows and closes it as saved.
    void _on_save();
    void _pick_file(QLabel* target_lbl);
    static void _update_preview(QLabel* label, const QString& path);

    // Builders in the invoice dialog's field look that its sections do not use: a typed path
    // field, and a captioned spin box.
    static QLineEdit* _path_input(const QString& text = {});
    static QVBoxLayout* _spin(const QString& label, int value, int min_v, int max_v);

private:
    void add_report_sections(const TemplateDesign& tmpl);
    void add_invoice_sections(const TemplateDesign& tmpl);
    // `path`: the stored picture, or "No file selected".
    void add_picture_section(const QString& title, const QString& path, QSpinBox* sp_h, QSpinBox* sp_w,
                             QLabel*& path_label, QLabel*& preview);
    // Ends the column and adds the buttons.
    void finish(const QString& save_text);
    // The height follows the content up to the maximum; the scroll area takes what is left over.
    void fit_height_to_content();

    const TemplateKind _kind;
    QVBoxLayout* _main;
    QScrollArea* _scroll;
    QWidget* _content;
    QVBoxLayout* _sections;
    // Each section's path label to its preview.
    QHash<QLabel*, QLabel*> _previews;
    std::optional<ImageSettingsResult> _result;
};
