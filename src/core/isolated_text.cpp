#include "core/isolated_text.h"

QString isolated(const QString& user_text)
{
    if (user_text.isEmpty()) return user_text;
    return QChar(0x2068) + user_text + QChar(0x2069);
}
