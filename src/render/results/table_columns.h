#pragma once

#include "render/results/result_row.h"

#include <QList>
#include <QString>
#include <QStringList>

struct ResultTableStyle;

// The report design type of a table: the first row's `report_type`, "reference_range" when
// there are no rows or the first has none.
QString table_report_type(const QList<ResultRow>& rows);

// The columns of one call's table, headers and widths left to right (summing to the width).
struct TableColumns {
    QStringList headers;
    QList<double> widths;
    bool show_expected = false;  // positive/negative tables only
    bool show_method = false;
};

// Positive/negative tables have "Investigation" and "Result", then "Expected Normal" and
// "Method" where the test's configuration allows them and a row of this call holds a value for
// them; every other type has the four shares of the style, the Ref. Range and Units columns
// widened by content where their texts would wrap and the others have room to spare, and no
// column narrower than its header (or the shares keep_column_shares gave the rows).
TableColumns table_columns(const QString& report_type, const QList<ResultRow>& rows, const ResultTableStyle& style,
                           double width);

// Fixes the four columns a table's rows print in to those of the whole table, so that every
// chunk of a table split over pages prints, and is measured, in the same columns.
void keep_column_shares(QList<ResultRow>& rows, const ResultTableStyle& style, double width);
