#pragma once

#include "data/json_text.h"
#include "operations/report_templates/template_design.h"
#include "unwired/pages/template_settings_base/form_styling.h"

#include <QDialog>

#include <optional>

class ModernInput;
class QLabel;
class QLineEdit;
class QPushButton;

namespace template_settings {

// The form that creates or edits one template of the generic template page: its name, the
// paths of its header, footer, signature and thumbnail images, and the table header and title
// colours of its design, with a preview of the header image. It writes nothing: a save that
// passes the name check keeps the result for the caller and closes accepted.
//
// A stored design that cannot be read is said so in the form, and saving asks before it is
// replaced by one that holds the form's entries.
class TemplateFormDialog : public QDialog {
    Q_OBJECT

public:
    // A blank `tmpl` is a new template.
    TemplateFormDialog(const TemplateDesign& tmpl, const QString& dialog_title, const QString& accent_color,
                       QWidget* parent = nullptr);

    // After a save: "name", "header_img_path", "footer_img_path", "styling" (the design as a
    // document) and "feature_img_path", in this order. Nothing before a save or after a cancel.
    const std::optional<Json>& get_data() const { return _result; }

    ModernInput* name_input;
    ModernInput* header_input;
    ModernInput* footer_input;
    ModernInput* signature_input;
    ModernInput* thumbnail_input;
    ModernInput* header_color_input;
    ModernInput* title_color_input;
    QLabel* header_preview;
    // Shown only when the stored design cannot be read.
    QLabel* unreadable_notice;

private:
    QLabel* _lbl(const QString& text) const;
    QPushButton* _browse_btn() const;
    // A path field of fixed height 40 with its Browse button beside it.
    QLayout* _path_row(ModernInput* field);
    void _pick_file(QLineEdit* target);
    void _refresh_preview(const QString& path);
    void _on_save();

    std::optional<Json> _result;
    QString _accent;
    FormStyling _styling;
};

}  // namespace template_settings
