#pragma once

#include "data/record.h"

#include <QString>

class Db;

// The patients the new-receipt form can bill: those with at least one report, each row with its
// id, title, first_name, last_name, phone, gender, email, last_report_date (the latest
// report_date), report_count and receipted_count (distinct reports named on the lines of the
// patient's receipts), latest report date first.
//
// With a search text, only the patients whose "first_name last_name" or phone holds it, or whose
// id does when the text is all digits: letters folded by the search index from three characters
// on, by LIKE (ASCII letters only) below; "%", "_" and "\" are plain characters. At most `limit`
// rows, every one when it is negative.
Records get_patients_from_reports(Db& db_conn, const QString& search = {}, int limit = -1);
