#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// Building Drive API addresses from values that come from outside (names, ids).

inline const QString kFolderMimeType = QStringLiteral("application/vnd.google-apps.folder");

// `value` as the inside of a quoted literal of Drive's "q" syntax: "\" and "'" escaped.
QString drive_query_literal(const QString& value);
// `value` percent-encoded as one path segment, so an id cannot reach another address.
QString drive_path_segment(const QString& value);
// `base` with the pairs as its query, every key and value percent-encoded.
QUrl with_query(const QString& base, const QList<QPair<QString, QString>>& pairs);
