#pragma once

#include "data/record.h"
#include "operations/invoice_templates/invoice_template_library.h"

#include <QDialog>
#include <optional>

class QLabel;
class QSpinBox;
class QVBoxLayout;

// The quick popup for one saved invoice template: its header, footer and signature pictures with
// their sizes. It starts from the template row it is given and writes nothing: the caller reads
// get_data() once the dialog was saved. A header or footer size stored as 0 (the painter's
// "auto") shows as "auto" and comes back as 0, so saving untouched settings paints as before.
class InvoiceImageSettingsDialog : public QDialog {
    Q_OBJECT

public:
    explicit InvoiceImageSettingsDialog(const Record& tmpl, QWidget* parent = nullptr);

    // The result of Save Settings; nothing while the dialog was not saved.
    const std::optional<InvoiceImageSettings>& get_data() const { return _result; }

    QSpinBox* header_height_sp;
    QSpinBox* header_width_sp;
    QLabel* header_preview;
    QLabel* header_path_input;
    QSpinBox* footer_height_sp;
    QSpinBox* footer_width_sp;
    QLabel* footer_preview;
    QLabel* footer_path_input;
    QSpinBox* sig_height_sp;
    QSpinBox* sig_width_sp;
    QLabel* sig_preview;
    QLabel* sig_path_input;

    void _on_save();
    void _pick_file(QLabel* target_lbl);
    static void _update_preview(QLabel* label, const QString& path);

private:
    QVBoxLayout* _section_row(const QString& title, const QString& path, QSpinBox* sp_h, QSpinBox* sp_w,
                              QLabel* preview, QLabel*& path_label);

    std::optional<InvoiceImageSettings> _result;
};
