#pragma once

#include "render/group_measure.h"
#include "render/page_descriptor.h"

// What placing a table needs of the page being filled.
class PageFiller {
public:
    virtual ~PageFiller() = default;
    virtual double remaining() const = 0;
    // Takes a placed section's height and the spacing after it off the space left.
    virtual void use(double height) = 0;
    virtual void append(const PageBodySection& section) = 0;
    virtual void next_page() = 0;
};

// Places a test group that does not fit whole in the space left, chunk by chunk over as many
// pages as it needs. Units are rows (antigens for titration). A descriptive finding is cut
// between two of its lines; an interpretation too long for the space left goes first on pages
// of its own, cut between lines. Every chunk is measured by painting it.
class GroupSplitter {
public:
    // `content` carries the content settings and the group's name.
    GroupSplitter(PageFiller& page, const PageBodySection& content, const TestGroup& group, double usable_w)
        : page_(page), content_(content), settings_(content_.settings), group_(group), usable_w_(usable_w)
    {
    }
    void place();

private:
    PageFiller& page_;
    PageBodySection content_;
    const QVariantMap& settings_;
    const TestGroup& group_;
    double usable_w_;
};
