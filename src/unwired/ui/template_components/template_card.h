#pragma once

#include "data/record.h"

#include <QFrame>

#include <functional>

class QPushButton;

// Kept apart from the template pages' own card of the same name.
namespace template_components {

// Called with the template's `id`.
using TemplateAction = std::function<void(const QVariant& template_id)>;

// One template of a library grid: name, "Default" badge, preview picture and the set-default,
// preview, edit and delete buttons. Throws std::invalid_argument for a map without id or name.
class TemplateCard : public QFrame {
    Q_OBJECT

public:
    TemplateCard(const Record& tmpl, TemplateAction on_preview, TemplateAction on_edit, TemplateAction on_delete,
                 TemplateAction on_default, QWidget* parent = nullptr);

private:
    void _setup_content(const Record& tmpl, bool is_default, const TemplateAction& on_preview,
                        const TemplateAction& on_edit, const TemplateAction& on_delete,
                        const TemplateAction& on_default);
    QPushButton* _create_action_button(const QString& text, const QString& color, const TemplateAction& callback,
                                       const QVariant& tmpl_id);
    QPushButton* _create_icon_button(const QString& icon_name, const QString& color, const TemplateAction& callback,
                                     const QVariant& tmpl_id);
};

}  // namespace template_components
