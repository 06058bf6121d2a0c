#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QComboBox;
class QCompleter;
class QWidget;

// Makes the combo typeable without ever adding the typed text, and opens its type-ahead list
// (every entry, or those the typed text finds) when its text part is clicked and no list is
// open. Its width never follows its entries (keep_width_from_entries).
void setup_searchable_combo(QComboBox* combo);

// While `list` (a list `combo` opens: its own, or its completer's popup) is open, a press outside
// it and outside the box closes the box's lists and goes on to what is under the pointer, as the
// window system does not hand on the press that closes a popup. Once for each list.
void pass_closing_press_on(QWidget* list, QComboBox* combo);

// The combo asks the layout for room for a short name only, however long its entries are, so a
// long name never pushes the columns beside it out of view; a chosen entry shows from its start.
void keep_width_from_entries(QComboBox* combo);

// A text the program puts in the editable combo shows from its start (a doctor's name, not the
// hospital after it), also when the combo's signals are blocked meanwhile; so does an entry the
// user picks, and whatever the box holds once the focus leaves it. What the user types is left
// where it is while typing.
void show_entries_from_start(QComboBox* combo);

// A pick from `completer`, the type-ahead list of `combo`, shows in the box as the entry itself
// (the completer leaves the text it matched, the entry without its isolates) from its start, the
// box's lists closed.
void show_completer_picks(QComboBox* combo, QCompleter* completer);

struct PickerEntry {
    QString text;
    QVariant id;
};

// Each of `values` as an entry: the text `text` gives it, its id as the data.
template <typename Value, typename Text>
QList<PickerEntry> picker_entries(const QList<Value>& values, Text text)
{
    QList<PickerEntry> entries;
    entries.reserve(values.size());
    for (const Value& value : values) entries.append({text(value), value.id});
    return entries;
}

// One value as an entry; none for none.
template <typename Value, typename Text>
std::optional<PickerEntry> picker_entry(const std::optional<Value>& value, Text text)
{
    if (!value) return std::nullopt;
    return PickerEntry{text(*value), value->id};
}

// Appends `entries` to the combo in one insertion, without touching its completer.
void append_picker_entries(QComboBox* combo, const QList<PickerEntry>& entries);

// Refills the combo with `entries` (after a `none_entry` with no data, when given) without
// reporting a selection change, installs a new completer over it that finds an entry by any part
// of its text, ignoring case, and never offers the none entry, and selects entry 0.
void fill_picker(QComboBox* combo, const QList<PickerEntry>& entries, const QString& completer_style,
                 const std::optional<QString>& none_entry = std::nullopt);

// fill_picker for a search: puts back the text the user typed and the cursor, then opens the
// type-ahead list filtered by that text once the event loop runs again.
void refill_picker_as_typed(QComboBox* combo, const QList<PickerEntry>& entries, const QString& completer_style,
                            const std::optional<QString>& none_entry = QString());

// Opens the combo's type-ahead list with every entry once the event loop runs again.
void open_full_completion(QComboBox* combo);

// The entry a searchable box's text names, as typing only filters its list: the chosen entry
// while the text is its text, else the entry with an id whose text it is in any case, 0 (the none
// entry where the box has one) for a blank text, and -1 when the text names no entry.
int named_entry_index(const QComboBox* combo);
// The id of that entry; null for none, and for text that names no entry.
QVariant named_entry_id(const QComboBox* combo);
// For a box that may stay empty: "No <thing> is named "<text>". Choose one from the <list> list,
// or clear the box." while its text names no entry, else nothing.
std::optional<QString> unnamed_entry_failure(const QComboBox* combo, const QString& thing, const QString& list);

// Selects the entry that holds `id`; the selection stays as it is when none does.
void select_picker_id(QComboBox* combo, const QVariant& id);
// The same for a stored id the picker may not have loaded (it lists the newest few): the entry
// is fetched by id and added first. False when no entry holds the id even then.
bool select_or_fetch_picker_id(QComboBox* combo, const QVariant& id,
                               const std::function<std::optional<PickerEntry>(qint64)>& fetch);
