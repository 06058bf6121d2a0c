#pragma once

#include "render/results/result_row.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <initializer_list>
#include <iterator>
#include <memory>

// The rows of one result table chunk, held packed: each distinct text once in one string, the
// other values once each, and a row as a list of indices into them, so a laid-out report of
// many thousand rows costs a fraction of the rows themselves and leaves no small pieces behind
// when they go. A row is given back with the fields it was packed with; the map it was read
// from, which the painters never look at, is not kept.
class SectionRows {
public:
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = ResultRow;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = ResultRow;

        const_iterator(const SectionRows* rows, qsizetype at) : rows_(rows), at_(at) {}
        ResultRow operator*() const { return rows_->at(at_); }
        const_iterator& operator++()
        {
            ++at_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        const SectionRows* rows_;
        qsizetype at_;
    };

    SectionRows() = default;
    SectionRows(const QList<ResultRow>& rows);
    SectionRows(std::initializer_list<ResultRow> rows) : SectionRows(QList<ResultRow>(rows)) {}

    qsizetype size() const { return count_; }
    bool isEmpty() const { return count_ == 0; }
    ResultRow at(qsizetype index) const;
    ResultRow first() const { return at(0); }
    ResultRow last() const { return at(count_ - 1); }
    // Rows `position` .. `position + length - 1` (to the end when `length` is negative),
    // sharing this packing.
    SectionRows mid(qsizetype position, qsizetype length = -1) const;
    QList<ResultRow> list() const;
    // The same rows held whole, for reading them many times over a short while.
    SectionRows unpacked() const;

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count_}; }

    // How the rows are held packed (see section_rows.cpp).
    struct Packed;

private:
    std::shared_ptr<const Packed> packed_;
    // Unpacked rows are held whole here instead.
    std::shared_ptr<const QList<ResultRow>> whole_;
    qsizetype from_ = 0;
    qsizetype count_ = 0;
};
