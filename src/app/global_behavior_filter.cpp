/*
 * Watches events for two unrelated jobs. A left press on a combo box's line edit schedules its
 * suggestions, while the first focus of a line edit decides, once, whether its typing is recased.
 * That decision is stored as dynamic properties on the field, so the filter keeps no list of
 * widgets.
 */
#include "app/global_behavior_filter.h"

#include "app/input_casing.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace {

constexpr const char* kCheckedMarker = "_sb_checked";
constexpr const char* kConnectedMarker = "_title_case_connected";
constexpr int kAncestorDepth = 12;

// Starts at the parent and looks at no more than twelve ancestors; a listed screen further up is
// not found. The class name is that of the ancestor's own type, so a subclass with its own
// Q_OBJECT does not match its base's entry.
bool inside_uncased_screen(const QWidget* field)
{
    int depth = 0;
    for (const QObject* ancestor = field->parent(); ancestor && depth < kAncestorDepth;
         ancestor = ancestor->parent(), ++depth) {
        if (is_uncased_screen(QString::fromLatin1(ancestor->metaObject()->className()))) return true;
    }
    return false;
}

bool keeps_its_case(const QLineEdit* field)
{
    if (field->echoMode() != QLineEdit::Normal) return true;
    if (inside_uncased_screen(field)) return true;
    return marked_as_case_sensitive(field->objectName(), field->placeholderText());
}

}  // namespace

GlobalBehaviorFilter::GlobalBehaviorFilter(QObject* parent) : QObject(parent) {}

bool GlobalBehaviorFilter::eventFilter(QObject* obj, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* field = qobject_cast<QLineEdit*>(obj);
        if (field && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) open_combo_suggestions(field);
    } else if (event->type() == QEvent::FocusIn) {
        if (!obj->property(kCheckedMarker).toBool()) {
            if (auto* field = qobject_cast<QLineEdit*>(obj)) examine_field(field);
        }
    }
    return QObject::eventFilter(obj, event);
}

// The press has not reached the field yet, so the opening waits for the next turn of the event
// loop, when focus can be checked. Either widget may be deleted in between, which the QPointers
// reveal by turning null.
void GlobalBehaviorFilter::open_combo_suggestions(QLineEdit* field)
{
    auto* combo = qobject_cast<QComboBox*>(field->parent());
    if (!combo || !combo->isEditable()) return;
    const QPointer<QLineEdit> guarded_field = field;
    const QPointer<QComboBox> guarded_combo = combo;
    QTimer::singleShot(0, this, [guarded_field, guarded_combo] {
        // One list at a time: a second would sit over the first and take the next click.
        if (!guarded_field || !guarded_combo || !guarded_field->hasFocus() || QApplication::activePopupWidget()) return;
        if (QCompleter* completer = guarded_combo->completer()) {
            completer->complete();
        } else {
            guarded_combo->showPopup();
        }
    });
}

void GlobalBehaviorFilter::examine_field(QLineEdit* field)
{
    // Set before the decision, so exempt fields are not examined again on each focus. A name,
    // placeholder or echo mode changed later has no effect on the outcome.
    field->setProperty(kCheckedMarker, true);
    if (keeps_its_case(field) || field->property(kConnectedMarker).toBool()) return;
    // textEdited comes from user edits and not from setText, so values filled in by the program
    // keep their case.
    connect(field, &QLineEdit::textEdited, this, [this, guarded = QPointer<QLineEdit>(field)](const QString& text) {
        if (guarded) _apply_title_case(text, guarded);
    });
    field->setProperty(kConnectedMarker, true);
}

void GlobalBehaviorFilter::_apply_title_case(const QString& text, QLineEdit* line_edit)
{
    if (text.isEmpty()) return;
    const QString cased = raise_word_initials(text);
    if (cased == text) return;
    // setText moves the cursor to the end, so the position is saved here and put back below;
    // otherwise typing in the middle of a text would jump to its end.
    const int cursor = line_edit->cursorPosition();
    // Keeps the replacement from sending a textChanged of its own. The earlier blocking state is
    // restored afterwards, in case the caller had already blocked the field.
    const bool was_blocked = line_edit->blockSignals(true);
    line_edit->setText(cased);
    line_edit->blockSignals(was_blocked);
    line_edit->setCursorPosition(cursor);
}
