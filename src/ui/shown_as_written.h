#pragma once

#include <QString>

// Buttons, boxes and menu entries read "&" as the mark of a shortcut letter; doubled, it shows as
// written ("HIV I & II", "Billing & Payments").
inline QString shown_as_written(const QString& text) { return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")); }
