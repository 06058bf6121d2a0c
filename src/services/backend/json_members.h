#pragma once

#include "data/json_text.h"

#include <QString>

// Reading the members of a backend reply or a stored payload without trusting their types.

// The member's text; empty when `object` is no object or the member is missing or not a text.
QString string_member(const Json& object, const char* key);
// The member's number; 0 when it is missing or not a number.
double number_member(const Json& object, const char* key);
