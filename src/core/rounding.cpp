#include "core/rounding.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

double round_half_even(double value, int decimals)
{
    if (!std::isfinite(value)) return value;
    // glibc's printf rounds the exact binary value, ties to even, so the text is the correctly
    // rounded figure; reading it back gives the nearest double to it.
    char text[512];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::strtod(text, nullptr);
}
