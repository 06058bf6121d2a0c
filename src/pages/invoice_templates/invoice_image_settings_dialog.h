#pragma once

#include "data/record.h"
#include "operations/report_templates/template_image_settings.h"
#include "pages/template_library/template_image_settings_dialog.h"

#include <optional>

class QLineEdit;
class QVBoxLayout;

// The quick popup for one saved invoice template: its header, footer and signature pictures with
// their sizes. It starts from the template row it is given and writes nothing: the caller reads
// get_data() once the dialog was saved. A header or footer size stored as 0 (the painter's
// "auto") shows as "auto" and comes back as 0, so saving untouched settings paints as before.
class InvoiceImageSettingsDialog : public TemplateImageSettingsDialog {
    Q_OBJECT

public:
    explicit InvoiceImageSettingsDialog(const TemplateDesign& tmpl, QWidget* parent = nullptr);

    // The result of Save Settings; nothing while the dialog was not saved.
    const std::optional<ImageSettingsResult>& get_data() const { return _result; }

    QSpinBox* sig_height_sp;
    QSpinBox* sig_width_sp;
    QLabel* sig_preview;
    QLabel* sig_path_input;

    void _on_save() override;

    // Builders in the dialog's field look that its sections do not use: a typed path field, and
    // a captioned spin box.
    static QLineEdit* _path_input(const QString& text = {});
    static QVBoxLayout* _spin(const QString& label, int value, int min_v, int max_v);

private:
    std::optional<ImageSettingsResult> _result;
};
