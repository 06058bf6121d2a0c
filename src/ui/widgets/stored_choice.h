#pragma once

#include <QString>

class QComboBox;

// A stored value shown in a form's box of fixed choices, each entry's value its data or, where it
// carries none, its text. A value an entry holds in any letter case shows as that entry; one no
// entry holds shows as an entry of its own. The form saves the stored text itself back while the
// user has not picked another entry, so an edit never rewrites a choice it did not touch.
class StoredChoice {
public:
    // A new record's choice: the first entry, nothing stored to keep.
    void start_new(QComboBox* box);
    // A stored record's choice: `stored` as above, or no entry for an empty text. The entry of
    // its own that an earlier show() added goes first.
    void show(QComboBox* box, const QString& stored);
    // The stored text while `box` still shows what show() put there, else the chosen entry's value
    // (empty for none).
    QString value_of(const QComboBox* box) const;

private:
    void drop_own_entry(QComboBox* box);

    QString stored_;
    int shown_ = -1;
    bool kept_ = false;
    bool own_entry_ = false;
};
