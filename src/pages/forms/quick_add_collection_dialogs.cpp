/*
 * Stores a collection centre or a sample collector from a small dialog each, where a collector
 * must belong to a centre. Both constructors add their rows and end with finish(). The base
 * class's accept() calls check_required() before write_record(), so the write methods take the
 * required input as present. The collector dialog can open the centre dialog on top of itself and
 * then selects the centre just added.
 */
#include "pages/forms/quick_add_dialogs.h"

#include "operations/collection_centers/collection_centers_service.h"
#include "operations/common/services.h"
#include "operations/sample_collectors/collector_choices.h"
#include "pages/forms/searchable_combo.h"
#include "ui/icon_combo_box.h"
#include "ui/popup_list_look.h"
#include "ui/theme.h"
#include "ui/widgets/inputs.h"

#include <QPushButton>

// Passes its own 500 by 300 in place of the base defaults of 850 and 0, which the collector dialog
// keeps.
QuickAddCenterDialog::QuickAddCenterDialog(CollectionCentersService& centers, QWidget* parent)
    : QuickAddDialog(QStringLiteral("collection_centers"), QStringLiteral("Add Center"), parent, 500, 300),
      name_input(new ModernInput(QStringLiteral("Center Name *"))),
      address_input(new ModernInput(QStringLiteral("Address"))), _centers(centers)
{
    add_field(QStringLiteral("Center Name *"), name_input);
    add_field(QStringLiteral("Address"), address_input);
    finish({name_input, address_input});
}

ValidationMessage QuickAddCenterDialog::check_required() const
{
    // Only the name is required; a blank address goes to the service as an empty string.
    return required(name_input, QStringLiteral("Center Name is required"));
}

qint64 QuickAddCenterDialog::write_record()
{
    return _centers.add_named(trimmed_text(name_input), trimmed_text(address_input));
}

QuickAddCollectorDialog::QuickAddCollectorDialog(Services& services, QWidget* parent)
    : QuickAddDialog(QStringLiteral("sample_collectors"), QStringLiteral("Add Sample Collector"), parent),
      fname_input(new ModernInput(QStringLiteral("First Name *"))),
      lname_input(new ModernInput(QStringLiteral("Last Name"))),
      center_combo(make_picker(QStringLiteral("Search Center..."))), _services(services)
{
    _populate_centers();
    add_field(QStringLiteral("First Name *"), fname_input);
    add_field(QStringLiteral("Last Name"), lname_input);
    // The returned "+" is guarded by the right to create centres but does nothing until its click
    // is connected here.
    QPushButton* plus =
        add_picker_row(QStringLiteral("Center Name *"), center_combo, QStringLiteral("collection_centers"));
    connect(plus, &QPushButton::clicked, this, &QuickAddCollectorDialog::on_quick_add_center);
    finish({fname_input, lname_input, center_combo});
}

void QuickAddCollectorDialog::_populate_centers()
{
    fill_picker(center_combo, named_entries(_services.collection_centers.choices()), popup_list_sheet(current_theme),
                QStringLiteral("-- Select Center --"));
}

void QuickAddCollectorDialog::on_quick_add_center()
{
    QuickAddCenterDialog dialog(_services.collection_centers, this);
    // Only the centre picker is refilled, so names already typed in this dialog stay.
    run_quick_add(dialog, center_combo, [this] { _populate_centers(); });
}

ValidationMessage QuickAddCollectorDialog::check_required() const
{
    // The name is tested first, so with both name and centre missing only the name is reported.
    if (const ValidationMessage message = required(fname_input, QStringLiteral("First Name is required")))
        return message;
    if (!has_choice(center_combo)) return QStringLiteral("Center is required");
    return std::nullopt;
}

qint64 QuickAddCollectorDialog::write_record()
{
    // A blank last name is passed as no value, not as an empty string: "  " trims to "" and
    // becomes nullopt, while " Smith " is passed as "Smith".
    const QString last_name = trimmed_text(lname_input);
    // The centre id would read as 0 if the picker held no record; has_choice() in check_required()
    // has ruled that out by now.
    return _services.sample_collectors.add_named(trimmed_text(fname_input),
                                                 last_name.isEmpty() ? std::nullopt : std::optional<QString>(last_name),
                                                 center_combo->currentData().toLongLong());
}
