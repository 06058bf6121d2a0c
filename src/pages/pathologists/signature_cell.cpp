/*
 * Turns a stored signature path into a small pixmap and, as a separate step, wraps such a pixmap
 * in a centred cell widget, so a cell can be built without reading the file again.
 */
#include "pages/pathologists/signature_cell.h"

#include "core/uploads.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>

QPixmap signature_thumbnail(const QString& stored_path)
{
    const Theme& theme = current_theme;
    const QString file = resolve_stored_path(stored_path);
    if (file.isEmpty() || !QFileInfo::exists(file))
        return get_icon_pixmap(QStringLiteral("signature"), theme.text_secondary, 22);
    const QImage image(file);
    if (image.isNull()) return get_icon_pixmap(QStringLiteral("x"), theme.text_secondary, 20);
    // KeepAspectRatio fits the image inside the box without distortion: a 400 x 100 scan becomes
    // 88 x 22, and an image smaller than the box is enlarged.
    return QPixmap::fromImage(image.scaled(88, 38, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QWidget* create_signature_widget(const QPixmap& thumbnail)
{
    auto* cell = new QWidget;
    cell->setObjectName(QStringLiteral("SignatureCell"));
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("SignatureThumbnail"));
    label->setFixedSize(90, 40);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(thumbnail);
    layout->addWidget(label);
    return cell;
}
