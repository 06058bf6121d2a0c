#include "pages/sample_collectors/upload_choice.h"

#include "ui/icons.h"
#include "ui/picture_choice.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

// The text after the last slash or backslash: a stored path may come from either platform.
QString file_name_of(const QString& path)
{
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

void style_upload_button(QPushButton* button)
{
    const Theme& theme = current_theme;
    const QIcon icon = load_svg_icon(QStringLiteral("image"), theme.primary, 16);
    if (!icon.isNull()) {
        button->setIcon(icon);
        button->setIconSize(QSize(16, 16));
    }
    button->setObjectName(QStringLiteral("UploadChoiceButton"));
}

}  // namespace

UploadChoice::UploadChoice(const QString& button_text, const QString& none_text, QString caption, QString filter,
                           PickedKind kind)
    : button(new QPushButton(button_text)), label(new ElidedLabel(none_text)), _none_text(none_text),
      _caption(std::move(caption)), _filter(std::move(filter)), _kind(kind)
{
    setObjectName(QStringLiteral("UploadChoice"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    button->setFixedHeight(38);
    button->setCursor(Qt::PointingHandCursor);
    style_upload_button(button);
    connect(button, &QPushButton::clicked, this, &UploadChoice::choose);
    // Its own sheet: the chain dialog's body styles its labels over the application's rules.
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px; background: transparent;").arg(current_theme.text_secondary));
    label->setObjectName(QStringLiteral("UploadChoiceName"));
    // A long file name is cut rather than widening the form.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(button);
    layout->addWidget(label, 1);
}

void UploadChoice::choose()
{
    const std::optional<QString> chosen = choose_picture(this, _caption, _filter, kPictureLimitBytes, _kind);
    if (chosen) set_path(*chosen);
}

void UploadChoice::set_path(const QString& path)
{
    _path = path;
    label->set_full_text(path.isEmpty() ? _none_text : file_name_of(path));
}
