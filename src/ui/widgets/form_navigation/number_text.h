#pragma once

#include <QString>

#include <optional>

// Whole numbers and decimals typed into forms, read as the stored forms have always read them:
// blanks around the text, one sign, the decimal digits of any script and single underscores
// between digits are accepted. Nothing when the text is not a number.

// Values beyond the 64-bit range come back as its nearest end.
std::optional<qlonglong> parse_int_text(const QString& text);

// Also accepts a decimal point, an exponent and "inf", "infinity" and "nan" in any letter case;
// a value too large for a double reads as infinity.
std::optional<double> parse_float_text(const QString& text);
