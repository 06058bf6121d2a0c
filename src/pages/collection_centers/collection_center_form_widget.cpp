/*
 * Shows a centre's fields for entry and reads them back as a CollectionCenter. load_data() has to
 * run before each use, since one form serves record after record: it sets the mode, remembers the
 * centre in _loaded and fills the fields. get_data() then collects the input, and first_failure()
 * judges it against _loaded.
 */
#include "pages/collection_centers/collection_center_form_widget.h"

#include "operations/collection_centers/collection_centers_service.h"
#include "operations/settings/settings_service.h"
#include "pages/forms/form_look.h"
#include "ui/theme.h"
#include "ui/widgets/form_navigation/phone_row.h"
#include "ui/widgets/inputs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>

CollectionCenterFormWidget::CollectionCenterFormWidget(const SettingsService& settings, CenterSaveCallback on_save,
                                                       std::function<void()> on_cancel, QWidget* parent)
    : DraftFormWidget(QStringLiteral("CollectionCenterFormWidget"),
                      {QStringLiteral("Add New Collection Center"), QStringLiteral("Edit Collection Center")},
                      std::move(on_save), std::move(on_cancel), parent)
{
    auto* grid = field_grid(2, 30, 20);
    name_input = new ModernInput(QStringLiteral("Center Name"));
    address_input = new ModernInput(QStringLiteral("Address"));
    phone_input = new ModernInput(QStringLiteral("Phone"));
    // The row is built around phone_input, so the grid below takes the container and not the input
    // itself.
    const PhoneRow phone_row = build_phone_row(phone_input, settings, current_theme);
    phone_container = phone_row.container;
    phone_country_combo = phone_row.combo;
    email_input = new ModernInput(QStringLiteral("Email"));
    manager_input = new ModernInput(QStringLiteral("Manager Name"));
    grid->addWidget(form_labelled(QStringLiteral("Center Name *"), name_input), 0, 0);
    grid->addWidget(form_labelled(QStringLiteral("Address"), address_input), 0, 1);
    grid->addWidget(form_labelled(QStringLiteral("Phone"), phone_container), 1, 0);
    grid->addWidget(form_labelled(QStringLiteral("Email"), email_input), 1, 1);
    grid->addWidget(form_labelled(QStringLiteral("Manager Name"), manager_input), 2, 0);
    card_layout->addLayout(grid);
    add_buttons();

    // Set before install_form_navigation(), which takes no arguments and so depends on the member.
    // The order follows the grid row by row, and the dialling code's combo box is not in it.
    _tab_order = {name_input, address_input, phone_input, email_input, manager_input};
    install_form_navigation();
}

void CollectionCenterFormWidget::load_data(const std::optional<CollectionCenter>& center)
{
    show_mode(center ? std::optional<qint64>(center->id) : std::nullopt);
    // Assigned for a new centre too; otherwise the centre edited before would still be the one
    // first_failure() compares with.
    _loaded = center;
    _texts.start_new();
    if (!center) {
        // The phone input is left out here because show_new() resets the whole phone row, dialling
        // code included.
        for (ModernInput* input : {name_input, address_input, email_input, manager_input}) input->clear();
        phone_container->show_new();
        return;
    }
    // Texts go in through _texts and must come out through text_of(): that pairing lets an
    // untouched field return exactly what was stored, so correcting one field does not alter the
    // others.
    _texts.show(name_input, center->name);
    _texts.show(address_input, center->address);
    phone_container->show_stored(center->phone);
    _texts.show(email_input, center->email);
    _texts.show(manager_input, center->manager_name);
}

CollectionCenter CollectionCenterFormWidget::get_data() const
{
    // The id is not filled in here; whoever stores the centre sets it from the id passed beside
    // the data.
    return {
        .name = _texts.text_of(name_input),
        .address = _texts.text_of(address_input),
        .phone = phone_container->phone(),
        .email = _texts.text_of(email_input),
        .manager_name = _texts.text_of(manager_input),
    };
}

ValidationMessage CollectionCenterFormWidget::first_failure(const CollectionCenter& center) const
{
    // Called on the class without a service object, which is why this form needs only the
    // settings.
    return CollectionCentersService::entry_failure(center, _loaded);
}
