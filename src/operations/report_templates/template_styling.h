#pragma once

#include "data/json_text.h"
#include "data/record.h"

#include <QString>
#include <QVariant>

// How a stored report template's styling is read. A row holds it as JSON text (a map handed
// over in memory is taken as it is); no value and empty text count as an empty map.

// The styling as a map. Throws DataError with the parser's message for text that is not JSON,
// and for a document that is not a map: a writer must not replace a design it cannot read.
Json stored_styling(const QVariant& styling);

// stored_styling for showing: a styling that cannot be read counts as an empty map.
Json readable_styling(const QVariant& styling);

// The picture a report template's card shows: the first non-empty of the row's
// feature_img_path and card_logo_path, the styling's images.card_logo.path and
// images.header.path, and the row's header_img_path; empty when all are.
QString card_picture_path(const Record& row);

// The text at styling -> images -> `band` -> path; empty when any level is missing or no map.
QString styling_image_path(const Json& styling, const char* band);
// Sets styling -> images -> `band` -> path, making each level a map where it is missing or none.
void set_styling_image_value(Json& styling, const char* band, const char* key, const Json& value);
// Sets styling -> images -> `band` -> path to `path` where the styling names no picture there: a
// template the cloud sync wrote holds its pictures in the row's columns alone. An empty `path`
// changes nothing.
void fill_styling_image_path(Json& styling, const char* band, const QString& path);
