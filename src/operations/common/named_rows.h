#pragma once

#include "data/record.h"
#include "operations/common/named_choice.h"

// The choice of a repository row with an `id` and a `name`.
NamedChoice named_choice(const Record& row);
