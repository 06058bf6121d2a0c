/*
 * Lays out one row from left to right, leaving out the widgets for empty optional texts, so the
 * title moves to the left edge when there is no avatar. Clicks are not handled here, despite the
 * hand cursor.
 */
#include "unwired/ui/widgets/list_view_item.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ListViewItem::ListViewItem(const QString& title, const QString& subtitle, const QString& icon_text,
                           QWidget* status_badge, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("ListViewItem"));
    setFixedHeight(56);
    setCursor(Qt::PointingHandCursor);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(12);

    if (!icon_text.isEmpty()) {
        auto* avatar = new QLabel(icon_text);
        avatar->setFixedSize(36, 36);
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setObjectName(QStringLiteral("ListViewItemAvatar"));
        row->addWidget(avatar);
    }

    auto* text_column = new QVBoxLayout;
    text_column->setSpacing(2);
    auto* title_label = new QLabel(title);
    title_label->setObjectName(QStringLiteral("ListViewItemTitle"));
    text_column->addWidget(title_label);
    if (!subtitle.isEmpty()) {
        auto* subtitle_label = new QLabel(subtitle);
        subtitle_label->setObjectName(QStringLiteral("ListViewItemSubtitle"));
        text_column->addWidget(subtitle_label);
    }
    // The text column has the row's one stretch factor, so it takes the spare width and holds the
    // badge at the right end.
    row->addLayout(text_column, 1);

    // Adding the badge makes the row its parent, so it is deleted with the row.
    if (status_badge) row->addWidget(status_badge);
}
