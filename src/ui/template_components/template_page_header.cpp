/*
 * Lays out a page's heading as a stretching text column with one button beside it. Both public
 * constructors end in the same layout code; they differ only in who makes and connects the button.
 */
#include "ui/template_components/template_page_header.h"

#include "ui/template_components/template_buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace template_components {

namespace {

QPushButton* new_template_button(const std::function<void()>& on_new_template)
{
    auto* button = new TemplatePrimaryButton(QStringLiteral("＋  New Template"));
    // The connection stores its own copy of the function, so the caller's may go out of scope. It
    // must hold a callable, since it is invoked without a check.
    QObject::connect(button, &QPushButton::clicked, button, on_new_template);
    return button;
}

}  // namespace

// The button is made without a parent and handed on; the other constructor's layout adopts it.
TemplatePageHeader::TemplatePageHeader(const QString& title, const QString& description,
                                       const std::function<void()>& on_new_template, QWidget* parent)
    : TemplatePageHeader(title, description, new_template_button(on_new_template), parent)
{}

// The header becomes the parent of `button` and deletes it along with itself.
TemplatePageHeader::TemplatePageHeader(const QString& title, const QString& description, QPushButton* button,
                                       QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("TemplatePageHeader"));
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title_label = new QLabel(title);
    title_label->setFont(QFont(QStringLiteral("Segoe UI"), 18, QFont::Bold));
    // The sizes go into the looks too: the application's label rule would override the fonts.
    title_label->setObjectName(QStringLiteral("TemplatePageTitle"));
    auto* description_label = new QLabel(description);
    description_label->setFont(QFont(QStringLiteral("Segoe UI"), 12));
    description_label->setObjectName(QStringLiteral("TemplatePageDescription"));
    description_label->setWordWrap(true);
    texts->addWidget(title_label);
    texts->addWidget(description_label);
    // Stretch 1 gives the texts the spare width, so the button stays at the right.
    layout->addLayout(texts, 1);
    layout->addWidget(button);
}

}  // namespace template_components
