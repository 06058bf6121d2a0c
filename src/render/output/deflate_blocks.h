#pragma once

#include "render/output/deflate_bit_writer.h"

#include <QByteArray>

#include <cstdint>

// One symbol of a deflate block: a literal byte, or a match of 3 to 258 bytes 1 to 32768
// bytes back.
class DeflateSymbol {
public:
    static DeflateSymbol literal(std::uint8_t byte) { return DeflateSymbol(byte); }
    static DeflateSymbol match(int length, int distance)
    {
        return DeflateSymbol(std::uint32_t(length) << 16 | std::uint32_t(distance - 1));
    }

    bool is_literal() const { return (bits_ >> 16) == 0; }
    std::uint8_t byte() const { return std::uint8_t(bits_); }
    int length() const { return int(bits_ >> 16); }
    int distance() const { return int(bits_ & 0xFFFF) + 1; }

private:
    explicit DeflateSymbol(std::uint32_t bits) : bits_(bits) {}
    std::uint32_t bits_;
};

// Writes a raw deflate stream block by block. Each block gets codes made for its own symbols,
// or is stored when that is smaller; none is final, and the stream ends on a byte boundary, so
// that another stream's blocks may follow it.
class DeflateBlockWriter {
public:
    // A block of `count` symbols, which stand for the `raw_size` bytes at `raw`.
    void write_block(const DeflateSymbol* symbols, qsizetype count, const std::uint8_t* raw, qsizetype raw_size);
    QByteArray finish();

private:
    void write_stored(const std::uint8_t* raw, qsizetype raw_size);

    DeflateBitWriter out_;
};
