/*
 * Shows a picture path beside a button that opens a picture dialog, with the dialog and the host
 * both setting the path through the same setter.
 */
#include "pages/pathologists/file_upload_widget.h"

#include "ui/picture_choice.h"
#include "ui/widgets/inputs.h"

#include <QHBoxLayout>
#include <QPushButton>

FileUploadWidget::FileUploadWidget(const QString& placeholder)
    : path_display(new ModernInput(placeholder)), browse_button(new QPushButton(QStringLiteral("Browse")))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // Typed text would change the display without reaching file_path, which is what get_file_path
    // returns.
    path_display->setReadOnly(true);
    layout->addWidget(path_display, 1);

    browse_button->setFixedSize(90, 42);
    browse_button->setCursor(Qt::PointingHandCursor);
    browse_button->setObjectName(QStringLiteral("SignatureBrowseButton"));
    layout->addWidget(browse_button);
    connect(browse_button, &QPushButton::clicked, this, &FileUploadWidget::browse_file);
}

void FileUploadWidget::browse_file()
{
    const std::optional<QString> chosen = choose_picture(
        this, QStringLiteral("Select Signature Image"), QStringLiteral("Image Files (*.png *.jpg *.jpeg *.bmp *.gif)"));
    if (chosen) set_file_path(*chosen);
}

// Sets the stored path and the shown text together so they cannot differ; an empty string clears
// both.
void FileUploadWidget::set_file_path(const QString& path)
{
    file_path = path;
    path_display->setText(path);
}
