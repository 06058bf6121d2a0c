#pragma once

#include "render/page/page_descriptor.h"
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
// onto a fresh page goes first, cut between lines, its last lines on the page of those rows.
// Every chunk is measured by painting it.
class GroupSplitter {
public:
    // `content` carries the content settings and the group's name; the group has rows.
    GroupSplitter(PageFiller& page, const PageBodySection& content, const TestGroup& group, double usable_w);
    void place();

private:
    // The heading of the chunk being measured or placed: the group's title, its "(continued)"
    // title, or none for rows that follow their interpretation on its page.
    enum class Heading { Title, Continued, None };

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
    bool has_interpretation() const;
    // Places the interpretation on its own, in shares cut between lines, the last share where
    // the first rows still fit after it. The rows then follow without it.
    void place_long_interpretation();

    Heading heading_ = Heading::Title;

    PageFiller& page_;
    const PageBodySection content_;
    const TestGroup& group_;
    const double usable_w_;
    const QString report_type_;
    QList<Records> units_;
    // The stripe index of each unit; both parts of a cut finding keep their row's.
    QList<int> stripe_;
};
