#pragma once

#include <array>
#include <cstdint>

// The fixed tables of the deflate format.
namespace deflate_format {

inline constexpr int kMaxCodeBits = 15;
inline constexpr int kMaxCodeLengthBits = 7;
inline constexpr int kLitLenSymbols = 288;
inline constexpr int kDistanceSymbols = 32;
inline constexpr int kCodeLengthSymbols = 19;
inline constexpr int kEndOfBlock = 256;
inline constexpr int kFirstLengthSymbol = 257;
inline constexpr int kMinMatch = 3;
inline constexpr int kMaxMatch = 258;
inline constexpr int kWindow = 32768;

inline constexpr std::array<std::uint16_t, 29> kLengthBase = {
    3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
inline constexpr std::array<std::uint8_t, 29> kLengthExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
inline constexpr std::array<std::uint16_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
inline constexpr std::array<std::uint8_t, 19> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                  11, 4,  12, 3, 13, 2, 14, 1, 15};

constexpr int distance_extra_bits(int symbol) { return symbol < 4 ? 0 : symbol / 2 - 1; }

// The canonical codes of a code given its lengths (0 for symbols without a code), each with
// its bits in the order the format sends them, first bit lowest.
inline void canonical_codes(const std::uint8_t* lengths, int count, std::uint16_t* codes)
{
    std::array<int, kMaxCodeBits + 1> per_length{};
    for (int symbol = 0; symbol < count; ++symbol) ++per_length[lengths[symbol]];
    per_length[0] = 0;
    std::array<std::uint32_t, kMaxCodeBits + 2> next_code{};
    for (int length = 1; length <= kMaxCodeBits; ++length) {
        next_code[length + 1] = (next_code[length] + per_length[length]) << 1;
    }
    for (int symbol = 0; symbol < count; ++symbol) {
        const int length = lengths[symbol];
        codes[symbol] = 0;
        if (length == 0) continue;
        const std::uint32_t code = next_code[length]++;
        std::uint32_t reversed = 0;
        for (int bit = 0; bit < length; ++bit) reversed |= ((code >> bit) & 1u) << (length - 1 - bit);
        codes[symbol] = static_cast<std::uint16_t>(reversed);
    }
}

}  // namespace deflate_format
