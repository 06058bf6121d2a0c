#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>

// Packs bits as deflate does, first bit lowest; at most 16 bits a call.
class DeflateBitWriter {
public:
    void put(std::uint32_t bits, int count)
    {
        buffer_ |= std::uint64_t(bits) << filled_;
        filled_ += count;
        if (filled_ >= 32) {
            char word[4];
            qToLittleEndian(std::uint32_t(buffer_), word);
            out_.append(word, 4);
            buffer_ >>= 32;
            filled_ -= 32;
        }
    }

    void to_byte_boundary()
    {
        filled_ = (filled_ + 7) & ~7;
        for (; filled_ > 0; filled_ -= 8, buffer_ >>= 8) out_.append(char(buffer_ & 0xFF));
        buffer_ = 0;
    }

    // Whole bytes, on a byte boundary.
    void append(const std::uint8_t* bytes, qsizetype size) { out_.append(reinterpret_cast<const char*>(bytes), size); }

    QByteArray take()
    {
        to_byte_boundary();
        return std::move(out_);
    }

private:
    std::uint64_t buffer_ = 0;
    int filled_ = 0;
    QByteArray out_;
};
