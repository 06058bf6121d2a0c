/*
 * Turns rows that repeat the row above them into one deflate block with its own Huffman codes,
 * then an empty stored block. The bytes are first split into literals and matches at just two
 * distances, one pixel and one row. Those symbols are counted, code lengths are built from the
 * counts and sent in the header, and the same symbols are walked again to write their codes.
 * Matches reach back before `rows`, so the row above must already be in the stream ahead of this
 * block.
 */
#include "render/output/repeated_rows_deflate.h"

#include "render/output/deflate_format.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <queue>
#include <stdexcept>
#include <vector>

namespace {

using namespace deflate_format;

// Runs in one colour shorter than this go one row back: a short match costs about as much as
// a long one.
constexpr qsizetype kShortestRunAlong = 16;

// Packs values low bit first, as deflate does. Fewer than 8 bits wait between calls, so the 64-bit
// buffer has room for any 32-bit value. `bits` must have nothing set above `count`, or it would
// spill into the next value. take() hands over whole bytes only, so bits still waiting need
// to_byte_boundary() first.
class BitWriter {
public:
    explicit BitWriter(qsizetype expected_bytes) { out_.reserve(expected_bytes); }

    void put(std::uint32_t bits, int count)
    {
        buffer_ |= std::uint64_t(bits) << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.append(char(buffer_ & 0xFF));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }

    void to_byte_boundary()
    {
        if (filled_) put(0, 8 - filled_);
    }

    QByteArray take() { return std::move(out_); }

private:
    std::uint64_t buffer_ = 0;
    int filled_ = 0;
    QByteArray out_;
};

// Huffman code lengths for the frequencies, none longer than `limit`; frequencies are evened
// out until the code fits. A lone symbol gets a partner, so that every code is complete.
void code_lengths(const std::uint32_t* frequencies, int count, int limit, std::uint8_t* lengths)
{
    std::fill_n(lengths, count, 0);
    std::vector<std::uint64_t> weights(frequencies, frequencies + count);
    struct Node {
        std::uint64_t weight;
        int left;
        int right;  // the symbol for a leaf, whose left is -1
    };
    for (;;) {
        std::vector<Node> nodes;
        for (int symbol = 0; symbol < count; ++symbol) {
            if (weights[symbol]) nodes.push_back({weights[symbol], -1, symbol});
        }
        // With nothing counted all lengths stay 0, as for the distances of a block without
        // matches.
        if (nodes.empty()) return;
        if (nodes.size() == 1) {
            lengths[nodes.front().right] = 1;
            lengths[nodes.front().right == 0 ? 1 : 0] = 1;
            return;
        }
        using Entry = std::pair<std::uint64_t, int>;
        // Equal weights are ordered by node index, so the same frequencies give the same lengths
        // on every run.
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
        for (int i = 0; i < int(nodes.size()); ++i) queue.push({nodes[i].weight, i});
        while (queue.size() > 1) {
            const Entry first = queue.top();
            queue.pop();
            const Entry second = queue.top();
            queue.pop();
            nodes.push_back({first.first + second.first, first.second, second.second});
            queue.push({nodes.back().weight, int(nodes.size()) - 1});
        }
        int deepest = 0;
        std::vector<std::pair<int, int>> stack = {{queue.top().second, 0}};
        while (!stack.empty()) {
            const auto [index, depth] = stack.back();
            stack.pop_back();
            const Node& node = nodes[index];
            if (node.left < 0) {
                lengths[node.right] = std::uint8_t(std::min(depth, 255));
                deepest = std::max(deepest, depth);
            } else {
                stack.push_back({node.left, depth + 1});
                stack.push_back({node.right, depth + 1});
            }
        }
        if (deepest <= limit) return;
        // Rounding up keeps a used symbol above 0 while unused ones stay at 0. Halving draws the
        // weights together: 1000 and 1 become 500 and 1, and in the end all are 1 and the tree is
        // as flat as it can be.
        for (std::uint64_t& weight : weights) weight = (weight + 1) / 2;
    }
}

struct Code {
    std::array<std::uint8_t, kLitLenSymbols> lengths{};
    std::array<std::uint16_t, kLitLenSymbols> codes{};

    void build(const std::uint32_t* frequencies, int count, int limit)
    {
        code_lengths(frequencies, count, limit, lengths.data());
        canonical_codes(lengths.data(), count, codes.data());
    }

    // The bits go out low end first, while deflate sends a Huffman code from its top bit, so
    // `codes` must hold them already reversed.
    void put(BitWriter& out, int symbol) const { out.put(codes[symbol], lengths[symbol]); }
};

struct LengthCode {
    std::uint16_t symbol;
    std::uint8_t extra_bits;
    std::uint8_t extra;
};

// By match length, the symbol and extra bits that send it. Length 20 lies in the range 19 to 22,
// so its extra value is 1, in 2 bits. Each range ends just below the next base. Entries below the
// shortest match stay zero and must not be used.
const std::array<LengthCode, kMaxMatch + 1>& length_codes()
{
    static const auto table = [] {
        std::array<LengthCode, kMaxMatch + 1> built{};
        for (int index = 0; index < int(kLengthBase.size()); ++index) {
            const int last = index + 1 < int(kLengthBase.size()) ? kLengthBase[index + 1] - 1 : kMaxMatch;
            for (int length = kLengthBase[index]; length <= std::min(last, kMaxMatch); ++length) {
                built[length] = {std::uint16_t(kFirstLengthSymbol + index), kLengthExtraBits[index],
                                 std::uint8_t(length - kLengthBase[index])};
            }
        }
        return built;
    }();
    return table;
}

// Finds the last base not above the distance, which must be at least 1 for the loop to stop.
// Distance 100 gives symbol 13, whose base is 97, and leaves 3 for the extra bits.
int distance_symbol(qsizetype distance)
{
    int symbol = int(kDistanceBase.size()) - 1;
    while (kDistanceBase[symbol] > distance) --symbol;
    return symbol;
}

qsizetype common_length(const uchar* first, const uchar* second, qsizetype most)
{
    qsizetype length = 0;
    for (; length + 8 <= most; length += 8) {
        const auto a = qFromLittleEndian<std::uint64_t>(first + length);
        const auto b = qFromLittleEndian<std::uint64_t>(second + length);
        // Read as little-endian, the first differing byte holds the lowest set bit of the XOR: a
        // lowest set bit at 19 means 19 / 8 = 2 more equal bytes.
        if (a != b) return length + std::countr_zero(a ^ b) / 8;
    }
    while (length < most && first[length] == second[length]) ++length;
    return length;
}

// One symbol of the block: a literal byte, or a match one pixel or one row back.
struct Symbol {
    enum Kind : std::uint8_t { Literal, Along, Up };
    std::uint16_t value;  // the byte, or the match's length
    Kind kind;
};

// The code lengths of both codes, in the run-length form the block header sends them.
struct HeaderItem {
    // A code length from 0 to 15 as it is, or 16 to repeat the previous length, or 17 or 18 for a
    // run of zeros.
    std::uint8_t symbol;
    std::uint8_t extra;
};

// Symbol 16 repeats the length before it, so a run of a nonzero length sends that length once
// first: nine 8s become 8, a repeat of 6, then 8, 8. Zeros need no such start: 150 of them become
// runs of 138 and 12, both with symbol 18.
std::vector<HeaderItem> run_length_items(const std::vector<std::uint8_t>& lengths)
{
    std::vector<HeaderItem> items;
    for (std::size_t i = 0; i < lengths.size();) {
        const std::uint8_t value = lengths[i];
        std::size_t run = 1;
        while (i + run < lengths.size() && lengths[i + run] == value) ++run;
        i += run;
        if (value == 0) {
            while (run >= 11) {
                const std::size_t taken = std::min<std::size_t>(run, 138);
                items.push_back({18, std::uint8_t(taken - 11)});
                run -= taken;
            }
            if (run >= 3) {
                items.push_back({17, std::uint8_t(run - 3)});
                run = 0;
            }
        } else if (run >= 4) {
            items.push_back({value, 0});
            run -= 1;
            while (run >= 3) {
                const std::size_t taken = std::min<std::size_t>(run, 6);
                items.push_back({16, std::uint8_t(taken - 3)});
                run -= taken;
            }
        }
        for (; run > 0; --run) items.push_back({value, 0});
    }
    return items;
}

void put_header(BitWriter& out, const Code& lit_len, int lit_len_count, const Code& distance, int distance_count)
{
    std::vector<std::uint8_t> lengths(lit_len.lengths.begin(), lit_len.lengths.begin() + lit_len_count);
    // The two lists are coded as one, so a run may pass from the first into the second, which
    // deflate allows.
    lengths.insert(lengths.end(), distance.lengths.begin(), distance.lengths.begin() + distance_count);
    const std::vector<HeaderItem> items = run_length_items(lengths);
    std::array<std::uint32_t, kCodeLengthSymbols> frequencies{};
    for (const HeaderItem& item : items) ++frequencies[item.symbol];
    Code code_length_code;
    code_length_code.build(frequencies.data(), kCodeLengthSymbols, kMaxCodeLengthBits);
    int sent = kCodeLengthSymbols;
    while (sent > 4 && code_length_code.lengths[kCodeLengthOrder[sent - 1]] == 0) --sent;

    // The end-of-block symbol always has a code, so the count is at least 257 and this difference
    // never negative.
    out.put(lit_len_count - kFirstLengthSymbol, 5);
    out.put(distance_count - 1, 5);
    out.put(sent - 4, 4);
    for (int i = 0; i < sent; ++i) out.put(code_length_code.lengths[kCodeLengthOrder[i]], 3);
    for (const HeaderItem& item : items) {
        code_length_code.put(out, item.symbol);
        if (item.symbol == 16) out.put(item.extra, 2);
        if (item.symbol == 17) out.put(item.extra, 3);
        if (item.symbol == 18) out.put(item.extra, 7);
    }
}

// Up matches are taken without comparing bytes: the caller must make sure that every byte equals
// the one a row earlier. At the start the run check also reads `pixel_bytes` bytes before `rows`,
// which must be readable.
std::vector<Symbol> parse(const uchar* rows, qsizetype size, int pixel_bytes)
{
    std::vector<Symbol> symbols;
    symbols.reserve(std::size_t(size / kMaxMatch + 64));
    for (qsizetype at = 0; at < size;) {
        const qsizetype left = size - at;
        if (left < kMinMatch) {
            symbols.push_back({rows[at++], Symbol::Literal});
            continue;
        }
        // Never leave a tail too short for a match.
        qsizetype most = std::min<qsizetype>(kMaxMatch, left);
        // With 260 bytes left, a match of 258 would leave 2, so 257 are taken and 3 remain. An
        // along run may still stop 1 or 2 bytes short of the end; those go out as literals.
        if (left > kMaxMatch && left - kMaxMatch < kMinMatch) most = left - kMinMatch;
        const qsizetype run = common_length(rows + at, rows + at - pixel_bytes, most);
        // A run of 10 where 258 are possible loses to one match of 258 a row back, but a run that
        // fills `most` wins at any length.
        const bool along = run == most || run >= kShortestRunAlong;
        const qsizetype length = along ? run : most;
        symbols.push_back({std::uint16_t(length), along ? Symbol::Along : Symbol::Up});
        at += length;
    }
    return symbols;
}

}  // namespace

QByteArray deflate_repeated_rows(const uchar* rows, qsizetype size, qsizetype row_bytes, int pixel_bytes)
{
    // This also keeps both distances at 1 or more, as distance_symbol needs.
    if (row_bytes <= 0 || row_bytes > kWindow || pixel_bytes <= 0 || pixel_bytes > row_bytes) {
        throw std::invalid_argument("rows do not fit the deflate window");
    }
    const std::vector<Symbol> symbols = parse(rows, size, pixel_bytes);
    const int along_symbol = distance_symbol(pixel_bytes);
    const int up_symbol = distance_symbol(row_bytes);
    const auto& lengths = length_codes();

    std::array<std::uint32_t, kLitLenSymbols> lit_len_frequencies{};
    std::array<std::uint32_t, kDistanceSymbols> distance_frequencies{};
    // Each block sends this symbol once, so it needs a code even when there are no rows.
    lit_len_frequencies[kEndOfBlock] = 1;
    for (const Symbol& symbol : symbols) {
        if (symbol.kind == Symbol::Literal) {
            ++lit_len_frequencies[symbol.value];
            continue;
        }
        ++lit_len_frequencies[lengths[symbol.value].symbol];
        ++distance_frequencies[symbol.kind == Symbol::Along ? along_symbol : up_symbol];
    }
    Code lit_len;
    lit_len.build(lit_len_frequencies.data(), kLitLenSymbols, kMaxCodeBits);
    Code distance;
    distance.build(distance_frequencies.data(), kDistanceSymbols, kMaxCodeBits);
    int lit_len_count = kLitLenSymbols;
    while (lit_len.lengths[lit_len_count - 1] == 0) --lit_len_count;
    int distance_count = kDistanceSymbols;
    while (distance_count > 1 && distance.lengths[distance_count - 1] == 0) --distance_count;

    BitWriter out(qsizetype(symbols.size()) * 2 + 256);
    out.put(0, 1);  // not the final block
    out.put(2, 2);  // dynamic codes
    put_header(out, lit_len, lit_len_count, distance, distance_count);
    // Both distances are fixed for the whole block, so their extra bits are worked out once.
    const std::uint32_t along_extra = std::uint32_t(pixel_bytes - kDistanceBase[along_symbol]);
    const std::uint32_t up_extra = std::uint32_t(row_bytes - kDistanceBase[up_symbol]);
    for (const Symbol& symbol : symbols) {
        if (symbol.kind == Symbol::Literal) {
            lit_len.put(out, symbol.value);
            continue;
        }
        const LengthCode& length = lengths[symbol.value];
        lit_len.put(out, length.symbol);
        out.put(length.extra, length.extra_bits);
        const bool along = symbol.kind == Symbol::Along;
        const int distance_code = along ? along_symbol : up_symbol;
        distance.put(out, distance_code);
        out.put(along ? along_extra : up_extra, distance_extra_bits(distance_code));
    }
    lit_len.put(out, kEndOfBlock);
    // An empty stored block brings the stream to a byte boundary.
    out.put(0, 3);
    // A stored block's length starts on a byte boundary, so the padding comes between its 3 header
    // bits and the length 0 with its complement.
    out.to_byte_boundary();
    out.put(0x0000, 16);
    out.put(0xFFFF, 16);
    return out.take();
}
