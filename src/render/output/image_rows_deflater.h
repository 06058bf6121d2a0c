#pragma once

#include "render/output/deflate_blocks.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// Compresses rows of image samples into a raw deflate stream whose blocks are none of them
// final and which ends on a byte boundary, so that another part's stream may follow it.
// Matches are looked for where a page image has them: one pixel back (a run in one colour),
// one row back (a row much like the one above), where the same bytes were last seen (the same
// glyph along a line of text) and as far back as the last such match (glyphs at their pitch).
// That is far less work than a general search. Runs of rows that are mostly runs and repeats
// get blocks of their own, as their codes differ from those of lines of text. Where the search
// finds next to nothing (a photograph, noise), rows look only a pixel and a row back until a
// row searched now and then finds matches again. A deflater belongs to one thread and keeps its
// tables between calls.
class ImageRowsDeflater {
public:
    QByteArray deflate(const std::uint8_t* rows, qsizetype size, qsizetype row_bytes, int pixel_bytes);

private:
    struct Found {
        qsizetype length = 0;
        int distance = 0;
    };

    Found longest_match(qsizetype at, qsizetype most) const;
    Found near_match(qsizetype at, qsizetype most) const;
    qsizetype cheap_literals(qsizetype at, qsizetype stop);
    void close_rows(qsizetype& row_end, qsizetype& row_first_symbol, qsizetype& row_first_byte, qsizetype at);
    bool row_seen_before(qsizetype row) const;
    void choose_path(qsizetype row_symbols, qsizetype next_row);
    void remember(qsizetype at);
    void row_done(qsizetype first_symbol, qsizetype first_byte, qsizetype next_byte);
    void write_pending(qsizetype symbols, qsizetype bytes);

    const std::uint8_t* data_ = nullptr;
    qsizetype size_ = 0;
    qsizetype row_bytes_ = 0;
    int pixel_bytes_ = 0;
    int last_distance_ = 0;               // of the last match found by its bytes
    std::vector<std::int32_t> latest_;    // by hash of four bytes, where they were last seen
    std::vector<std::int32_t> previous_;  // by position in the window, where its bytes were seen before
    std::vector<DeflateSymbol> pending_;  // symbols not yet written, from byte `pending_from_`
    qsizetype pending_from_ = 0;
    bool pending_plain_ = false;
    qsizetype plain_rows_ = 0;  // rows just done that were mostly runs and repeats
    qsizetype plain_from_symbol_ = 0;
    qsizetype plain_from_byte_ = 0;
    bool cheap_ = false;   // rows are coded by their near matches alone
    int unpaid_rows_ = 0;  // rows just searched in vain
    int cheap_rows_ = 0;   // rows coded the cheap way since the last search
    DeflateBlockWriter writer_;
};
