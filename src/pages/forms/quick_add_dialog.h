#pragma once

#include "ui/widgets/form_navigation/form_navigation_mixin.h"
#include "ui/widgets/modern_dialog.h"

#include "operations/common/named_choice.h"

#include <QString>

#include <functional>
#include <optional>

class IconComboBox;
class ModernInput;
class QComboBox;
class QPushButton;
struct PickerEntry;

// A small dialog that creates one missing reference record from inside a form. Save (or Enter
// past the last field) asks for the module's create right again, runs the dialog's own
// required-field checks ("Validation"), stores the row in one write and closes with
// `new_id` set; a failed check or write keeps the dialog open as typed, with nothing stored.
class QuickAddDialog : public ModernDialog, public FormNavigationMixin {
    Q_OBJECT

public:
    QuickAddDialog(const QString& module_name, const QString& title, QWidget* parent, int width = 850, int height = 0);

    void accept() override;

    const QString module;
    std::optional<qint64> new_id;

protected:
    virtual ValidationMessage check_required() const = 0;
    // Stores the record through its service, which commits or throws with nothing stored; its id.
    virtual qint64 write_record() = 0;
    void _on_nav_end() override { accept(); }

    // A label above `field` in the body.
    void add_field(const QString& label, QWidget* field);
    // A picker with a "+" beside it, which shows only with the create right of `plus_module`.
    QPushButton* add_picker_row(const QString& label, QComboBox* picker, const QString& plus_module);
    // Called once the fields are in place: the footer buttons and Enter navigation.
    void finish(const QList<QWidget*>& tab_order);

    // The dialogs' shared pieces: a blank-means-missing check, a searchable picker, picker
    // entries of named choices, and whether the picker holds a record.
    static QString trimmed_text(const ModernInput* input);
    static ValidationMessage required(const ModernInput* input, const QString& message);
    static IconComboBox* make_picker(const QString& placeholder);
    static QList<PickerEntry> named_entries(const NamedChoices& choices);
    static bool has_choice(const QComboBox* picker);

private:
    QWidget* fields_;
};

// The opener's part: runs the dialog; after a save refills the picker with `refill` and selects
// the new row. True when a row was added.
bool run_quick_add(QuickAddDialog& dialog, QComboBox* picker, const std::function<void()>& refill);
