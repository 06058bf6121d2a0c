#pragma once

#include "data/json_text.h"
#include "data/record.h"
#include "operations/report_templates/template_image_settings.h"
#include "pages/template_library/template_image_settings_dialog.h"

#include <QList>
#include <QPair>
#include <optional>

class QCheckBox;
class QGridLayout;

// One show flag of the dialog: its styling key, its check box text and whether a template that
// does not store it shows the field.
struct FieldDef {
    QString key;
    QString label;
    bool shown;
};

// The quick popup for one saved report template: its header and footer pictures with the size
// each band is drawn at, and which patient and pathologist fields the report shows. It starts
// from the template row it is given and writes nothing: the caller reads get_data() once the
// dialog was saved.
class ImageSettingsDialog : public TemplateImageSettingsDialog {
    Q_OBJECT

public:
    static const QList<FieldDef> PATIENT_FIELDS;
    static const QList<FieldDef> PATHOLOGIST_FIELDS;

    explicit ImageSettingsDialog(const TemplateDesign& tmpl, QWidget* parent = nullptr);

    // The result of Save Settings; nothing while the dialog was not saved.
    const std::optional<ImageSettingsResult>& get_data() const { return _result; }

    QList<QPair<QString, QCheckBox*>> _patient_checkboxes;
    QList<QPair<QString, QCheckBox*>> _pathologist_checkboxes;

    void _on_save() override;

private:
    QGridLayout* _field_grid(const QList<FieldDef>& defs, const Json& group, QList<QPair<QString, QCheckBox*>>& boxes);

    std::optional<ImageSettingsResult> _result;
};
