#pragma once

#include "render/results/result_row.h"

#include <QList>

class QPainter;
struct ResultTableStyle;

// A titration test as antigens by dilutions: an "Antigen" column 30 % wide, then one equal
// column per dilution in order of first occurrence (read from the parentheses of the parameter
// name, matched exactly), a header row and one row per antigen with "+" in bold high colour.
// When the test's configuration notes its significant titre ("≥ 1:80"), only reactions at or
// above it are marked, and the note is printed under the grid. Draws from `y` and returns the y
// below the last line.
double paint_titration_grid(QPainter& painter, const ResultTableStyle& style, double x0, double y, double w,
                            const QList<ResultRow>& rows);

// The grid's bands as paint_titration_grid lays them out from `y`: its header, one row per
// antigen and the note on significance.
double titration_header_below(const ResultTableStyle& style, double y);
double titration_row_below(const ResultTableStyle& style, double y);
double titration_note_below(const ResultTableStyle& style, double y);
// The antigens the grid of `rows` has (one row each), and whether it ends with the note.
qsizetype titration_antigen_count(const QList<ResultRow>& rows);
bool titration_has_note(const QList<ResultRow>& rows);
