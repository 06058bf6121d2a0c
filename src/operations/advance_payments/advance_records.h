#pragma once

#include "data/record.h"

class Db;

// The advance payments as the pages read and remove them.

// The patient's reports an advance can be paid towards: those no receipt bills yet.
Records advance_report_records(Db& conn, qint64 patient_id);
// Deletes without committing; false when no payment has that id.
bool delete_advance_record_pending(Db& conn, qint64 payment_id);
