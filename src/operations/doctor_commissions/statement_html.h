#pragma once

#include <QString>

struct CommissionStatement;
struct LabLetterhead;

// The settlement statement as one rich-text document: letterhead, doctor block, a section per
// month with its sub-total, and the settlement summary. Every text from the database or the
// settings is escaped, so a name prints as typed and never as markup. `month` names the one
// month of a one-month statement and is empty for the whole history; `date_text` is the day's
// date as printed ("dd-MM-yyyy").
QString commission_statement_html(const CommissionStatement& statement, const LabLetterhead& letterhead,
                                  const QString& date_text, const QString& month);
