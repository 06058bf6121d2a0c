#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The axis label of a "yyyy-MM-dd" day ("15 Jun") or a "yyyy-MM" month ("Jun 2026"), so that
// every chart names its dates alike; any other text as it is.
QString chart_date_label(const QVariant& key);

// `names` cut to `length` characters with "…" where longer, each kept long enough to differ from
// the others: names that share a longer beginning keep one character past it.
QStringList distinct_short_names(const QStringList& names, int length);
