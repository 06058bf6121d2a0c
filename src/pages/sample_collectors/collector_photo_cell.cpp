#include "pages/sample_collectors/collector_photo_cell.h"

#include "ui/theme.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>

QWidget* create_photo_widget(const QImage& thumbnail)
{
    auto* cell = new QWidget;
    cell->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setAlignment(Qt::AlignCenter);
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("CollectorPhoto"));
    label->setFixedSize(thumbnail.isNull() ? QSize(36, 36) : thumbnail.size());
    if (thumbnail.isNull()) {
        const Theme& theme = current_theme;
        label->setText(QStringLiteral("\U0001F464"));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 18px; font-size: 18px; "
                                            "border: 1px solid %2;")
                                 .arg(theme.input_bg, theme.border));
    } else {
        label->setPixmap(QPixmap::fromImage(thumbnail));
    }
    layout->addWidget(label);
    return cell;
}
