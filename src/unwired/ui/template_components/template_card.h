#pragma once

#include "operations/report_templates/template_design.h"

#include <QFrame>

#include <functional>

class QPushButton;

// Kept apart from the template pages' own card of the same name.
namespace template_components {

// Called with the template's `id`.
using TemplateAction = std::function<void(qint64 template_id)>;

// One template of a library grid: name, "Default" badge, preview picture and the set-default,
// preview, edit and delete buttons. Throws std::invalid_argument for a template not stored
// (id 0) or without a name.
class TemplateCard : public QFrame {
    Q_OBJECT

public:
    TemplateCard(const TemplateDesign& tmpl, TemplateAction on_preview, TemplateAction on_edit,
                 TemplateAction on_delete, TemplateAction on_default, QWidget* parent = nullptr);

private:
    void _setup_content(const TemplateDesign& tmpl, const TemplateAction& on_preview, const TemplateAction& on_edit,
                        const TemplateAction& on_delete, const TemplateAction& on_default);
    QPushButton* _create_action_button(const QString& text, const QString& color, const TemplateAction& callback,
                                       qint64 tmpl_id);
    QPushButton* _create_icon_button(const QString& icon_name, const QString& color, const TemplateAction& callback,
                                     qint64 tmpl_id);
};

}  // namespace template_components
