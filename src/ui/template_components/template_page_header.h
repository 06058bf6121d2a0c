#pragma once

#include <QFrame>

#include <functional>

class QPushButton;

namespace template_components {

// A template page's title and description with the "＋  New Template" button at the right.
class TemplatePageHeader : public QFrame {
    Q_OBJECT

public:
    TemplatePageHeader(const QString& title, const QString& description, const std::function<void()>& on_new_template,
                       QWidget* parent = nullptr);
    // The same title and description with a page's own button at the right, for a page whose
    // creation button has a look of its own; the caller connects it.
    TemplatePageHeader(const QString& title, const QString& description, QPushButton* button,
                       QWidget* parent = nullptr);
};

}  // namespace template_components
