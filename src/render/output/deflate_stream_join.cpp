#include "render/output/deflate_stream_join.h"

#include "render/output/deflate_format.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

using namespace deflate_format;

std::runtime_error broken(const char* what)
{
    return std::runtime_error(std::string("not a complete deflate stream: ") + what);
}

// Reads bits least significant first, as deflate packs them.
class BitCursor {
public:
    explicit BitCursor(const QByteArray& data)
        : data_(reinterpret_cast<const uchar*>(data.constData())), size_(data.size())
    {}

    std::uint32_t peek(int count) const
    {
        const qsizetype byte = position_ >> 3;
        std::uint64_t word = 0;
        if (byte + 8 <= size_) {
            word = qFromLittleEndian<std::uint64_t>(data_ + byte);
        } else {
            for (qsizetype i = byte; i < size_; ++i) word |= std::uint64_t(data_[i]) << (8 * (i - byte));
        }
        return static_cast<std::uint32_t>(word >> (position_ & 7)) & ((1u << count) - 1);
    }

    std::uint32_t take(int count)
    {
        const std::uint32_t value = peek(count);
        skip(count);
        return value;
    }

    void skip(qsizetype count)
    {
        position_ += count;
        if (position_ > 8 * size_) throw broken("it ends inside a block");
    }

    void to_byte_boundary() { position_ = (position_ + 7) & ~qsizetype(7); }
    qsizetype position() const { return position_; }

private:
    const uchar* data_;
    qsizetype size_;
    qsizetype position_ = 0;
};

// A canonical Huffman code looked up in one table indexed by the next bits.
class HuffmanCode {
public:
    void build(const quint8* lengths, int count)
    {
        std::array<int, kMaxCodeBits + 1> per_length{};
        for (int symbol = 0; symbol < count; ++symbol) ++per_length[lengths[symbol]];
        per_length[0] = 0;
        int unused = 1;
        for (int length = 1; length <= kMaxCodeBits; ++length) {
            unused = 2 * unused - per_length[length];
            if (unused < 0) throw broken("a code has more symbols than its lengths allow");
        }
        bits_ = *std::max_element(lengths, lengths + count);
        std::array<std::uint16_t, kLitLenSymbols> codes{};
        canonical_codes(lengths, count, codes.data());
        entries_.assign(std::size_t(1) << bits_, 0);
        for (int symbol = 0; symbol < count; ++symbol) {
            const int length = lengths[symbol];
            if (length == 0) continue;
            for (std::size_t index = codes[symbol]; index < entries_.size(); index += std::size_t(1) << length) {
                entries_[index] = static_cast<std::uint16_t>((symbol << 4) | length);
            }
        }
    }

    int decode(BitCursor& bits) const
    {
        const std::uint16_t entry = bits_ ? entries_[bits.peek(bits_)] : 0;
        if ((entry & 15) == 0) throw broken("a code that is not in its table");
        bits.skip(entry & 15);
        return entry >> 4;
    }

private:
    int bits_ = 0;
    std::vector<std::uint16_t> entries_;  // symbol << 4 | code length; 0 where no code starts
};

const HuffmanCode& fixed_lit_len_code()
{
    static const HuffmanCode code = [] {
        std::array<quint8, kLitLenSymbols> lengths{};
        std::fill(lengths.begin(), lengths.begin() + 144, 8);
        std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
        std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
        std::fill(lengths.begin() + 280, lengths.end(), 8);
        HuffmanCode built;
        built.build(lengths.data(), kLitLenSymbols);
        return built;
    }();
    return code;
}

const HuffmanCode& fixed_distance_code()
{
    static const HuffmanCode code = [] {
        std::array<quint8, kDistanceSymbols> lengths;
        lengths.fill(5);
        HuffmanCode built;
        built.build(lengths.data(), kDistanceSymbols);
        return built;
    }();
    return code;
}

void read_dynamic_codes(BitCursor& bits, HuffmanCode& lit_len, HuffmanCode& distance)
{
    const int lit_len_count = int(bits.take(5)) + kFirstLengthSymbol;
    const int distance_count = int(bits.take(5)) + 1;
    const int code_length_count = int(bits.take(4)) + 4;
    std::array<quint8, kCodeLengthSymbols> code_length_lengths{};
    for (int i = 0; i < code_length_count; ++i) code_length_lengths[kCodeLengthOrder[i]] = quint8(bits.take(3));
    HuffmanCode code_lengths;
    code_lengths.build(code_length_lengths.data(), kCodeLengthSymbols);

    std::array<quint8, kLitLenSymbols + kDistanceSymbols> lengths{};
    const int total = lit_len_count + distance_count;
    for (int filled = 0; filled < total;) {
        const int symbol = code_lengths.decode(bits);
        if (symbol < 16) {
            lengths[filled++] = quint8(symbol);
            continue;
        }
        quint8 repeated = 0;
        int times = 0;
        if (symbol == 16) {
            if (filled == 0) throw broken("a repeat with nothing before it");
            repeated = lengths[filled - 1];
            times = 3 + int(bits.take(2));
        } else {
            times = symbol == 17 ? 3 + int(bits.take(3)) : 11 + int(bits.take(7));
        }
        if (filled + times > total) throw broken("code lengths run past their count");
        std::fill_n(lengths.begin() + filled, times, repeated);
        filled += times;
    }
    if (lengths[kEndOfBlock] == 0) throw broken("a block without an end code");
    lit_len.build(lengths.data(), lit_len_count);
    distance.build(lengths.data() + lit_len_count, distance_count);
}

void skip_symbols(BitCursor& bits, const HuffmanCode& lit_len, const HuffmanCode& distance)
{
    for (;;) {
        const int symbol = lit_len.decode(bits);
        if (symbol < kEndOfBlock) continue;
        if (symbol == kEndOfBlock) return;
        if (symbol > 285) throw broken("a length code out of range");
        bits.skip(kLengthExtraBits[symbol - kFirstLengthSymbol]);
        const int distance_symbol = distance.decode(bits);
        if (distance_symbol > 29) throw broken("a distance code out of range");
        bits.skip(distance_extra_bits(distance_symbol));
    }
}

struct FinalBlock {
    qsizetype header_bit = 0;
    qsizetype end_bit = 0;
};

// Walks the blocks' codes, without producing their data, to the end of the final block.
FinalBlock find_final_block(const QByteArray& raw_deflate)
{
    BitCursor bits(raw_deflate);
    HuffmanCode lit_len;
    HuffmanCode distance;
    for (;;) {
        const qsizetype header = bits.position();
        const bool final = bits.take(1) != 0;
        switch (bits.take(2)) {
        case 0: {
            bits.to_byte_boundary();
            const std::uint32_t length = bits.take(16);
            if ((bits.take(16) ^ length) != 0xFFFF) throw broken("a stored block's length check fails");
            bits.skip(8 * qsizetype(length));
            break;
        }
        case 1: skip_symbols(bits, fixed_lit_len_code(), fixed_distance_code()); break;
        case 2:
            read_dynamic_codes(bits, lit_len, distance);
            skip_symbols(bits, lit_len, distance);
            break;
        default: throw broken("a block of the reserved type");
        }
        if (final) return {header, bits.position()};
    }
}

}  // namespace

void make_deflate_stream_continue(QByteArray& raw_deflate)
{
    const FinalBlock last = find_final_block(raw_deflate);
    raw_deflate[last.header_bit >> 3] = char(uchar(raw_deflate[last.header_bit >> 3]) & ~(1u << (last.header_bit & 7)));
    raw_deflate.truncate((last.end_bit + 7) / 8);
    if (last.end_bit & 7) {
        const qsizetype tail = raw_deflate.size() - 1;
        raw_deflate[tail] = char(uchar(raw_deflate[tail]) & ((1u << (last.end_bit & 7)) - 1));
    }
    // An empty stored block: three zero bits of header, zeros to the byte boundary, then its
    // length 0 and the length's complement.
    const qsizetype length_at = (last.end_bit + 3 + 7) / 8;
    raw_deflate.append(QByteArray(length_at - raw_deflate.size(), '\0'));
    raw_deflate.append(QByteArray("\x00\x00\xff\xff", 4));
}

std::uint32_t combine_adler32(std::uint32_t first, std::uint32_t second, qsizetype second_size)
{
    constexpr std::uint64_t kBase = 65521;
    const std::uint64_t remainder = std::uint64_t(second_size) % kBase;
    std::uint64_t sum1 = first & 0xFFFF;
    std::uint64_t sum2 = (remainder * sum1) % kBase;
    sum1 += (second & 0xFFFF) + kBase - 1;
    sum2 += ((first >> 16) & 0xFFFF) + ((second >> 16) & 0xFFFF) + kBase - remainder;
    sum1 %= kBase;
    sum2 %= kBase;
    return static_cast<std::uint32_t>(sum1 | (sum2 << 16));
}

QByteArray join_into_zlib_stream(const QList<DeflatedPart>& parts)
{
    // 0x785E: deflate with a 32 KiB window, compressed at a fast level.
    QByteArray stream("\x78\x5e", 2);
    std::uint32_t adler = 1;
    for (const DeflatedPart& part : parts) {
        stream.append(part.raw_deflate);
        adler = combine_adler32(adler, part.adler32, part.size);
    }
    // The final block: fixed codes holding only the end-of-block code.
    stream.append(QByteArray("\x03\x00", 2));
    char checksum[4];
    qToBigEndian(adler, checksum);
    return stream.append(checksum, 4);
}
