#include "render/output/deflate_blocks.h"

#include "render/output/deflate_format.h"

#include <algorithm>
#include <array>
#include <queue>
#include <vector>

namespace {

using namespace deflate_format;

constexpr qsizetype kMostStoredBytes = 65535;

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
        if (nodes.empty()) return;
        if (nodes.size() == 1) {
            lengths[nodes.front().right] = 1;
            lengths[nodes.front().right == 0 ? 1 : 0] = 1;
            return;
        }
        using Entry = std::pair<std::uint64_t, int>;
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

    void put(DeflateBitWriter& out, int symbol) const { out.put(codes[symbol], lengths[symbol]); }

    // Symbols sent in the block header: up to the last with a code, but at least `least`.
    int sent(int count, int least) const
    {
        while (count > least && lengths[count - 1] == 0) --count;
        return count;
    }
};

struct LengthCode {
    std::uint16_t symbol;
    std::uint8_t extra_bits;
    std::uint8_t extra;
};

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

// The distance symbol of a distance, from a table of the first 256 distances and one of the
// rest by 128s, as every symbol past the 16th spans a multiple of 128.
int distance_symbol(int distance)
{
    static const auto table = [] {
        std::array<std::uint8_t, 512> built{};
        const auto slow = [](int d) {
            int symbol = int(kDistanceBase.size()) - 1;
            while (kDistanceBase[symbol] > d) --symbol;
            return std::uint8_t(symbol);
        };
        for (int d = 1; d <= 256; ++d) built[d - 1] = slow(d);
        for (int high = 2; high < 256; ++high) built[256 + high] = slow(high * 128 + 1);
        return built;
    }();
    return distance <= 256 ? table[distance - 1] : table[256 + ((distance - 1) >> 7)];
}

// The code lengths of both codes, in the run-length form the block header sends them.
struct HeaderItem {
    std::uint8_t symbol;
    std::uint8_t extra;
};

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

int header_item_extra_bits(int symbol) { return symbol == 16 ? 2 : symbol == 17 ? 3 : symbol == 18 ? 7 : 0; }

// The header of a block with dynamic codes: its codes' lengths, themselves coded.
class BlockHeader {
public:
    BlockHeader(const Code& lit_len, const Code& distance)
        : lit_len_count_(lit_len.sent(kLitLenSymbols, kFirstLengthSymbol)),
          distance_count_(distance.sent(kDistanceSymbols, 1))
    {
        std::vector<std::uint8_t> lengths(lit_len.lengths.begin(), lit_len.lengths.begin() + lit_len_count_);
        lengths.insert(lengths.end(), distance.lengths.begin(), distance.lengths.begin() + distance_count_);
        items_ = run_length_items(lengths);
        std::array<std::uint32_t, kCodeLengthSymbols> frequencies{};
        for (const HeaderItem& item : items_) ++frequencies[item.symbol];
        code_length_code_.build(frequencies.data(), kCodeLengthSymbols, kMaxCodeLengthBits);
        code_lengths_sent_ = kCodeLengthSymbols;
        while (code_lengths_sent_ > 4 && code_length_code_.lengths[kCodeLengthOrder[code_lengths_sent_ - 1]] == 0) {
            --code_lengths_sent_;
        }
    }

    qsizetype bits() const
    {
        qsizetype bits = 5 + 5 + 4 + 3 * code_lengths_sent_;
        for (const HeaderItem& item : items_) {
            bits += code_length_code_.lengths[item.symbol] + header_item_extra_bits(item.symbol);
        }
        return bits;
    }

    void put(DeflateBitWriter& out) const
    {
        out.put(lit_len_count_ - kFirstLengthSymbol, 5);
        out.put(distance_count_ - 1, 5);
        out.put(code_lengths_sent_ - 4, 4);
        for (int i = 0; i < code_lengths_sent_; ++i) out.put(code_length_code_.lengths[kCodeLengthOrder[i]], 3);
        for (const HeaderItem& item : items_) {
            code_length_code_.put(out, item.symbol);
            if (const int extra = header_item_extra_bits(item.symbol)) out.put(item.extra, extra);
        }
    }

private:
    int lit_len_count_;
    int distance_count_;
    std::vector<HeaderItem> items_;
    Code code_length_code_;
    int code_lengths_sent_;
};

}  // namespace

void DeflateBlockWriter::write_block(const DeflateSymbol* symbols, qsizetype count, const std::uint8_t* raw,
                                     qsizetype raw_size)
{
    if (count == 0) return;
    const auto& lengths = length_codes();
    std::array<std::uint32_t, kLitLenSymbols> lit_len_frequencies{};
    std::array<std::uint32_t, kDistanceSymbols> distance_frequencies{};
    lit_len_frequencies[kEndOfBlock] = 1;
    for (qsizetype i = 0; i < count; ++i) {
        const DeflateSymbol symbol = symbols[i];
        if (symbol.is_literal()) {
            ++lit_len_frequencies[symbol.byte()];
        } else {
            ++lit_len_frequencies[lengths[symbol.length()].symbol];
            ++distance_frequencies[distance_symbol(symbol.distance())];
        }
    }
    Code lit_len;
    lit_len.build(lit_len_frequencies.data(), kLitLenSymbols, kMaxCodeBits);
    Code distance;
    distance.build(distance_frequencies.data(), kDistanceSymbols, kMaxCodeBits);
    const BlockHeader header(lit_len, distance);

    qsizetype coded_bits = 3 + header.bits();
    for (int symbol = 0; symbol < kLitLenSymbols; ++symbol) {
        const int extra = symbol >= kFirstLengthSymbol && symbol - kFirstLengthSymbol < int(kLengthExtraBits.size())
                              ? kLengthExtraBits[symbol - kFirstLengthSymbol]
                              : 0;
        coded_bits += qsizetype(lit_len_frequencies[symbol]) * (lit_len.lengths[symbol] + extra);
    }
    for (int symbol = 0; symbol < kDistanceSymbols; ++symbol) {
        coded_bits +=
            qsizetype(distance_frequencies[symbol]) * (distance.lengths[symbol] + distance_extra_bits(symbol));
    }
    const qsizetype stored_bits = 8 * (raw_size + 5 * ((raw_size + kMostStoredBytes - 1) / kMostStoredBytes)) + 7;
    if (stored_bits < coded_bits) {
        write_stored(raw, raw_size);
        return;
    }

    out_.put(0, 1);  // not the final block
    out_.put(2, 2);  // dynamic codes
    header.put(out_);
    for (qsizetype i = 0; i < count; ++i) {
        const DeflateSymbol symbol = symbols[i];
        if (symbol.is_literal()) {
            lit_len.put(out_, symbol.byte());
            continue;
        }
        const LengthCode& length = lengths[symbol.length()];
        lit_len.put(out_, length.symbol);
        out_.put(length.extra, length.extra_bits);
        const int distance_code = distance_symbol(symbol.distance());
        distance.put(out_, distance_code);
        out_.put(std::uint32_t(symbol.distance() - kDistanceBase[distance_code]), distance_extra_bits(distance_code));
    }
    lit_len.put(out_, kEndOfBlock);
}

void DeflateBlockWriter::write_stored(const std::uint8_t* raw, qsizetype raw_size)
{
    for (qsizetype from = 0; from < raw_size; from += kMostStoredBytes) {
        const auto size = std::uint32_t(std::min(kMostStoredBytes, raw_size - from));
        out_.put(0, 3);  // not final, stored
        out_.to_byte_boundary();
        out_.put(size, 16);
        out_.put(~size & 0xFFFF, 16);
        out_.to_byte_boundary();
        out_.append(raw + from, size);
    }
}

QByteArray DeflateBlockWriter::finish()
{
    // An empty stored block brings the stream to a byte boundary.
    out_.put(0, 3);
    out_.to_byte_boundary();
    out_.put(0x0000, 16);
    out_.put(0xFFFF, 16);
    return out_.take();
}
