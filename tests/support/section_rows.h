#pragma once

#include "data/record.h"

#include <QStringList>

// Parameter maps of a section editor as one line each, "name|low|high|unit|group|order", so a
// test table can state a whole list at once.
QStringList parameter_lines(const Records& parameters);

// A parameter map from such a line's first five fields (an order, when given, is ignored).
Record parameter_from_line(const QString& line);
