#pragma once

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>

// Packs bits as deflate does, first bit lowest; at most 16 bits a call. The bytes go straight
// into a buffer grown by doubling, as a page's worth of symbols passes through here.
class DeflateBitWriter {
public:
    void put(std::uint32_t bits, int count)
    {
        buffer_ |= std::uint64_t(bits) << filled_;
        filled_ += count;
        if (filled_ >= 32) {
            room_for(4);
            qToLittleEndian(std::uint32_t(buffer_), out_.data() + used_);
            used_ += 4;
            buffer_ >>= 32;
            filled_ -= 32;
        }
    }

    void to_byte_boundary()
    {
        filled_ = (filled_ + 7) & ~7;
        room_for(filled_ / 8);
        for (; filled_ > 0; filled_ -= 8, buffer_ >>= 8) out_[used_++] = char(buffer_ & 0xFF);
        buffer_ = 0;
    }

    // Whole bytes, on a byte boundary.
    void append(const std::uint8_t* bytes, qsizetype size)
    {
        room_for(size);
        std::memcpy(out_.data() + used_, bytes, size_t(size));
        used_ += size;
    }

    QByteArray take()
    {
        to_byte_boundary();
        out_.resize(used_);
        used_ = 0;
        return std::move(out_);
    }

private:
    void room_for(qsizetype bytes)
    {
        if (used_ + bytes > out_.size()) out_.resize(std::max<qsizetype>(2 * out_.size(), used_ + bytes + 4096));
    }

    std::uint64_t buffer_ = 0;
    int filled_ = 0;
    qsizetype used_ = 0;
    QByteArray out_;
};
