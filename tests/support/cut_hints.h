#pragma once

#include <QFontMetrics>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <algorithm>

// The hints of the shown, empty text fields under `root` that their field cuts with "…": a hint
// must fit the room the field's style leaves for text, less the 2 px the field keeps each side and
// the font's left overhang, as the field elides it.
inline QStringList cut_hints(const QWidget* root)
{
    QStringList cut;
    for (const QLineEdit* field : root->findChildren<QLineEdit*>()) {
        if (!field->isVisible() || field->placeholderText().isEmpty() || !field->text().isEmpty()) continue;
        QStyleOptionFrame option;
        option.initFrom(field);
        option.rect = field->rect();
        option.lineWidth =
            field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
        const QMargins margins = field->textMargins();
        const QFontMetrics metrics(field->font());
        const int room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field).width()
                         - margins.left() - margins.right() - 2 * 2 - std::max(0, -metrics.minLeftBearing());
        if (metrics.elidedText(field->placeholderText(), Qt::ElideRight, room) != field->placeholderText())
            cut << QStringLiteral("%1 in %2 px").arg(field->placeholderText()).arg(field->width());
    }
    return cut;
}
