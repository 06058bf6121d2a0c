#include "render/output/image_rows_deflater.h"

#include "render/output/deflate_format.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace {

using namespace deflate_format;

constexpr int kHashBits = 15;
constexpr std::int32_t kNowhere = -1;
// How many earlier places of the same four bytes are tried; more find little on a page.
constexpr int kPlacesTried = 4;
// A match found by its bytes must beat the one a pixel or a row back by this much, as those
// two distances are cheap to code.
constexpr qsizetype kFoundBeyondNear = 2;
// A match a pixel or a row back this long is not bettered by looking further.
constexpr qsizetype kSearchBelow = 32;
// Shorter matches are weighed against one starting a byte later; longer ones are taken.
constexpr qsizetype kWeighBelow = 32;
// The places inside shorter matches are remembered too: text is made of them.
constexpr qsizetype kRememberInsideBelow = 16;
// A row coded in this few symbols more than a run of full matches is mostly runs and repeats.
constexpr qsizetype kPlainRowSlack = 4;
// Fewer such rows in a row stay in the block of the rows around them.
constexpr qsizetype kShortestPlainRun = 8;
// A block's symbols are held until it is written.
constexpr qsizetype kMostBlockSymbols = 65536;
// A row coded in symbols of fewer bytes than this on average did not pay for its search
// (photographs, enlarged or not, and noise: literals and short matches); after this many such
// rows the next ones look only a pixel and a row back.
constexpr qsizetype kLeastPayingBytesPerSymbol = 4;
constexpr int kUnpaidRowsBeforeCheap = 3;
// Rows coded the cheap way before one is searched again, to find where the picture ends.
constexpr int kCheapRowsBetweenTries = 64;
// Before a row is coded the cheap way, this many places spread over it are looked up where
// their bytes were last seen; this many long matches among them say the search pays again.
// Rows coded the cheap way remember one literal place in `kCheapRememberEvery`, and a probe
// looks at as many places in a row, so that it meets one of them.
constexpr int kRowProbes = 8;
constexpr qsizetype kCheapRememberEvery = 8;
constexpr int kProbesThatPay = 2;
constexpr qsizetype kProbeMatch = 8;

std::uint32_t hash_of_four(const std::uint8_t* at)
{
    return (qFromUnaligned<std::uint32_t>(at) * 2654435761u) >> (32 - kHashBits);
}

qsizetype common_length(const std::uint8_t* first, const std::uint8_t* second, qsizetype most)
{
    qsizetype length = 0;
    for (; length + 8 <= most; length += 8) {
        const auto a = qFromLittleEndian<std::uint64_t>(first + length);
        const auto b = qFromLittleEndian<std::uint64_t>(second + length);
        if (a != b) return length + std::countr_zero(a ^ b) / 8;
    }
    while (length < most && first[length] == second[length]) ++length;
    return length;
}

// The longest a match may be at a place `left` bytes from the end: never leaving a tail too
// short for a match of its own.
qsizetype longest_allowed(qsizetype left)
{
    if (left > kMaxMatch && left - kMaxMatch < kMinMatch) return left - kMinMatch;
    return std::min<qsizetype>(kMaxMatch, left);
}

}  // namespace

ImageRowsDeflater::Found ImageRowsDeflater::longest_match(qsizetype at, qsizetype most) const
{
    Found best;
    const std::uint8_t* here = data_ + at;
    if (at >= pixel_bytes_) {
        best = {common_length(here, here - pixel_bytes_, most), pixel_bytes_};
    }
    if (best.length < most && row_bytes_ <= kWindow && at >= row_bytes_) {
        const qsizetype up = common_length(here, here - row_bytes_, most);
        if (up > best.length) best = {up, int(row_bytes_)};
    }
    // Glyphs repeat along a line at their own pitch, where the last match by bytes often was.
    const qsizetype last = last_distance_;
    if (best.length < most && last > 0 && last <= at && last != pixel_bytes_ && last != row_bytes_) {
        const qsizetype again = common_length(here, here - last, most);
        if (again >= 4 && again >= best.length + kFoundBeyondNear) best = {again, int(last)};
    }
    if (best.length < std::min<qsizetype>(most, kSearchBelow) && at + 4 <= size_) {
        std::int32_t place = latest_[hash_of_four(here)];
        for (int tried = 0; tried < kPlacesTried && place != kNowhere && at - place <= kWindow;
             ++tried, place = previous_[size_t(place) & (kWindow - 1)]) {
            const qsizetype distance = at - place;
            if (distance == pixel_bytes_ || distance == row_bytes_) continue;
            const qsizetype length = common_length(here, data_ + place, most);
            if (length >= 4 && length >= best.length + kFoundBeyondNear) {
                best = {length, int(distance)};
                if (length == most) break;
            }
        }
    }
    return best;
}

// The cheap path's match: a pixel or a row back, taken only when it is at least four bytes.
Q_ALWAYS_INLINE ImageRowsDeflater::Found ImageRowsDeflater::near_match(qsizetype at, qsizetype most) const
{
    const std::uint8_t* here = data_ + at;
    if (most < 4) return {};
    const auto four = qFromUnaligned<std::uint32_t>(here);
    if (at >= pixel_bytes_ && qFromUnaligned<std::uint32_t>(here - pixel_bytes_) == four) {
        return {common_length(here, here - pixel_bytes_, most), pixel_bytes_};
    }
    if (row_bytes_ <= kWindow && at >= row_bytes_ && qFromUnaligned<std::uint32_t>(here - row_bytes_) == four) {
        return {common_length(here, here - row_bytes_, most), int(row_bytes_)};
    }
    return {};
}

// Whether the row at `row` holds bytes seen before, found as the search would find them.
bool ImageRowsDeflater::row_seen_before(qsizetype row) const
{
    const qsizetype bytes = std::min(row_bytes_, size_ - row);
    int paying = 0;
    for (int probe = 0; probe < kRowProbes; ++probe) {
        const qsizetype first = row + bytes * probe / kRowProbes;
        for (qsizetype at = first; at < first + kCheapRememberEvery && at + kProbeMatch <= size_; ++at) {
            const std::int32_t place = latest_[hash_of_four(data_ + at)];
            if (place == kNowhere || place >= at || at - place > kWindow) continue;
            if (common_length(data_ + at, data_ + place, kProbeMatch) == kProbeMatch) {
                ++paying;
                break;
            }
        }
    }
    return paying >= kProbesThatPay;
}

void ImageRowsDeflater::choose_path(qsizetype row_symbols, qsizetype next_row)
{
    if (cheap_) {
        if (++cheap_rows_ < kCheapRowsBetweenTries && !row_seen_before(next_row)) return;
        cheap_ = false;
        unpaid_rows_ = kUnpaidRowsBeforeCheap - 1;
        return;
    }
    if (row_symbols * kLeastPayingBytesPerSymbol <= row_bytes_) {
        unpaid_rows_ = 0;
    } else if (++unpaid_rows_ >= kUnpaidRowsBeforeCheap) {
        cheap_ = true;
        cheap_rows_ = 0;
    }
}

// Literals from `at` up to `stop` or to where a near match may start, whichever is first.
qsizetype ImageRowsDeflater::cheap_literals(qsizetype at, qsizetype stop)
{
    const bool row_back = row_bytes_ <= kWindow;
    for (; at < stop; ++at) {
        const std::uint8_t* here = data_ + at;
        const auto four = qFromUnaligned<std::uint32_t>(here);
        if (at >= pixel_bytes_ && qFromUnaligned<std::uint32_t>(here - pixel_bytes_) == four) break;
        if (row_back && at >= row_bytes_ && qFromUnaligned<std::uint32_t>(here - row_bytes_) == four) break;
        if (at % kCheapRememberEvery == 0) remember(at);
        pending_.push_back(DeflateSymbol::literal(*here));
    }
    return at;
}

// Rows ended by `at`, each closed and its way chosen for the next.
void ImageRowsDeflater::close_rows(qsizetype& row_end, qsizetype& row_first_symbol, qsizetype& row_first_byte,
                                   qsizetype at)
{
    for (; at >= row_end && row_end <= size_; row_end += row_bytes_) {
        const qsizetype row_symbols = qsizetype(pending_.size()) - row_first_symbol;
        row_done(row_first_symbol, row_first_byte, at);
        choose_path(row_symbols, row_end);
        row_first_symbol = qsizetype(pending_.size());
        row_first_byte = at;
    }
}

void ImageRowsDeflater::remember(qsizetype at)
{
    if (at + 4 > size_) return;
    std::int32_t& latest = latest_[hash_of_four(data_ + at)];
    previous_[size_t(at) & (kWindow - 1)] = latest;
    latest = std::int32_t(at);
}

void ImageRowsDeflater::write_pending(qsizetype symbols, qsizetype bytes)
{
    writer_.write_block(pending_.data(), symbols, data_ + pending_from_, bytes);
    pending_.erase(pending_.begin(), pending_.begin() + symbols);
    pending_from_ += bytes;
    plain_from_symbol_ -= symbols;
}

// A block ends where a run of plain rows begins or ends, or when it holds enough symbols.
void ImageRowsDeflater::row_done(qsizetype first_symbol, qsizetype first_byte, qsizetype next_byte)
{
    const qsizetype symbols = qsizetype(pending_.size()) - first_symbol;
    if (symbols <= row_bytes_ / kMaxMatch + kPlainRowSlack) {
        if (plain_rows_ == 0) {
            plain_from_symbol_ = first_symbol;
            plain_from_byte_ = first_byte;
        }
        ++plain_rows_;
        if (!pending_plain_ && plain_rows_ == kShortestPlainRun) {
            write_pending(plain_from_symbol_, plain_from_byte_ - pending_from_);
            pending_plain_ = true;
        }
    } else {
        if (pending_plain_) write_pending(first_symbol, first_byte - pending_from_);
        pending_plain_ = false;
        plain_rows_ = 0;
    }
    if (qsizetype(pending_.size()) >= kMostBlockSymbols) {
        write_pending(qsizetype(pending_.size()), next_byte - pending_from_);
        plain_rows_ = 0;
    }
}

QByteArray ImageRowsDeflater::deflate(const std::uint8_t* rows, qsizetype size, qsizetype row_bytes, int pixel_bytes)
{
    if (row_bytes <= 0 || pixel_bytes <= 0 || pixel_bytes > row_bytes || pixel_bytes > kWindow) {
        throw std::invalid_argument("rows and pixels must have a size");
    }
    data_ = rows;
    size_ = size;
    row_bytes_ = row_bytes;
    pixel_bytes_ = pixel_bytes;
    latest_.assign(size_t(1) << kHashBits, kNowhere);
    previous_.resize(size_t(kWindow));
    pending_.clear();
    pending_.reserve(size_t(kMostBlockSymbols + row_bytes));
    pending_from_ = 0;
    pending_plain_ = false;
    plain_rows_ = 0;
    writer_ = DeflateBlockWriter();
    last_distance_ = 0;
    cheap_ = false;
    unpaid_rows_ = 0;
    cheap_rows_ = 0;

    qsizetype row_end = row_bytes;
    qsizetype row_first_symbol = 0;
    qsizetype row_first_byte = 0;
    qsizetype at = 0;
    while (at < size) {
        // Far from the end every match may be of the longest length, so literals go quickly.
        if (cheap_) at = cheap_literals(at, std::min(row_end, size - kMaxMatch - kMinMatch));
        if (cheap_ && at >= row_end) {
            close_rows(row_end, row_first_symbol, row_first_byte, at);
            continue;
        }
        const qsizetype left = size - at;
        Found found;
        if (cheap_) {
            found = near_match(at, longest_allowed(left));
        } else if (left >= kMinMatch) {
            found = longest_match(at, longest_allowed(left));
            remember(at);
            if (found.length >= kMinMatch && found.length < kWeighBelow && left > kMinMatch) {
                const Found later = longest_match(at + 1, longest_allowed(left - 1));
                if (later.length > found.length + 1) {
                    pending_.push_back(DeflateSymbol::literal(data_[at]));
                    ++at;
                    remember(at);
                    found = later;
                }
            }
        }
        if (found.length >= kMinMatch) {
            pending_.push_back(DeflateSymbol::match(int(found.length), found.distance));
            if (found.distance != pixel_bytes_ && found.distance != row_bytes_) last_distance_ = found.distance;
            if (found.length < kRememberInsideBelow && !cheap_) {
                for (qsizetype inside = 1; inside < found.length; ++inside) remember(at + inside);
            }
            at += found.length;
        } else {
            if (cheap_ && at % kCheapRememberEvery == 0) remember(at);
            pending_.push_back(DeflateSymbol::literal(data_[at]));
            ++at;
        }
        close_rows(row_end, row_first_symbol, row_first_byte, at);
    }
    write_pending(qsizetype(pending_.size()), size - pending_from_);
    return writer_.finish();
}
