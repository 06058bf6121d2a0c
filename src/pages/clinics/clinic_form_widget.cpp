#include "pages/clinics/clinic_form_widget.h"

#include "pages/forms/form_look.h"
#include "ui/message_box.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/form_navigation/phone_row.h"
#include "ui/widgets/inputs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kAddTitle = QStringLiteral("Add New Hospital");

}  // namespace

ClinicFormWidget::ClinicFormWidget(Db& conn, ClinicSaveCallback on_save, std::function<void()> on_cancel,
                                   QWidget* parent)
    : QWidget(parent), db_conn(conn), on_save_callback(std::move(on_save)), on_cancel_callback(std::move(on_cancel))
{
    setObjectName(QStringLiteral("ClinicFormWidgetInner"));
    setStyleSheet(QStringLiteral("#ClinicFormWidgetInner { background: transparent; }"));
    const Theme& theme = current_theme;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    card = new FlatCard;
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(24, 20, 24, 24);
    card_layout->setSpacing(18);

    header_label = new QLabel(kAddTitle);
    header_label->setStyleSheet(
        QStringLiteral("font-size: 20px; font-weight: bold; color: %1;").arg(theme.text_primary));
    card_layout->addWidget(header_label);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(14);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    name_input = new ModernInput(QStringLiteral("Hospital Name"));
    address_input = new ModernInput(QStringLiteral("Address"));
    contact_input = new ModernInput(QStringLiteral("Contact Number"));
    const PhoneRow phone_row = build_phone_row(contact_input, db_conn, theme);
    phone_container = phone_row.container;
    phone_country_combo = phone_row.combo;
    grid->addWidget(form_labelled(QStringLiteral("Hospital Name *"), name_input), 0, 0);
    grid->addWidget(form_labelled(QStringLiteral("Address"), address_input), 0, 1);
    grid->addWidget(form_labelled(QStringLiteral("Contact Number"), phone_container), 1, 0, 1, 2);
    card_layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 10, 0, 0);
    buttons->addStretch();
    btn_cancel = form_close_button();
    btn_save = new PrimaryButton(QStringLiteral("Save"));
    btn_save->setFixedSize(120, 42);
    buttons->addWidget(btn_cancel);
    buttons->addWidget(btn_save);
    card_layout->addLayout(buttons);
    outer->addWidget(card, 0, Qt::AlignTop);

    connect(btn_cancel, &QPushButton::clicked, this, [this] { on_cancel_callback(); });
    connect(btn_save, &QPushButton::clicked, this, &ClinicFormWidget::on_save_clicked);

    _tab_order = {name_input, address_input, contact_input};
    install_form_navigation();
}

void ClinicFormWidget::load_data(const Record& clinic)
{
    if (!clinic.isEmpty()) {
        header_label->setText(QStringLiteral("Edit Hospital"));
        clinic_id = clinic.value(QStringLiteral("id"));
        show_from_start(name_input, clinic.value(QStringLiteral("name")).toString());
        show_from_start(address_input, clinic.value(QStringLiteral("address")).toString());
        show_from_start(contact_input, clinic.value(QStringLiteral("contact_number")).toString());
        return;
    }
    header_label->setText(kAddTitle);
    clinic_id = QVariant();
    name_input->clear();
    address_input->clear();
    contact_input->clear();
}

QVariantMap ClinicFormWidget::get_data() const
{
    return {
        {QStringLiteral("name"), name_input->text().trimmed()},
        {QStringLiteral("address"), address_input->text().trimmed()},
        {QStringLiteral("contact_number"), phone_with_dialling_code(contact_input->text(), phone_country_combo)},
    };
}

void ClinicFormWidget::on_save_clicked()
{
    const QVariantMap values = get_data();
    const ValidationMessage message = run_validations({
        validate_required(values.value(QStringLiteral("name")), QStringLiteral("Hospital Name")),
        validate_phone(values.value(QStringLiteral("contact_number")).toString()),
    });
    if (message) {
        show_warning(this, QStringLiteral("Validation Error"), *message);
        return;
    }
    on_save_callback(values, clinic_id);
}
