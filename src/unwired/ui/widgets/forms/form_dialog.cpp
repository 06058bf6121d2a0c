/*
 * Turns a list of field descriptions into a form and moves values in and out of it by name. The
 * constructor checks the descriptions, builds one widget for each, writes any starting values and
 * then sets up Enter navigation over the finished list. get_data and set_data walk the same
 * descriptions, look the widget up in inputs and choose the conversion by the widget's class. A
 * new kind of field therefore needs a branch in _build_widget and, unless its widget class is
 * already handled, in both of those.
 */
#include "unwired/ui/widgets/forms/form_dialog.h"

#include "data/truthiness.h"
#include "ui/widgets/form_navigation/number_text.h"
#include "ui/widgets/icon_date_edit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>

namespace {

// Shared by the display, get_data and set_data, so a date that was read out can be written back.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// The descriptions unchanged, once every one has a name and every option is a pair.
QList<FormField> _checked(const QList<FormField>& fields)
{
    // Options are checked whatever the field's type. A missing "options" key reads as an empty
    // list and passes, which gives a combo without items.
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

QString _text_value(const QVariant& value) { return is_truthy(value) ? value.toString() : QString(); }

// Strings go through parse_float_text, other values through QVariant's own conversion. Whatever
// fails to convert, and NaN, becomes 0.
double _number_value(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString) {
        const std::optional<double> parsed = parse_float_text(value.toString());
        return parsed && !std::isnan(*parsed) ? *parsed : 0.0;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && !std::isnan(number) ? number : 0.0;
}

}  // namespace

// The check runs in the initialiser of fields, so a bad description throws before any widget is
// made.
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
        // With a repeated name both widgets stay in the form and in the Enter order, but inputs
        // points to the later one, which get_data and set_data then use for both fields.
        inputs.insert(name, widget);
        _ordered_widgets.append(widget);
        form->addRow(new QLabel(field.value(QStringLiteral("label"), name).toString()), widget);
    }
    panel_layout->addLayout(form);
    layout->addWidget(panel);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    if (!values.isEmpty()) set_data(values);
    // Comes after the loop because the navigation is given the list of widgets as it stands here.
    // Enter on the last field runs the same accept() as the OK button.
    _navigation = new EnterNavigation(
        _ordered_widgets, [this] { accept(); }, {}, this);
}

QWidget* FormDialog::_build_widget(const FormField& field)
{
    const QString type = field.value(QStringLiteral("type"), QStringLiteral("text")).toString();
    if (type == QLatin1String("multiline")) return new QTextEdit;
    if (type == QLatin1String("number")) {
        auto* spin = new QDoubleSpinBox;
        // The minimum stays at Qt's default of 0, so the range is 0 to 1000000000 with two
        // decimals: setting -5 gives 0, and 12.346 gives 12.35.
        spin->setMaximum(1000000000);
        spin->setDecimals(2);
        return spin;
    }
    if (type == QLatin1String("date")) {
        auto* date = new IconDateEdit;
        date->setCalendarPopup(true);
        date->setDisplayFormat(kDateFormat);
        // A date field that nobody touches therefore returns the day the dialog was built, not an
        // empty value.
        date->setDate(QDate::currentDate());
        return date;
    }
    if (type == QLatin1String("combo")) {
        auto* combo = new QComboBox;
        for (const QVariant& option : field.value(QStringLiteral("options")).toList()) {
            const QVariantList pair = option.toList();
            // _checked has made sure that both elements exist. The data stays a QVariant, so
            // get_data returns it with its type and set_data can search for it.
            combo->addItem(pair[0].toString(), pair[1]);
        }
        return combo;
    }
    return new QLineEdit;
}

QVariantMap FormDialog::get_data() const
{
    QVariantMap values;
    for (const FormField& field : fields) {
        const QString name = field.value(QStringLiteral("name")).toString();
        QWidget* widget = inputs.value(name);
        QVariant value;
        // The widget's class picks the branch, not the "type" text, so a field of an unknown type,
        // built as a line edit, is read as trimmed text.
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            value = line->text().trimmed();
        } else if (auto* text = qobject_cast<QTextEdit*>(widget)) {
            value = text->toPlainText().trimmed();
        } else if (auto* spin = qobject_cast<QDoubleSpinBox*>(widget)) {
            value = spin->value();
        } else if (auto* date = qobject_cast<QDateEdit*>(widget)) {
            value = date->date().toString(kDateFormat);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // A combo without items gives an invalid QVariant, and the name is still put in the
            // result.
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
        // A missing key differs from a null value: the first leaves the widget alone, the second
        // clears a text field and sets a number to 0.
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
            // The text must match the format: "2024-03-05" is taken, while "05/03/2024" doesn't
            // parse and the shown date stays.
            if (is_truthy(value) && parsed.isValid()) date->setDate(parsed);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            const int index = combo->findData(value);
            // findData returns -1 when no item matches, and passing that on would clear the
            // current choice.
            if (index >= 0) combo->setCurrentIndex(index);
        }
    }
}
