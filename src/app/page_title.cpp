#include "app/page_title.h"

#include "core/word_case.h"

QString page_title(const QString& page_id)
{
    if (page_id == QLatin1String("dashboard")) return QStringLiteral("Home");
    return capitalise_words(QString(page_id).replace(QLatin1Char('_'), QLatin1Char(' ')));
}
