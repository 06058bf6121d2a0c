#pragma once

#include "operations/report_templates/template_design.h"

#include <QFrame>

#include <functional>

namespace template_settings {

// Called with the template's id.
using TemplateCallback = std::function<void(qint64 template_id)>;

// One template of the generic template page's grid: the name, "★ Default" on the default
// template, its thumbnail (else its header image, else "No preview image") and the buttons
// "Set Default" (not on the default template), edit and delete. It looks like the kit's card of
// the same name and differs in its buttons and its picture rule.
class TemplateCard : public QFrame {
    Q_OBJECT

public:
    TemplateCard(const TemplateDesign& shown, TemplateCallback on_edit, TemplateCallback on_delete,
                 TemplateCallback on_set_default, QWidget* parent = nullptr);

    // The template the card was built from, read again at each button press.
    const TemplateDesign tmpl;

private:
    TemplateCallback on_edit_;
    TemplateCallback on_delete_;
    TemplateCallback on_set_default_;
};

}  // namespace template_settings
