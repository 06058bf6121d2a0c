#include "unwired/ui/widgets/list_view_item.h"

#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ListViewItem::ListViewItem(const QString& title, const QString& subtitle, const QString& icon_text,
                           QWidget* status_badge, QWidget* parent)
    : QFrame(parent)
{
    const Theme& t = current_theme;
    setFixedHeight(56);
    setCursor(Qt::PointingHandCursor);
    const QString hover = t.name == QLatin1String("light") ? t.hover_light_blue : theme_colors(t).selected_bg;
    // Selected by class: a QFrame rule would also pad the labels, which are frames too, and
    // squeeze their text out of the 56 px row.
    setStyleSheet(
        QStringLiteral(
            "ListViewItem { background-color: transparent; border: none; border-radius: 4px; padding: 8px 12px; }"
            "ListViewItem:hover { background-color: %1; }")
            .arg(hover));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(12);

    if (!icon_text.isEmpty()) {
        auto* avatar = new QLabel(icon_text);
        avatar->setFixedSize(36, 36);
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setStyleSheet(
            QStringLiteral("background-color: %1; border-radius: 18px; font-size: 16px; border: none;")
                .arg(t.accent_1));
        row->addWidget(avatar);
    }

    auto* text_column = new QVBoxLayout;
    text_column->setSpacing(2);
    auto* title_label = new QLabel(title);
    title_label->setStyleSheet(
        QStringLiteral("font-size: 14px; font-weight: 500; color: %1; background: transparent; border: none;")
            .arg(t.text_primary));
    text_column->addWidget(title_label);
    if (!subtitle.isEmpty()) {
        auto* subtitle_label = new QLabel(subtitle);
        subtitle_label->setStyleSheet(
            QStringLiteral("font-size: 12px; color: %1; background: transparent; border: none;").arg(t.text_secondary));
        text_column->addWidget(subtitle_label);
    }
    row->addLayout(text_column, 1);

    if (status_badge) row->addWidget(status_badge);
}
