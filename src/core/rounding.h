#pragma once

// `value` rounded to `decimals` places as the stored figures expect: the exact binary value goes
// to the nearest multiple, an exact tie to the even digit (12.25 -> 12.2, 0.05 -> 0.1, since
// the double nearest 0.05 lies just above it).
double round_half_even(double value, int decimals);
