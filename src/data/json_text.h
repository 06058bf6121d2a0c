#pragma once

#include <QString>
#include <QVariant>
#include <nlohmann/json.hpp>

// JSON documents keep their key order and tell 5 from 5.0.
using Json = nlohmann::ordered_json;

// The stored text form: ", " and ": " separators (or one item per line with `indent`), floats
// written as the shortest text that reads back ("5.0", "1e-05"), non-ASCII escaped as \uXXXX
// when `ensure_ascii`.
QString json_dumps(const Json& value, bool ensure_ascii = true, int indent = -1);

// Parses a document; throws DataError with the parser's message on malformed text.
Json json_loads(const QString& text);

// Conversions at the edge to Qt's variant maps: integers stay qlonglong, floats double,
// objects QVariantMap (key order is not kept there), arrays QVariantList, null invalid.
QVariant json_to_variant(const Json& value);
Json variant_to_json(const QVariant& value);

// A value's truth as the stored documents' writers meant it: null, false, 0, "" and empty
// containers are false.
bool json_truthy(const Json& value);
