/*
 * Builds a data-entry dialog from field descriptions and moves values in and out of its widgets by
 * field name. The constructor checks the descriptions, creates the widgets, fills in given values
 * and last installs the Enter navigation, which needs the finished widget list. From then on
 * eventFilter() sends Enter to the next usable field or accepts the dialog, and a focus loss
 * starts a delayed check that may remove the mark. The widget's class selects the conversion in
 * get_data() and set_data(), so a new kind of widget needs a branch in both as well as in
 * _build_widget().
 */
#include "ui/widgets/forms/form_dialog.h"

#include "data/truthiness.h"
#include "ui/widgets/form_navigation/nav_highlight.h"
#include "ui/widgets/form_navigation/number_text.h"
#include "ui/widgets/icon_date_edit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>

namespace {

// Shared by the display, get_data() and set_data(); a date read from the dialog can be put back
// only while all three use the same format.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// The descriptions unchanged, once every one has a name and every option is a pair.
QList<FormField> _checked(const QList<FormField>& fields)
{
    // Runs in the constructor's initializer list, so a bad description throws before any field
    // widget exists. _build_widget() relies on it when it indexes both elements of an option
    // without a size check.
    for (const FormField& field : fields) {
        if (!field.contains(QStringLiteral("name"))) throw std::invalid_argument("A form field has no \"name\".");
        for (const QVariant& option : field.value(QStringLiteral("options")).toList()) {
            if (option.toList().size() != 2) {
                throw std::invalid_argument("A combo option is not a (text, data) pair.");
            }
        }
    }
    return fields;
}

// Accepts the combo box or the line editor inside it, since the event filter may be called for
// either; null for a combo box that is not editable.
QComboBox* _editable_combo_of(QObject* obj)
{
    auto* combo = qobject_cast<QComboBox*>(obj);
    if (!combo) {
        auto* line = qobject_cast<QLineEdit*>(obj);
        combo = line ? qobject_cast<QComboBox*>(line->parentWidget()) : nullptr;
    }
    return combo && combo->isEditable() ? combo : nullptr;
}

QString _text_value(const QVariant& value) { return is_truthy(value) ? value.toString() : QString(); }

double _number_value(const QVariant& value)
{
    // Text goes through the forms' own parser, so "1_000" gives 1000 here as well. Text that is no
    // number, and NaN in either branch, become 0, so the spin box is always given a value it can
    // order against its range.
    if (value.typeId() == QMetaType::QString) {
        const std::optional<double> parsed = parse_float_text(value.toString());
        return parsed && !std::isnan(*parsed) ? *parsed : 0.0;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && !std::isnan(number) ? number : 0.0;
}

// What the mark declares between its background and text colours, and after the text colour.
std::pair<QString, QString> _mark_padding_and_font(const QString& selector_class)
{
    // The first part starts with a semicolon because it follows the background colour directly,
    // and ends in "color: " because the text colour comes next. For a QSpinBox the two parts
    // enclose that colour as "; padding: 7px 11px; color: " and "; font-size: 14px;".
    const QString font = QStringLiteral("; font-size: 14px;");
    if (selector_class == QLatin1String("QComboBox")) {
        return {QStringLiteral("; padding: 7px 11px; padding-right: 31px; color: "), font};
    }
    if (selector_class == QLatin1String("QDateEdit"))
        return {QStringLiteral("; padding: 7px 35px 7px 11px; color: "), font};
    if (selector_class == QLatin1String("QDoubleSpinBox") || selector_class == QLatin1String("QSpinBox")
        || selector_class == QLatin1String("QLineEdit")) {
        return {QStringLiteral("; padding: 7px 11px; color: "), font};
    }
    // Any other class gets the colours only and keeps its own padding and font size.
    return {QStringLiteral("; color: "), QStringLiteral(";")};
}

}  // namespace

FormDialog::FormDialog(const QString& title, const QList<FormField>& form_fields, const QVariantMap& values,
                       QWidget* parent)
    : QDialog(parent), fields(_checked(form_fields))
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(16);

    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("FormDialogPanel"));
    auto* panel_layout = new QVBoxLayout(panel);
    panel_layout->setContentsMargins(20, 16, 20, 16);
    panel_layout->setSpacing(12);

    auto* form = new QFormLayout;
    form->setVerticalSpacing(10);
    form->setHorizontalSpacing(16);
    for (const FormField& field : this->fields) {
        QWidget* widget = _build_widget(field);
        const QString name = field.value(QStringLiteral("name")).toString();
        // Names should be distinct: with a repeated name both rows are shown, but a lookup in
        // `inputs` finds only the widget built last.
        inputs.insert(name, widget);
        _ordered_widgets.append(widget);
        form->addRow(new QLabel(field.value(QStringLiteral("label"), name).toString()), widget);
    }
    // The field widgets and labels have no parent until this call; joining the panel's layout
    // reparents them, and from then on the dialog's widget tree owns them.
    panel_layout->addLayout(form);
    layout->addWidget(panel);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // accept() is virtual, so an override in a subclass runs for the OK button as well as for
    // Enter on the last field.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Filled before the navigation is installed, so no event filter of the dialog is active while
    // the initial values go in.
    if (!values.isEmpty()) set_data(values);
    _install_enter_navigation();
}

QWidget* FormDialog::_build_widget(const FormField& field)
{
    const QString type = field.value(QStringLiteral("type"), QStringLiteral("text")).toString();
    if (type == QLatin1String("multiline")) return new QTextEdit;
    if (type == QLatin1String("number")) {
        auto* spin = new QDoubleSpinBox;
        // The minimum stays at Qt's default of 0, so the field holds 0 to 1,000,000,000 and a
        // negative value passed to set_data() shows as 0.
        spin->setMaximum(1000000000);
        spin->setDecimals(2);
        return spin;
    }
    if (type == QLatin1String("date")) {
        auto* date = new IconDateEdit;
        date->setCalendarPopup(true);
        date->setDisplayFormat(kDateFormat);
        date->setDate(QDate::currentDate());
        return date;
    }
    if (type == QLatin1String("combo")) {
        auto* combo = new QComboBox;
        for (const QVariant& option : field.value(QStringLiteral("options")).toList()) {
            const QVariantList pair = option.toList();
            combo->addItem(pair[0].toString(), pair[1]);
        }
        return combo;
    }
    // Reached for "text", for a description without a type and for any type name not handled
    // above.
    return new QLineEdit;
}

QVariantMap FormDialog::get_data() const
{
    // Each field name gets an entry, even when its input is empty. Texts come back trimmed,
    // numbers as double, dates as text in kDateFormat, and a combo box gives the data of its
    // option, not the text shown; without a current option that is an invalid QVariant.
    QVariantMap values;
    for (const FormField& field : fields) {
        const QString name = field.value(QStringLiteral("name")).toString();
        QWidget* widget = inputs.value(name);
        QVariant value;
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            value = line->text().trimmed();
        } else if (auto* text = qobject_cast<QTextEdit*>(widget)) {
            value = text->toPlainText().trimmed();
        } else if (auto* spin = qobject_cast<QDoubleSpinBox*>(widget)) {
            value = spin->value();
        } else if (auto* date = qobject_cast<QDateEdit*>(widget)) {
            value = date->date().toString(kDateFormat);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            value = combo->currentData();
        }
        values.insert(name, value);
    }
    return values;
}

void FormDialog::set_data(const QVariantMap& values)
{
    for (const FormField& field : fields) {
        const QString name = field.value(QStringLiteral("name")).toString();
        // A name missing from the map leaves its field untouched, so a partial map updates only
        // the fields it names; keys that match no field are ignored.
        if (!values.contains(name)) continue;
        const QVariant value = values.value(name);
        QWidget* widget = inputs.value(name);
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            line->setText(_text_value(value));
        } else if (auto* text = qobject_cast<QTextEdit*>(widget)) {
            text->setPlainText(_text_value(value));
        } else if (auto* spin = qobject_cast<QDoubleSpinBox*>(widget)) {
            spin->setValue(_number_value(value));
        } else if (auto* date = qobject_cast<QDateEdit*>(widget)) {
            const QDate parsed = QDate::fromString(value.toString(), kDateFormat);
            // A date edit cannot be empty, so a missing or unreadable date keeps the one shown,
            // which in a new dialog is today's.
            if (is_truthy(value) && parsed.isValid()) date->setDate(parsed);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            const int index = combo->findData(value);
            // A value that no option carries leaves the current selection as it is.
            if (index >= 0) combo->setCurrentIndex(index);
        }
    }
}

void FormDialog::_install_enter_navigation()
{
    // Rebuilds the list from `_ordered_widgets`. Running it again does not double the filtering,
    // since Qt keeps a given filter only once on an object.
    _nav_targets.clear();
    for (QWidget* widget : _ordered_widgets) {
        QWidget* target = widget;
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            if (combo->isEditable()) target = combo->lineEdit();
        } else if (qobject_cast<QDateEdit*>(widget) || qobject_cast<QDoubleSpinBox*>(widget)
                   || qobject_cast<QSpinBox*>(widget)) {
            if (QLineEdit* line = inner_line_edit(widget)) target = line;
        } else if (qobject_cast<QTextEdit*>(widget)) {
            // Multi-line fields get no filter, so Enter still starts a new line in them, and
            // navigation passes over them.
            continue;
        }
        target->installEventFilter(this);
        // Key presses and focus changes of compound fields reach the field, not its editor.
        if (target != widget) widget->installEventFilter(this);
        _nav_targets.append(NavEntry{widget, target});
    }
}

bool FormDialog::eventFilter(QObject* obj, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QComboBox* combo = _editable_combo_of(obj);
            QCompleter* completer = combo ? combo->completer() : nullptr;
            // While the completion list is open, Enter belongs to it and picks an entry; the event
            // is passed on unconsumed and focus stays.
            if (completer && completer->popup() && completer->popup()->isVisible()) return false;

            const int idx = _find_nav_idx(obj);
            const int count = static_cast<int>(_nav_targets.size());
            // testFlag() is used and not a comparison, because Enter on the keypad carries the
            // keypad modifier as well.
            if (key->modifiers().testFlag(Qt::ShiftModifier)) {
                // From the first field, or from an object not in the list, the loop has no
                // positions to try and focus stays where it is.
                for (int j = idx - 1; j >= 0; --j) {
                    if (_can_nav(_nav_targets[j].target, _nav_targets[j].widget)) {
                        _do_focus(_nav_targets[j].target);
                        break;
                    }
                }
            } else if (idx >= 0 && idx < count - 1) {
                // Fields that cannot take input are skipped: from index 0 with a disabled field at
                // 1, focus goes to 2.
                for (int j = idx + 1; j < count; ++j) {
                    if (_can_nav(_nav_targets[j].target, _nav_targets[j].widget)) {
                        _do_focus(_nav_targets[j].target);
                        break;
                    }
                }
            } else if (idx >= 0 && idx == count - 1) {
                // Only the last position in the list accepts the dialog; the mark is taken off
                // first, while the dialog is still open.
                _clear_highlight();
                accept();
            }
            // Consumed even when focus did not move; otherwise the key would go on to QDialog,
            // which presses the default button on Enter.
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // During a focus-out the new focus widget may not be settled yet, so the check waits 80
        // ms. With the dialog as context, the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(80, this, &FormDialog::_check_clear_highlight);
    }
    return QDialog::eventFilter(obj, event);
}

int FormDialog::_find_nav_idx(const QObject* obj) const
{
    // Both pointers are compared because the filter sits on the field and on its inner editor, and
    // either one has to lead to the same position.
    for (int i = 0; i < _nav_targets.size(); ++i) {
        if (_nav_targets[i].target == obj || _nav_targets[i].widget == obj) return i;
    }
    return -1;
}

bool FormDialog::_can_nav(QWidget* target, QWidget* widget)
{
    if (!target) return false;
    if (widget && !widget->isVisible()) return false;
    if (!target->isVisible() || !target->isEnabled()) return false;
    // Line editors have this property; a widget without it, such as a combo box, returns an
    // invalid variant that reads as false and so can be reached.
    return !target->property("readOnly").toBool();
}

void FormDialog::_do_focus(QWidget* target)
{
    // Must come before the new mark, as `_last_highlighted` remembers a single widget and the old
    // one could not be cleared afterwards.
    _clear_highlight();
    QWidget* visual = nav_visual_widget(target);
    target->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(target)) {
        // Queued so that the selection is made after the focus change has been handled; the timer
        // is tied to the editor and ends with it.
        QTimer::singleShot(0, line, &QLineEdit::selectAll);
    }
    _apply_highlight(visual);
    _last_highlighted = visual;
}

void FormDialog::_apply_highlight(QWidget* widget)
{
    const NavColors colors = nav_theme_colors();
    const QString selector_class = nav_selector_class(widget);
    const auto [middle, closing] = _mark_padding_and_font(selector_class);
    const QString declarations =
        QStringLiteral("background-color: ") + colors.background + middle + colors.text + closing;
    // The rule matches only while `navFocus` is true. The three texts go into one arg() call, so a
    // percent sign inside a colour or declaration is not taken for a placeholder.
    apply_nav_highlight(widget,
                        QStringLiteral("\n%1[navFocus=\"true\"] { border: 2px solid %2; border-radius: 4px; %3 }\n")
                            .arg(selector_class, colors.primary, declarations));
}

void FormDialog::_clear_highlight()
{
    if (_last_highlighted) clear_nav_highlight(_last_highlighted);
    _last_highlighted = nullptr;
}

void FormDialog::_check_clear_highlight()
{
    const QWidget* focus = QApplication::focusWidget();
    // No widget of the application has focus, for example after a switch to another program, so
    // the mark goes.
    if (!focus) {
        _clear_highlight();
        return;
    }
    for (const NavEntry& entry : QList<NavEntry>(_nav_targets)) {
        if (!entry.widget || !entry.target) continue;
        // Focus on any listed field keeps the mark. After _do_focus() this is the usual result,
        // because the focus-out of the field just left leads here as well.
        if (focus == entry.target || focus == entry.widget) return;
        auto* combo = qobject_cast<QComboBox*>(entry.widget.data());
        if (combo && combo->isEditable() && focus == combo->lineEdit()) return;
    }
    _clear_highlight();
}
