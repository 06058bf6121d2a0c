/*
 * Encodes frames of palette indices as one endlessly looping GIF held in memory. encode_gif writes
 * the header, the shared palette and the loop block, then for each frame its control block, its
 * position and size, and its compressed pixels. The pixels pass through lzw_compress, whose codes
 * CodeWriter packs into bytes, and put_sub_blocks cuts the result into pieces. Each frame is
 * declared at full size, so it must bring width times height indices, all within the palette
 * table.
 */
#include "gif_writer.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Low byte first, as GIF stores its numbers: 974 becomes CE 03. Only 0 to 65535 fits.
void put_u16(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Packs variable-width codes least significant bit first, as GIF's LZW stream wants them.
class CodeWriter {
public:
    void write(int code, int width)
    {
        // At most 7 bits are left over from earlier calls and a code has at most 12, so 32 bits
        // are enough.
        buffer_ |= std::uint32_t(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            bytes_.append(char(buffer_ & 0xFF));
            buffer_ >>= 8;
            bits_ -= 8;
        }
    }
    QByteArray finish()
    {
        // The last byte is filled up with zero bits.
        if (bits_ > 0) bytes_.append(char(buffer_ & 0xFF));
        return bytes_;
    }

private:
    QByteArray bytes_;
    std::uint32_t buffer_ = 0;
    int bits_ = 0;
};

QByteArray lzw_compress(const std::vector<std::uint8_t>& indices, int min_code_size)
{
    // With a minimum size of 2, clear is 4, end is 5, the first new code is 6 and codes start 3
    // bits wide.
    const int clear = 1 << min_code_size;
    const int end = clear + 1;
    constexpr int kMaxCode = 4095;
    // Maps a known string's code and the next index to the code of the longer string, so whole
    // strings are never stored.
    std::map<std::pair<int, int>, int> table;
    int next = end + 1;
    int width = min_code_size + 1;
    CodeWriter writer;
    writer.write(clear, width);
    int prefix = -1;
    // The decoder adds an entry for every code but the first after a clear, one step behind the
    // encoder; the final code's entry can therefore still widen the end code.
    bool first_after_clear = true;
    for (std::uint8_t index : indices) {
        if (prefix < 0) {
            prefix = index;
            continue;
        }
        const auto found = table.find({prefix, index});
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        writer.write(prefix, width);
        first_after_clear = false;
        if (next <= kMaxCode) {
            table[{prefix, index}] = next++;
            // With width 3, assigning code 8 raises next to 9, and the width becomes 4 before code
            // 8 can be written.
            if (next > (1 << width) && width < 12) ++width;
        } else {
            // The table is full at 4095. The clear code still goes out at the old width; only then
            // do both sides start again.
            writer.write(clear, width);
            table.clear();
            next = end + 1;
            width = min_code_size + 1;
            first_after_clear = true;
        }
        prefix = index;
    }
    // Empty input skips this and yields just the clear and end codes.
    if (prefix >= 0) {
        writer.write(prefix, width);
        if (!first_after_clear && next == (1 << width) && width < 12) ++width;
    }
    writer.write(end, width);
    return writer.finish();
}

void put_sub_blocks(QByteArray& out, const QByteArray& data)
{
    // Each piece starts with its length and a zero ends the list: 600 bytes become 255, 255 and
    // 90.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append('\0');
}

}  // namespace

QByteArray encode_gif(int width, int height, const QList<QColor>& palette, const QList<GifFrame>& frames,
                      int transparent_index)
{
    // Finds the smallest power of two that holds the palette: 5 colours need 3 bits, so 8 entries.
    // The size field below has three bits, so 256 colours is the limit.
    int table_bits = 1;
    while ((1 << table_bits) < palette.size()) ++table_bits;
    QByteArray out("GIF89a");
    put_u16(out, width);
    put_u16(out, height);
    out.append(char(0x80 | ((table_bits - 1) << 4) | (table_bits - 1)));
    out.append('\0');  // background colour index
    out.append('\0');  // square pixels
    for (int i = 0; i < (1 << table_bits); ++i) {
        // Entries past the end of the palette are filled with black, since the table must have its
        // full declared length.
        const QColor colour = palette.value(i, Qt::black);
        out.append(char(colour.red()));
        out.append(char(colour.green()));
        out.append(char(colour.blue()));
    }
    // Loop for ever.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
    put_u16(out, 0);
    out.append('\0');
    // GIF allows no LZW code size below 2, even for a palette of two colours.
    const int min_code_size = std::max(2, table_bits);
    for (const GifFrame& frame : frames) {
        // Each frame replaces the previous one entirely (disposal: restore to background).
        out.append("\x21\xF9\x04", 3);
        // Gives 9 with a transparent colour and 8 without; a negative index means there is none.
        out.append(char((2 << 2) | (transparent_index >= 0 ? 1 : 0)));
        put_u16(out, frame.delay_centiseconds);
        out.append(char(transparent_index >= 0 ? transparent_index : 0));
        out.append('\0');
        out.append(',');
        put_u16(out, 0);
        put_u16(out, 0);
        put_u16(out, width);
        put_u16(out, height);
        out.append('\0');
        out.append(char(min_code_size));
        put_sub_blocks(out, lzw_compress(frame.indices, min_code_size));
    }
    out.append(';');
    return out;
}
