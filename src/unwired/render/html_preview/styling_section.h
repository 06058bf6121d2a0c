#pragma once

#include "data/json_text.h"

#include <QString>

// One map of styling values read for a generated HTML page. A missing key takes the caller's
// default; a present key must have the kind and form it is written in, else the read throws
// std::invalid_argument naming the section and the key, so that no value can carry more than
// itself into the page. Values that are written come back HTML-escaped as well.
class StylingSection {
public:
    // `section` must be a map (null counts as an empty one); `name` is the section's name in
    // error messages.
    StylingSection(const Json& section, QString name);

    // The map stored under `name` in `body_cfg`; a missing entry is an empty map.
    static StylingSection entry(const Json& body_cfg, const char* name);

    // "#rgb", "#rrggbb" or "#rrggbbaa".
    QString colour(const char* key, const QString& fallback) const;
    // A whole number (CSS pixels) that an int holds.
    int size(const char* key, int fallback) const;
    // A font family name: letters, digits, blanks, dots, hyphens and underscores.
    QString font(const char* key, const QString& fallback) const;
    // A CSS keyword such as an alignment, lower-cased: letters and hyphens.
    QString keyword(const char* key, const QString& fallback) const;
    // A boolean.
    bool flag(const char* key, bool fallback) const;
    // Any text, escaped.
    QString text(const char* key, const QString& fallback) const;
    // Any text, unescaped: for choices that are compared, never written.
    QString choice(const char* key, const QString& fallback) const;

private:
    const Json* find(const char* key) const;
    QString string_value(const char* key, const QString& fallback) const;
    [[noreturn]] void refuse(const char* key, const QString& why) const;

    Json section_;
    QString name_;
};
