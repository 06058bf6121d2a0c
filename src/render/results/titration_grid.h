#pragma once

#include "data/record.h"

class QPainter;
struct ResultTableStyle;

// A titration test as antigens by dilutions: an "Antigen" column 30 % wide, then one equal
// column per dilution in order of first occurrence (read from the parentheses of the parameter
// name, matched exactly), a header row and one row per antigen with "+" in bold high colour.
// When the test's configuration notes its significant titre ("≥ 1:80"), only reactions at or
// above it are marked, and the note is printed under the grid. Draws from `y` and returns the y
// below the last line.
double paint_titration_grid(QPainter& painter, const ResultTableStyle& style, double x0, double y, double w,
                            const Records& rows);
