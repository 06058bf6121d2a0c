#pragma once

#include "pages/page_design/design_settings.h"

#include <QVariant>

// The patient name's bold flags are stored under two names; where only one of a pair is
// present, the other takes its value.
void fill_name_bold_pairs(DesignSettings& settings);

// A stored column count as a whole number: numbers truncate, texts must spell an integer
// (sign and blanks allowed); anything else is 2.
int whole_column_count(const QVariant& value);
