#include "pages/pathologists/file_upload_widget.h"

#include "ui/picture_choice.h"
#include "ui/theme.h"
#include "ui/widgets/inputs.h"

#include <QHBoxLayout>
#include <QPushButton>

FileUploadWidget::FileUploadWidget(const QString& placeholder)
    : path_display(new ModernInput(placeholder)), browse_button(new QPushButton(QStringLiteral("Browse")))
{
    const Theme& theme = current_theme;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    path_display->setReadOnly(true);
    layout->addWidget(path_display, 1);

    browse_button->setFixedSize(90, 42);
    browse_button->setCursor(Qt::PointingHandCursor);
    browse_button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid %2; color: %3; border-radius: 6px; "
                       "font-weight: 600; font-size: 14px; }"
                       "QPushButton:hover { background-color: %4; border-color: %5; }")
            .arg(theme.bg_main, theme.border, theme.text_primary, theme.input_bg, theme.primary));
    layout->addWidget(browse_button);
    connect(browse_button, &QPushButton::clicked, this, &FileUploadWidget::browse_file);
}

void FileUploadWidget::browse_file()
{
    const std::optional<QString> chosen = choose_picture(
        this, QStringLiteral("Select Signature Image"), QStringLiteral("Image Files (*.png *.jpg *.jpeg *.bmp *.gif)"));
    if (chosen) set_file_path(*chosen);
}

void FileUploadWidget::set_file_path(const QString& path)
{
    file_path = path;
    path_display->setText(path);
}
