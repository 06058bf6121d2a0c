#pragma once

#include <QFrame>

#include <functional>

namespace template_components {

// A template page's title and description with the "＋  New Template" button at the right.
class TemplatePageHeader : public QFrame {
    Q_OBJECT

public:
    TemplatePageHeader(const QString& title, const QString& description, const std::function<void()>& on_new_template,
                       QWidget* parent = nullptr);
};

}  // namespace template_components
