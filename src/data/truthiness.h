#pragma once

#include <QVariant>

// Truth as the stored documents and flags read it: null, false, 0, 0.0, empty text and empty
// lists or maps are false; everything else is true.
bool is_truthy(const QVariant& value);
