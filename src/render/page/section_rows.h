#pragma once

#include "data/record.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

#include <initializer_list>
#include <iterator>
#include <memory>

// The rows of one result table chunk, held packed: each column keeps its distinct values once,
// its texts in one string, and a row is a list of indices into them, so a laid-out report of
// many thousand rows costs a fraction of the rows as maps and leaves no small pieces behind
// when they go. A row is given back as the same map it was packed from.
class SectionRows {
public:
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Record;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = Record;

        const_iterator(const SectionRows* rows, qsizetype at) : rows_(rows), at_(at) {}
        Record operator*() const { return rows_->at(at_); }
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
    SectionRows(const Records& rows);
    SectionRows(std::initializer_list<Record> rows) : SectionRows(Records(rows)) {}

    qsizetype size() const { return count_; }
    bool isEmpty() const { return count_ == 0; }
    Record at(qsizetype index) const;
    Record first() const { return at(0); }
    Record last() const { return at(count_ - 1); }
    // Rows `position` .. `position + length - 1` (to the end when `length` is negative),
    // sharing this packing.
    SectionRows mid(qsizetype position, qsizetype length = -1) const;
    Records records() const;
    operator Records() const { return records(); }
    // The same rows held as maps, for reading them many times over a short while.
    SectionRows unpacked() const;

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count_}; }

private:
    struct Packed {
        QStringList keys;
        // The distinct values of each column but texts, in the order first met.
        QVariantList values;
        // The distinct texts of each column one after the other, and where each starts; a
        // text ends where the next starts.
        QString texts;
        QList<quint32> text_starts;
        // Row by row, per column the index of its value or text, or none when the row lacks
        // the key (see section_rows.cpp).
        QList<quint32> cells;
    };

    QString text(quint32 index) const;

    std::shared_ptr<const Packed> packed_;
    // Unpacked rows are held as maps here instead.
    std::shared_ptr<const Records> maps_;
    qsizetype from_ = 0;
    qsizetype count_ = 0;
};

Records operator+(const SectionRows& rows, const Records& more);
