/*
 * Turns a double into its shortest round-trip text by taking the digits and exponent from
 * std::to_chars and placing the point itself. Exponents from -4 to 15 give plain notation, others
 * scientific.
 */
#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

QString float_repr(double value)
{
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buffer[64];
    // Without a precision argument to_chars gives the fewest digits that read back as the same
    // value.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);
    // scientific is "[-]d[.ddd]e[+-]XX": split into sign, digits and exponent.
    const size_t e = scientific.find('e');
    std::string mantissa = scientific.substr(0, e);
    const int exponent = std::stoi(scientific.substr(e + 1));
    // The sign is set aside and put back at the end, so negative zero gives "-0.0".
    const bool negative = !mantissa.empty() && mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    std::string digits;
    for (char c : mantissa) {
        if (c != '.') digits += c;
    }
    std::string text;
    // At least two exponent digits are written: 1.5e-7 has digits "15" and exponent -7 and gives
    // "1.5e-07".
    if (exponent < -4 || exponent >= 16) {
        text = digits.substr(0, 1);
        if (digits.size() > 1) text.append(".").append(digits, 1);
        char exp_text[16];
        std::snprintf(exp_text, sizeof exp_text, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        text += exp_text;
    } else if (exponent < 0) {
        // For 0.00012 the digits are "12" and the exponent -4: three zeros after the point, then
        // the digits.
        text.assign("0.").append(static_cast<size_t>(-exponent - 1), '0').append(digits);
    } else {
        // Digits before the point: 1500 has digits "15" and exponent 3, so two zeros fill up to
        // four and ".0" follows; 12.5 has "125" and exponent 1 and is split after two.
        const size_t int_len = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= int_len) {
            text = digits + std::string(int_len - digits.size(), '0') + ".0";
        } else {
            text = digits.substr(0, int_len) + "." + digits.substr(int_len);
        }
    }
    return QString::fromStdString((negative ? "-" : "") + text);
}
