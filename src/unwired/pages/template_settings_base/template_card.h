#pragma once

#include "data/record.h"

#include <QFrame>

#include <functional>

namespace template_settings {

// Called with the template's "id".
using TemplateCallback = std::function<void(qint64 template_id)>;

// One template of the generic template page's grid: the name, "★ Default" on the default
// template, its thumbnail (else its header image, else "No preview image") and the buttons
// "Set Default" (not on the default template), edit and delete. It looks like the kit's card of
// the same name and differs in its buttons and its picture rule.
class TemplateCard : public QFrame {
    Q_OBJECT

public:
    TemplateCard(const Record& template_map, TemplateCallback on_edit, TemplateCallback on_delete,
                 TemplateCallback on_set_default, QWidget* parent = nullptr);

    // The map the card was built from, read again at each button press.
    const Record tmpl;

private:
    qint64 template_id() const;

    TemplateCallback on_edit_;
    TemplateCallback on_delete_;
    TemplateCallback on_set_default_;
};

}  // namespace template_settings
