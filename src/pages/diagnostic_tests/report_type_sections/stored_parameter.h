#pragma once

#include "data/record.h"

#include <QList>
#include <QStringList>

// The stored parameter a section row was built from. A row built from one with an id saves it
// back as it was stored, with only the columns of the inputs the user changed rewritten, so an
// untouched save keeps the row's id, its texts and the columns the row has no input for. A row
// without a stored id saves what its inputs hold.
class StoredParameter {
public:
    explicit StoredParameter(const Record& stored = {});

    // What the row gives once its inputs are filled, before the user touches them.
    void note_built(const Record& built);
    // `edited` is what the row's inputs give now; `inputs` lists, per input, the columns it is
    // saved as. An input counts as changed when any of its columns differs from the built row.
    Record saved(const Record& edited, const QList<QStringList>& inputs) const;

private:
    Record stored_;
    Record built_;
};
