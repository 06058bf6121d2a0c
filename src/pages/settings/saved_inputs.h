#pragma once

#include <QHash>
#include <QList>
#include <QVariant>

class QWidget;

// What a card's inputs showed when they were last filled from the database or stored, to tell
// what the user has changed since. Text boxes count by their text, pickers by the entry shown
// and tick boxes by their tick.
class SavedInputs {
public:
    // Takes what `inputs` show now as stored.
    void mark_saved(const QList<QWidget*>& inputs);
    // Whether an input marked saved shows something else now.
    bool any_changed() const;

private:
    QHash<const QWidget*, QVariant> saved_;
};
