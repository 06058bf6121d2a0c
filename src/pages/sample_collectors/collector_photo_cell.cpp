/*
 * Builds a photo cell as a wrapper holding one centred label, and supplies the style text that
 * colours such cells. The two functions meet through object names and the "placeholder" property:
 * the builder sets them and the sheet selects on them, so a rename has to be made in both.
 */
#include "pages/sample_collectors/collector_photo_cell.h"

#include "ui/theme.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace {

// The sheet's 18px corner radius is half of this, which turns the square label into a circle;
// change the two together.
constexpr int kPlaceholderSize = 36;

}  // namespace

QWidget* create_photo_widget(const QImage& thumbnail)
{
    auto* cell = new QWidget;
    cell->setObjectName(QStringLiteral("CollectorPhotoCell"));
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setAlignment(Qt::AlignCenter);
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("CollectorPhoto"));
    if (thumbnail.isNull()) {
        label->setProperty("placeholder", true);
        label->setFixedSize(kPlaceholderSize, kPlaceholderSize);
        label->setText(QStringLiteral("\U0001F464"));
        label->setAlignment(Qt::AlignCenter);
    } else {
        label->setFixedSize(thumbnail.size());
        label->setPixmap(QPixmap::fromImage(thumbnail));
    }
    layout->addWidget(label);
    return cell;
}

QString photo_cell_style()
{
    // The colours are copied into the text, so after a theme change this has to be called again.
    const Theme& theme = current_theme;
    return QStringLiteral(
               "#CollectorPhotoCell { background: transparent; }"
               "QLabel#CollectorPhoto { border: none; background: transparent; }"
               "QLabel#CollectorPhoto[placeholder=\"true\"] { background-color: %1; border-radius: 18px; "
               "font-size: 18px; border: 1px solid %2; }")
        .arg(theme.input_bg, theme.border);
}
