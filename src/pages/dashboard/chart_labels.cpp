/*
 * Turns date keys and long names into short axis labels, leaving text it cannot parse as a date
 * unchanged.
 */
#include "pages/dashboard/chart_labels.h"

#include "core/whole_characters.h"

#include <QDate>
#include <QLocale>

#include <algorithm>

namespace {

qsizetype common_start(const QString& a, const QString& b)
{
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < shorter && a.at(i) == b.at(i)) ++i;
    return i;
}

}  // namespace

QString chart_date_label(const QVariant& key)
{
    const QString text = key.toString();
    // English month names whatever the machine's language, as on the printed pages.
    const QLocale english = QLocale::c();
    // The whole text must match the format, so "2026-06" falls through to the month test, and an
    // impossible day such as "2026-02-30" fails both.
    if (const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd")); day.isValid())
        return english.toString(day, QStringLiteral("d MMM"));
    if (const QDate month = QDate::fromString(text, QStringLiteral("yyyy-MM")); month.isValid())
        return english.toString(month, QStringLiteral("MMM yyyy"));
    return text;
}

QStringList distinct_short_names(const QStringList& names, int length)
{
    QStringList cut;
    for (const QString& name : names) {
        if (name.size() <= length) {
            cut << name;
            continue;
        }
        // One place is left for the "…".
        qsizetype keep = length - 1;
        for (const QString& other : names) {
            // With length 5, "Liver function" and "Liver panel" share 6 characters, so each keeps
            // 7, more than the length asked for. Equal names are skipped, as no cut could tell
            // them apart.
            if (other != name) keep = std::max(keep, common_start(name, other) + 1);
        }
        cut << (keep >= name.size() ? name : cut_at_whole_characters(name, keep) + QStringLiteral("…"));
    }
    return cut;
}
