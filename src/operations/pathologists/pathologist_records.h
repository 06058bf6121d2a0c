#pragma once

#include "data/record.h"

class Db;

// The pathologists who sign reports, for the pages that still read them on the connection.
Records pathologist_records(Db& conn);
