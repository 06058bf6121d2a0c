#pragma once

#include <QDate>
#include <QString>

class Db;

// The day a statement written now is dated: the local date of the statistics' "now".
QDate commission_statement_day();

// The statement's file name: the doctor's name reduced to letters, digits, blanks and
// underscores and trimmed, "_Report_", the day as "dd-MM-yyyy", "_" and the month for a
// one-month statement, ".pdf".
QString commission_pdf_file_name(const QString& doc_name, const QDate& today, const QString& month = {});

// Writes the doctor's settlement statement (whole history, or the month "yyyy-MM" when `month`
// is not empty) dated `today` to `path`. False, writing nothing, when there is no line to list;
// throws DataError when the file cannot be written, and the database's errors as they come.
bool write_commission_pdf(Db& conn, qint64 doc_id, const QString& month, const QDate& today, const QString& path);
