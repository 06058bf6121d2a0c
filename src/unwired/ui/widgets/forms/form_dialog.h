#pragma once

#include "ui/widgets/form_navigation/enter_navigation.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QVariantMap>

// One field: "name" (required), "label" (defaults to the name), "type" ("text", "multiline",
// "number", "date", "combo"; anything else is text) and, for combos, "options": a list of
// (item text, item data) pairs.
using FormField = QVariantMap;

// A quick form built from field descriptions. Enter moves to the next field, Shift+Enter to the
// previous one, Enter on the last field accepts; the field Enter reaches carries a 2 px mark.
// It validates nothing; the caller reads get_data() after it closes.
class FormDialog : public QDialog {
    Q_OBJECT

public:
    // Throws std::invalid_argument for a field without "name" or an option that is not a pair.
    FormDialog(const QString& title, const QList<FormField>& form_fields, const QVariantMap& values = {},
               QWidget* parent = nullptr);

    // Name -> value: trimmed text, a double, a "yyyy-MM-dd" date or the chosen item's data.
    QVariantMap get_data() const;
    // Writes the fields whose names are keys of `values`; unusable values leave numbers at 0,
    // dates and combo choices as they were.
    void set_data(const QVariantMap& values);

    const QList<FormField> fields;
    // A repeated name keeps the widget of its last field.
    QMap<QString, QWidget*> inputs;
    const QList<NavEntry>& nav_targets() const { return _navigation->targets(); }
    QWidget* last_highlighted() const { return _navigation->last_highlighted(); }

private:
    QWidget* _build_widget(const FormField& field);

    QList<QWidget*> _ordered_widgets;
    EnterNavigation* _navigation = nullptr;
};
