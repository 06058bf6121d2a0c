#pragma once

#include "data/json_text.h"

// The styling a new report layout starts from; a fresh document on every call, so the caller
// may change it freely.
Json get_default_styling();
