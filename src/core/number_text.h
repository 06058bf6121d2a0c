#pragma once

#include <QString>

// The shortest text of a double that reads back as the same double, in the stored documents'
// notation: always with a point or an exponent ("5.0", "0.0001", "1e-05", "1e+16"), and
// "NaN", "Infinity", "-Infinity" for the values JSON has no number for.
QString float_repr(double value);
