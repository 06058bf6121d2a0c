#include "pages/settings/image_pick.h"

#include "operations/settings/lab_identity.h"
#include "operations/uploads/picked_picture.h"
#include "ui/file_chooser.h"
#include "ui/message_box.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

const QString kBitmapFilter = QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp)");

}  // namespace

const ImagePickKind kLogoPick{QStringLiteral("Select Logo Image"), QStringLiteral("Images (*.png *.jpg *.jpeg)"),
                              kLogoLimitBytes, QStringLiteral("Logo file size must be under 2MB."),
                              QStringLiteral("No Logo Selected")};
const ImagePickKind kInvoiceHeaderPick{QStringLiteral("Select Header Image"), kBitmapFilter, 5 * kMiB,
                                       QStringLiteral("Header image must be under 5MB."),
                                       QStringLiteral("No Header Image")};
const ImagePickKind kInvoiceFooterPick{QStringLiteral("Select Footer Image"), kBitmapFilter, 5 * kMiB,
                                       QStringLiteral("Footer image must be under 5MB."),
                                       QStringLiteral("No Footer Image")};
const ImagePickKind kSignaturePick{QStringLiteral("Select Signature Image"), kBitmapFilter, 3 * kMiB,
                                   QStringLiteral("Signature image must be under 3MB."),
                                   QStringLiteral("No Signature")};

std::optional<QString> pick_image(QWidget* parent, const ImagePickKind& kind, QLabel* preview)
{
    const QString path = file_chooser().open_file(parent, kind.caption, kind.filter);
    if (path.isEmpty()) return std::nullopt;
    const QFileInfo file(path);
    if (!file.isFile()) return std::nullopt;
    if (file.size() > kind.limit_bytes) {
        show_warning(parent, QStringLiteral("Image too large"), kind.warning);
        return std::nullopt;
    }
    if (const std::optional<QString> refusal = picture_refusal(path, kind.limit_bytes)) {
        show_warning(parent, QStringLiteral("Invalid Image"), *refusal);
        return std::nullopt;
    }
    show_image(preview, path);
    return path;
}

void show_image(QLabel* preview, const QString& path)
{
    if (!preview) return;
    preview->setPixmap(QPixmap(path).scaled(preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void clear_image(const ImagePickKind& kind, QLabel* preview)
{
    if (!preview) return;
    preview->clear();
    preview->setText(kind.empty_text);
}
