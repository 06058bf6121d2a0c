#pragma once

#include "data/record.h"

#include <QString>
#include <optional>

class Db;
class Transaction;

// Patients, newest first, with their sample collector's names and centre. A non-empty `search`
// is matched (LIKE, unescaped) against first and last name, phone and e-mail.
Records list_patients(Db& conn, const QString& search = {}, int limit = 500);
// Every patient whose name, phone or e-mail contains `search_term`; no joins, no limit.
Records search_patients(Db& conn, const QString& search_term);
std::optional<Record> get_patient(Db& conn, qint64 patient_id);

// The writes read title, first_name, last_name, dob, age, gender, phone, email, address and
// collector_id from `data`. A create gives an absent key its default (empty
// text for the three names, null otherwise); an update keeps the stored value of an absent key
// and writes a present one as passed, null and empty text included. An update or delete is false
// when no patient has that id (an update also when `data` holds none of the columns). A dob
// written as a date that is no calendar day (2026-02-30) is refused with a DataError, nothing
// written.
qint64 create_patient(const Transaction& write, const Record& data);
bool update_patient(const Transaction& write, qint64 patient_id, const Record& data);
// The patient's samples, reports, results, links and payments go with it through the schema.
bool delete_patient(const Transaction& write, qint64 patient_id);
