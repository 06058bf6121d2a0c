#include "pages/forms/searchable_combo.h"

#include "core/isolated_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTimer>
#include <QWindow>

namespace {

// The entry length, in characters, a picker asks room for.
constexpr int kShortNameLength = 10;

bool shows_chosen_entry(const QComboBox* combo)
{
    const int index = combo->currentIndex();
    return index >= 0 && combo->itemData(index).isValid() && combo->lineEdit()
           && combo->lineEdit()->text() == combo->itemText(index);
}

// Opens the type-ahead list after the text part has taken the press, so the cursor lands where
// clicked. Only that list: it leaves the keys to the text, where the typing shows, and no second
// list opens over one already open to take the next click.
class OpenListOnPress : public QObject {
public:
    explicit OpenListOnPress(QComboBox* combo) : QObject(combo), combo_(combo) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const QPointer<QComboBox> combo = combo_;
            QMetaObject::invokeMethod(
                this,
                [combo] {
                    if (!combo || QApplication::activePopupWidget()) return;
                    if (QCompleter* completer = combo->completer()) {
                        completer->setCompletionPrefix(
                            shows_chosen_entry(combo) ? QString() : without_isolates(combo->lineEdit()->text()));
                        completer->complete();
                    } else {
                        combo->showPopup();
                    }
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox* combo_;
};

// The combo's entries as the type-ahead list searches them: each as it reads, without the
// isolates around the names in it, and without the none entry, which the list never offers.
// One proxy for both, as the combo maps a picked entry back through one proxy only.
class SearchedEntries : public QSortFilterProxyModel {
public:
    static constexpr int READ_ROLE = Qt::UserRole + 0x5EA;

    SearchedEntries(bool has_none_entry, QObject* parent)
        : QSortFilterProxyModel(parent), has_none_entry_(has_none_entry)
    {}

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == READ_ROLE) return without_isolates(QSortFilterProxyModel::data(index, Qt::DisplayRole).toString());
        return QSortFilterProxyModel::data(index, role);
    }

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex& /*source_parent*/) const override
    {
        return !has_none_entry_ || source_row != 0;
    }

private:
    bool has_none_entry_;
};

void close_lists(QComboBox* combo)
{
    combo->hidePopup();
    if (QCompleter* completer = combo->completer(); completer && completer->popup()) completer->popup()->hide();
}

// Qt on X11 and offscreen drops the press that closes a popup, so a click on Save with a box's
// list open would only close the list. While the list is open, a press outside it and outside
// the box closes the lists and goes on to the widget under the pointer in the box's window. It
// is taken where a window gets it, before Qt hands it to the popup; presses on the box stay Qt's.
class PassPressesOutside : public QObject {
public:
    PassPressesOutside(QWidget* popup, QComboBox* combo) : QObject(popup), popup_(popup), combo_(combo)
    {
        popup->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == popup_) {
            if (event->type() == QEvent::Show) qApp->installEventFilter(this);
            if (event->type() == QEvent::Hide) qApp->removeEventFilter(this);
            return false;
        }
        if (event->type() != QEvent::MouseButtonPress || !qobject_cast<QWindow*>(watched) || !combo_
            || QApplication::activePopupWidget() != popup_)
            return false;
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint global = press->globalPosition().toPoint();
        if (popup_->geometry().contains(global) || combo_->rect().contains(combo_->mapFromGlobal(global))) return false;
        close_lists(combo_);
        QWidget* window = combo_->window();
        if (window->geometry().contains(global) && window->windowHandle()) {
            QMouseEvent again(QEvent::MouseButtonPress, window->mapFromGlobal(press->globalPosition()),
                              press->globalPosition(), press->button(), press->buttons(), press->modifiers(),
                              press->pointingDevice());
            QCoreApplication::sendEvent(window->windowHandle(), &again);
        }
        return true;
    }

private:
    QWidget* popup_;
    QPointer<QComboBox> combo_;
};

// Once the focus leaves the box, its text shows from its start again, whatever was typed or
// scrolled to. The box takes the focus events for its line edit; the opening of its own lists and
// a switch of windows leave the text as it is.
class StartOnFocusOut : public QObject {
public:
    explicit StartOnFocusOut(QLineEdit* line_edit) : QObject(line_edit), line_edit_(line_edit) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                line_edit_->setCursorPosition(0);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* line_edit_;
};

}  // namespace

void pass_closing_press_on(QWidget* list, QComboBox* combo) { new PassPressesOutside(list, combo); }

void setup_searchable_combo(QComboBox* combo)
{
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (QLineEdit* line_edit = combo->lineEdit()) line_edit->installEventFilter(new OpenListOnPress(combo));
    keep_width_from_entries(combo);
    pass_closing_press_on(combo->view()->window(), combo);
    // A choice closes every list the box opened, once Qt has handled the pick: one left open
    // would sit over the form's buttons and take the next click.
    QObject::connect(combo, &QComboBox::activated, combo,
                     [combo] { QTimer::singleShot(0, combo, [combo] { close_lists(combo); }); });
}

void keep_width_from_entries(QComboBox* combo)
{
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(kShortNameLength);
    show_entries_from_start(combo);
}

void show_entries_from_start(QComboBox* combo)
{
    QLineEdit* line_edit = combo->lineEdit();
    if (!line_edit) return;
    // Setting the text leaves the cursor, and so the view, at its end. The line edit's own signal
    // still comes while the combo's are blocked. Typed text is marked modified, and keys can
    // reach the text while a list holds the focus.
    const auto to_start = [line_edit] {
        if (!line_edit->isModified() && !line_edit->hasFocus()) line_edit->setCursorPosition(0);
    };
    QObject::connect(line_edit, &QLineEdit::textChanged, line_edit, to_start);
    // An entry the program chose shows from its start even in a focused box; typing keeps its place.
    QObject::connect(combo, &QComboBox::currentIndexChanged, line_edit, [line_edit] {
        if (!line_edit->isModified()) line_edit->setCursorPosition(0);
    });
    // A pick from either list ends the typing, though the box keeps the focus. After the event:
    // the type-ahead list writes its text once more after the change.
    QObject::connect(combo, &QComboBox::activated, line_edit, [line_edit] {
        QTimer::singleShot(0, line_edit, [line_edit] { line_edit->setCursorPosition(0); });
    });
    combo->installEventFilter(new StartOnFocusOut(line_edit));
}

void show_completer_picks(QComboBox* combo, QCompleter* completer)
{
    // After the event: the completer writes its text once more after the pick.
    QObject::connect(completer, qOverload<const QModelIndex&>(&QCompleter::activated), combo, [combo] {
        QTimer::singleShot(0, combo, [combo] {
            close_lists(combo);
            QLineEdit* line_edit = combo->lineEdit();
            const QString entry = combo->itemText(combo->currentIndex());
            const QString shown = line_edit->text();
            if (shown != entry && without_isolates(shown) == without_isolates(entry)) line_edit->setText(entry);
            line_edit->setCursorPosition(0);
        });
    });
}

void append_picker_entries(QComboBox* combo, const QList<PickerEntry>& entries)
{
    // All in one insertion: entry by entry, the combo and its views follow every row.
    if (auto* model = qobject_cast<QStandardItemModel*>(combo->model())) {
        QList<QStandardItem*> items;
        items.reserve(entries.size());
        for (const PickerEntry& entry : entries) {
            auto* item = new QStandardItem(entry.text);
            item->setData(entry.id, Qt::UserRole);
            items.append(item);
        }
        model->invisibleRootItem()->appendRows(items);
    } else {
        for (const PickerEntry& entry : entries) combo->addItem(entry.text, entry.id);
    }
}

void fill_picker(QComboBox* combo, const QList<PickerEntry>& entries, const QString& completer_style,
                 const std::optional<QString>& none_entry)
{
    const QSignalBlocker blocker(combo);
    // The previous completer would filter the whole list again at every inserted entry, so it
    // lets go of the entries first. Replacing may delete it itself; one of ours that survives
    // goes after.
    const QPointer<QCompleter> previous = combo->completer();
    if (previous) {
        // Qt's own inline completer has no popup.
        if (previous->completionMode() == QCompleter::PopupCompletion) previous->popup()->hide();
        if (auto* proxy = qobject_cast<QAbstractProxyModel*>(previous->model())) proxy->setSourceModel(nullptr);
        previous->setModel(nullptr);
        combo->setCompleter(nullptr);
    }
    if (previous && previous->parent() == combo) previous->deleteLater();
    combo->clear();
    if (none_entry) combo->addItem(*none_entry);
    append_picker_entries(combo, entries);

    auto* completer = new QCompleter(combo);
    auto* offered = new SearchedEntries(none_entry.has_value(), completer);
    offered->setSourceModel(combo->model());
    completer->setModel(offered);
    completer->setCompletionRole(SearchedEntries::READ_ROLE);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setCompletionColumn(combo->modelColumn());
    completer->popup()->setStyleSheet(completer_style);
    // Every entry is one line: the popup need not measure each one to lay them out.
    if (auto* list = qobject_cast<QListView*>(completer->popup())) list->setUniformItemSizes(true);
    combo->setCompleter(completer);
    pass_closing_press_on(completer->popup(), combo);
    show_completer_picks(combo, completer);
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

void refill_picker_as_typed(QComboBox* combo, const QList<PickerEntry>& entries, const QString& completer_style,
                            const std::optional<QString>& none_entry)
{
    QLineEdit* line_edit = combo->lineEdit();
    const QString typed = line_edit->text();
    const int cursor = line_edit->cursorPosition();
    fill_picker(combo, entries, completer_style, none_entry);
    {
        const QSignalBlocker blocker(combo);
        line_edit->setText(typed);
        line_edit->setCursorPosition(cursor);
    }
    QCompleter* completer = combo->completer();
    completer->setCompletionPrefix(without_isolates(typed));
    const QPointer<QCompleter> later = completer;
    QTimer::singleShot(0, combo, [later, combo] {
        // Not over a choice made meanwhile, nor over the page once the form has gone (a search
        // that was still pending when Save was clicked).
        if (later && combo->isVisible() && !shows_chosen_entry(combo)) later->complete();
    });
}

void open_full_completion(QComboBox* combo)
{
    QCompleter* completer = combo->completer();
    if (!completer) return;
    completer->setCompletionPrefix(QString());
    const QPointer<QCompleter> later = completer;
    QTimer::singleShot(0, combo, [later] {
        if (later) later->complete();
    });
}

int named_entry_index(const QComboBox* combo)
{
    // Compared as they read: a picked entry's text may come back without its isolates.
    const QString typed = without_isolates(combo->lineEdit()->text()).trimmed();
    if (typed.isEmpty()) return 0;
    const int current = combo->currentIndex();
    if (current >= 0 && typed == without_isolates(combo->itemText(current))) return current;
    for (int i = 0; i < combo->count(); ++i) {
        if (typed.compare(without_isolates(combo->itemText(i)), Qt::CaseInsensitive) == 0)
            return combo->itemData(i).isValid() ? i : -1;
    }
    return -1;
}

QVariant named_entry_id(const QComboBox* combo)
{
    if (combo->lineEdit()->text().trimmed().isEmpty()) return {};
    const int named = named_entry_index(combo);
    return named >= 0 ? combo->itemData(named) : QVariant();
}

std::optional<QString> unnamed_entry_failure(const QComboBox* combo, const QString& thing, const QString& list)
{
    if (named_entry_index(combo) >= 0) return std::nullopt;
    return QStringLiteral("No %1 is named \"%2\". Choose one from the %3 list, or clear the box.")
        .arg(thing, combo->lineEdit()->text().trimmed(), list);
}

void select_picker_id(QComboBox* combo, const QVariant& id)
{
    if (!id.isValid() || id.isNull()) return;
    const int index = combo->findData(id);
    if (index >= 0) combo->setCurrentIndex(index);
}

bool select_or_fetch_picker_id(QComboBox* combo, const QVariant& id,
                               const std::function<std::optional<PickerEntry>(qint64)>& fetch)
{
    if (!id.isValid() || id.isNull()) return false;
    int index = combo->findData(id.toLongLong());
    if (index < 0) {
        if (const std::optional<PickerEntry> found = fetch(id.toLongLong())) {
            combo->addItem(found->text, found->id);
            index = combo->count() - 1;
        }
    }
    if (index >= 0) combo->setCurrentIndex(index);
    return index >= 0;
}
