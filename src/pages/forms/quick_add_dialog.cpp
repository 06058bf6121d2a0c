/*
 * Supplies the common frame of the quick-add dialogs: labelled rows in a body, footer buttons and
 * one save path that ends with new_id set. A derived constructor adds its rows and then calls
 * finish() once. accept() goes through the permission, the derived check and the derived write in
 * that order, and run_quick_add() uses the resulting id to select the record in the opener's
 * picker.
 */
#include "pages/forms/quick_add_dialog.h"

#include "pages/forms/searchable_combo.h"
#include "ui/icon_combo_box.h"
#include "ui/icons.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/save_error_text.h"
#include "ui/theme_colors.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <exception>

QuickAddDialog::QuickAddDialog(const QString& module_name, const QString& title, QWidget* parent, int width, int height)
    : ModernDialog(title, parent, width, height), module(module_name), fields_(new QWidget)
{
    // add_field() and finish() fetch this layout back and cast it to QVBoxLayout unchecked, so its
    // type cannot change here alone.
    auto* layout = new QVBoxLayout(fields_);
    layout->setContentsMargins(0, 0, 0, 0);
    body_layout->addWidget(fields_);
}

void QuickAddDialog::add_field(const QString& label, QWidget* field)
{
    auto* layout = static_cast<QVBoxLayout*>(fields_->layout());
    layout->addWidget(new QLabel(label));
    layout->addWidget(field);
}

QPushButton* QuickAddDialog::add_picker_row(const QString& label, QComboBox* picker, const QString& plus_module)
{
    auto* row = new QWidget;
    auto* row_layout = new QHBoxLayout(row);
    row_layout->setContentsMargins(0, 0, 0, 0);
    row_layout->setSpacing(10);
    row_layout->addWidget(picker, 1);
    auto* plus = new PrimaryButton(QString(), load_svg_icon(QStringLiteral("plus"), ON_ACCENT, 20));
    plus->setFixedSize(42, 42);
    row_layout->addWidget(plus);
    // The guard takes `plus_module`, not the dialog's own module: inside the collector dialog the
    // "+" depends on the right to create centres.
    guard_button(plus, this, plus_module, QStringLiteral("create"));
    add_field(label, row);
    return plus;
}

void QuickAddDialog::finish(const QList<QWidget*>& tab_order)
{
    // The stretch keeps the rows together at the top. A row added after finish() would land below
    // it.
    static_cast<QVBoxLayout*>(fields_->layout())->addStretch();
    add_action_buttons(QStringLiteral("Save"), QStringLiteral("Cancel"));
    _tab_order = tab_order;
    install_form_navigation();
}

void QuickAddDialog::accept()
{
    // The "+" that opened the dialog followed the right when it was drawn; it may have changed.
    if (!enforce_permission(this, module, QStringLiteral("create"))) return;
    if (const ValidationMessage message = check_required()) {
        show_warning(this, QStringLiteral("Validation"), *message);
        return;
    }
    // If the write throws, new_id is not assigned and the dialog stays open, so the user can
    // correct the input and save again.
    try {
        new_id = write_record();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), error_text(error));
        return;
    }
    // The base version closes the dialog; calling plain accept() here would recurse. It is reached
    // only after write_record() has returned an id.
    ModernDialog::accept();
}

QString QuickAddDialog::trimmed_text(const ModernInput* input) { return input->text().trimmed(); }

ValidationMessage QuickAddDialog::required(const ModernInput* input, const QString& message)
{
    if (trimmed_text(input).isEmpty()) return message;
    return std::nullopt;
}

IconComboBox* QuickAddDialog::make_picker(const QString& placeholder)
{
    auto* picker = new IconComboBox;
    // Has to precede the lineEdit() call, which returns null for a combo that is not editable.
    setup_searchable_combo(picker);
    picker->setFixedHeight(42);
    picker->setProperty("look", QStringLiteral("form_combo"));
    picker->lineEdit()->setPlaceholderText(placeholder);
    return picker;
}

QList<PickerEntry> QuickAddDialog::named_entries(const NamedChoices& choices)
{
    QList<PickerEntry> entries;
    for (const NamedChoice& choice : choices) entries.append({choice.name, choice.id});
    return entries;
}

bool QuickAddDialog::has_choice(const QComboBox* picker)
{
    // With no current entry currentData() is invalid, and an entry may carry a null id; both count
    // as no choice. The visible text plays no part, and an id of 0 would count as a choice.
    const QVariant id = picker->currentData();
    return id.isValid() && !id.isNull();
}

bool run_quick_add(QuickAddDialog& dialog, QComboBox* picker, const std::function<void()>& refill)
{
    if (dialog.exec() != QDialog::Accepted || !dialog.new_id) return false;
    // The refill must come before the selection, since the picker does not list the new id until
    // its entries are read again.
    refill();
    select_picker_id(picker, *dialog.new_id);
    return true;
}
