#pragma once

#include <QPushButton>

#include <functional>

namespace template_components {

// The template page's filled main action, with a soft drop shadow. `icon_name` does not change
// its look.
class TemplatePrimaryButton : public QPushButton {
    Q_OBJECT

public:
    explicit TemplatePrimaryButton(const QString& text, const QString& icon_name = {}, QWidget* parent = nullptr);
};

// The outlined "  Back" button that leads from a designer back to its grid.
class TemplateBackButton : public QPushButton {
    Q_OBJECT

public:
    explicit TemplateBackButton(const std::function<void()>& on_back, QWidget* parent = nullptr);
};

}  // namespace template_components
