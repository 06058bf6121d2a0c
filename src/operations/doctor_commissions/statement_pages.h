#pragma once

#include <QString>

class QPdfWriter;
struct CommissionStatement;
struct LabLetterhead;

// Paints the settlement statement on the writer's pages, one layout unit a point: letterhead,
// doctor block, a section per month with its sub-total, and the settlement summary, the tables
// ruled and broken between rows across pages. Texts from the database and the settings print as
// typed. `month` names the one month of a one-month statement and is empty for the whole history;
// `date_text` is the day's date as printed ("dd-MM-yyyy").
void paint_commission_statement(QPdfWriter& writer, const CommissionStatement& statement,
                                const LabLetterhead& letterhead, const QString& date_text, const QString& month);
