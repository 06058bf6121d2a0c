#pragma once

#include "data/record.h"

// The columns of `edited` whose values differ from `read`, the same columns of the row as the write
// read it: an update that writes only these leaves a value handed back as read exactly as stored,
// also where it was read otherwise (a NULL text as empty text, a NULL number as 0).
Record changed_columns(const Record& edited, const Record& read);
