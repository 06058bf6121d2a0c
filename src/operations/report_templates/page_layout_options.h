#pragma once

#include "data/json_text.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The page layout a report template's designer keeps under the styling's "layout_options":
// margins, the gap and padding around sections, the global border, and the sections repeated
// on every page or hidden. The fields read the stored document over the designer's defaults;
// the document itself is what is written back, so keys this program does not know, and values
// of an odd kind, are saved exactly as they were stored until the designer changes them.
struct PageLayoutOptions {
    int page_margin_top = 20;
    int page_margin_bottom = 20;
    int page_margin_left = 20;
    int page_margin_right = 20;
    int section_spacing = 6;
    int section_padding = 8;
    int global_border_width = 1;
    QString global_border_style;
    QString global_border_color;
    // Header and footer when none is stored.
    QStringList static_sections;
    QStringList hidden_sections;

    PageLayoutOptions();

    // The styling's "layout_options" over the defaults; a missing or non-map entry gives the
    // defaults.
    static PageLayoutOptions from_styling(const Json& styling);
    // One option as the designer's bar reports it.
    void set(const QString& key, const QVariant& value);

    // The options to store: the defaults, then every stored or set key, ordered by key.
    Json to_json() const;
    // The same as the page painters read it.
    QVariantMap to_map() const;

private:
    void read_fields();

    Json _stored = Json::object();
};
