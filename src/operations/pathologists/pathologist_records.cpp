#include "operations/pathologists/pathologist_records.h"

#include "data/repositories/pathologists.h"

Records pathologist_records(Db& conn) { return list_pathologists(conn); }

std::optional<Record> pathologist_record(Db& conn, qint64 pathologist_id)
{
    return get_pathologist(conn, pathologist_id);
}

bool delete_pathologist_record(Db& conn, qint64 pathologist_id) { return delete_pathologist(conn, pathologist_id); }

qint64 signed_report_count(Db& conn, qint64 pathologist_id) { return count_signed_reports(conn, pathologist_id); }
