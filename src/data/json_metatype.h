#pragma once

#include "data/json_text.h"

#include <QMetaType>

// JSON documents travel in QVariants and signals whole (a user's permissions, the designer's
// styling). Declared in this one place: two declarations of the one type clash in a file that
// sees both.
Q_DECLARE_METATYPE(Json)
