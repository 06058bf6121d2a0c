/*
 * Builds the preview dialog in two steps: the constructor sets the title, the size and an empty
 * outer layout without margins, and add_body then fills that layout with the preview and the
 * button bar. The body is added with stretch 1 and the bar with none, so the body takes the spare
 * height. Each call of add_body appends a body and a bar, so a preview calls it once.
 */
#include "pages/template_library/template_preview_frame.h"

#include "ui/screen_fit.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TemplatePreviewFrame::TemplatePreviewFrame(const TemplateDesign& tmpl, QWidget* parent) : QDialog(parent)
{
    // A template without a name is titled "Preview — Template".
    setWindowTitle(QStringLiteral("Preview — ") + tmpl.name.value_or(QStringLiteral("Template")));
    resize_to_fit_screen(this, {920, 740});
    setObjectName(QStringLiteral("TemplatePreviewFrame"));
    frame_layout = new QVBoxLayout(this);
    frame_layout->setContentsMargins(0, 0, 0, 0);
    frame_layout->setSpacing(0);
}

void TemplatePreviewFrame::add_body(const std::function<QWidget*()>& build)
{
    // An exception from `build` ends here as a label, so the bar below is still added and the
    // dialog can be closed.
    try {
        frame_layout->addWidget(build(), 1);
    } catch (const std::exception& error) {
        auto* failure = new QLabel(QStringLiteral("Preview error:\n") + QString::fromUtf8(error.what()));
        // A reason holding "<" or "&" would otherwise be taken for rich text.
        failure->setTextFormat(Qt::PlainText);
        failure->setAlignment(Qt::AlignCenter);
        failure->setWordWrap(true);
        failure->setObjectName(QStringLiteral("TemplatePreviewFailure"));
        frame_layout->addWidget(failure, 1);
    }

    // The bar's margins are its layout's: a style sheet's padding on the button box was not
    // counted in its height, and Close sat across the dialog's lower edge.
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("PreviewButtonBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* bar_layout = new QVBoxLayout(bar);
    bar_layout->setContentsMargins(12, 8, 12, 8);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("PreviewClose"));
    // Close has the reject role in a QDialogButtonBox, so its click arrives as `rejected`.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    bar_layout->addWidget(buttons);
    frame_layout->addWidget(bar);
}
