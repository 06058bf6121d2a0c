#pragma once

#include <QString>
#include <QStringList>

class Db;

// The trigram indexes behind the list searches. patient_search holds each patient's first_name,
// last_name, full_name (the two joined by a blank, null when either is), phone and email under
// the patient's id; sample_search each sample's sample_id and collected_by under the sample's
// row id. Triggers on patients and samples keep them in step with every write, whoever makes it.
//
// The index answers "does the column contain this text, letters folded" for three characters or
// more: a superset of what LIKE '%text%' finds (LIKE folds ASCII letters only), so a search asks
// the index for candidates and keeps its own LIKE on them, finding exactly the rows a scan finds.

// Creates the indexes and their triggers where missing and fills them anew from the tables.
void rebuild_search_index(Db& conn);

// Whether a text can be looked up in the index: three characters or more and none of LIKE's
// wildcards, which the index does not know. Any other text keeps the plain scan.
bool search_index_applies(const QString& text);

// The MATCH expression for rows whose `columns` contain `text` (folded), for a text that
// search_index_applies to.
QString search_index_match(const QStringList& columns, const QString& text);
