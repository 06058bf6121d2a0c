#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QRect>

// Whether `label` shows all of its plain text in the room its frame, margin and indent leave, laid
// out as the label lays it out (wrapped at words when it wraps; a word too long for the room does
// not fit).
inline bool shows_whole_text(const QLabel* label)
{
    const int margin = label->margin();
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect needed = QFontMetrics(label->font()).boundingRect(room, flags, label->text());
    return room.contains(needed);
}
