#pragma once

#include "data/truthiness.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Reading one key of a section's flat settings map (or a record) with a default of the
// painter's own. A key that is present wins over the default, whatever it holds.

// A value that is missing or null.
bool is_absent(const QVariant& value);
// The plain text form of a stored value: whole numbers in decimal, floats in their shortest
// round-trip form with a point ("3.0"), booleans "True"/"False"; null gives the empty text.
QString value_text(const QVariant& value);

QVariant setting(const QVariantMap& settings, const QString& key, const QVariant& fallback);
QString setting_text(const QVariantMap& settings, const QString& key, const QString& fallback);
double setting_number(const QVariantMap& settings, const QString& key, double fallback);
bool setting_flag(const QVariantMap& settings, const QString& key, bool fallback);
QColor setting_color(const QVariantMap& settings, const QString& key, const QString& fallback);
