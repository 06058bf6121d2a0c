#pragma once

#include <QHash>
#include <QString>

// Logical icon names (page ids, symbolic names, redirected file names) to icon file names
// without ".svg". Looked up once, by exact case-sensitive match.
extern const QHash<QString, QString> ICON_FALLBACK_MAP;

// The file name (without ".svg") for a logical name: the table's value, else the name itself.
// The table's result is never looked up again.
QString icon_file_name(const QString& name);
