/*
 * Wraps user text in direction isolates and strips such marks again.
 */
#include "core/isolated_text.h"

QString isolated(const QString& user_text)
{
    if (user_text.isEmpty()) return user_text;
    return QChar(0x2068) + user_text + QChar(0x2069);
}

QString without_isolates(const QString& text)
{
    QString bare = text;
    // The range also covers U+2066 and U+2067, which isolated() never writes but pasted text may
    // hold.
    bare.removeIf([](QChar c) { return c.unicode() >= 0x2066 && c.unicode() <= 0x2069; });
    return bare;
}
