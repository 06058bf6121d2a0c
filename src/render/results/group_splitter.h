#pragma once

#include "render/page/page_descriptor.h"
#include "render/results/chunk_heights.h"
#include "render/results/group_measure.h"

// What placing a table needs of the page being filled.
class PageFiller {
public:
    virtual ~PageFiller() = default;
    virtual double remaining() const = 0;
    // Takes a placed section's height and the spacing after it off the space left.
    virtual void use(double height) = 0;
    virtual void append(const PageBodySection& section) = 0;
    virtual void next_page() = 0;
    // The space a fresh page offers the body, and the spacing after each section.
    virtual double fresh_room() const = 0;
    virtual double spacing() const = 0;
};

// Places a test group that does not fit whole in the space left, chunk by chunk over as many
// pages as it needs. Units are rows (antigens for titration). The title goes with the first
// rows, and a chunk that starts a later page repeats it with "(continued)". A descriptive
// finding is cut between two of its lines, and so is a table row taller than a page (between
// two lines of its cells); an interpretation too long to go with the first rows
// onto a fresh page goes first, cut between lines, its last lines on the page of those rows;
// so does one that comes with a later row, on the page of that row. Each unit is measured once
// and the chunks are summed from the units (see ChunkHeights), so placing is linear in the rows.
class GroupSplitter {
public:
    // `content` carries the content settings and the group's name.
    GroupSplitter(PageFiller& page, const PageBodySection& content, const TestGroup& group, double usable_w);
    // The group drawn in one piece.
    double whole_height() const;
    // Places a group with rows that does not fit whole.
    void place();

private:
    using Heading = ChunkHeading;

    double chunk_height(qsizetype from, qsizetype count) const;
    double chunk_height(qsizetype from, qsizetype count, Heading heading) const;
    // The units from `from` on that fit the space left, the last perhaps a cut-off part.
    qsizetype units_that_fit(qsizetype from, bool fresh_page);
    // Cuts the descriptive finding `at` after its last line that fits (on a fresh page after
    // at least its first line, so a line taller than the page stands alone); the rest becomes
    // the next unit. True when a part was cut off.
    bool split_to_fit(qsizetype from, qsizetype at, bool at_least_one_line);
    // Whether the unit `at` may be cut: a descriptive finding always, a table row only when it
    // is taller than a fresh page, a titration antigen never.
    bool splittable(qsizetype at) const;
    // The units of the first chunk from `from` (placing a long interpretation first when the
    // unit `from` carries it), moving to a fresh page when none fits here.
    qsizetype opening_count(qsizetype from, bool fresh_page);
    bool carries_interpretation(qsizetype at) const;
    // Places the interpretation that unit `at` carries on its own, in shares cut between lines,
    // the last share where that unit still fits after it. The rows then follow without it.
    void place_long_interpretation(qsizetype at, bool fresh_page);

    Heading heading_ = Heading::Title;

    PageFiller& page_;
    const PageBodySection content_;
    const TestGroup& group_;
    const double usable_w_;
    const QString report_type_;
    QList<TableUnit> units_;
    // The stripe index of each unit; both parts of a cut finding keep their row's.
    QList<int> stripe_;
    ChunkHeights heights_;
};
