#include "operations/pathologists/pathologist_records.h"

#include "data/repositories/pathologists.h"

Records pathologist_records(Db& conn) { return list_pathologists(conn); }
