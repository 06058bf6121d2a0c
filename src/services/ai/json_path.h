#pragma once

#include "data/json_text.h"

#include <QString>

#include <initializer_list>

// Reading one value deep inside a provider's reply.

// The value under `keys`, stepping into the first element of every list met on the way;
// nullptr when a step is missing (a key absent, a list empty, a value of another kind).
const Json* json_at(const Json& root, std::initializer_list<const char*> keys);

// The text of `value`, or empty when it is absent or not a text.
QString json_text(const Json* value);
