#pragma once

#include "core/errors.h"

// A file could not be written because its disk has no room left.
class DiskFull : public DataError {
public:
    using DataError::DataError;
};
