#include "pages/collection_centers/collection_center_form_widget.h"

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

const QString kAddTitle = QStringLiteral("Add New Collection Center");

QString text_of(const Record& record, const char* key)
{
    const QVariant value = record.value(QString::fromLatin1(key));
    return value.isNull() ? QString() : value.toString();
}

}  // namespace

CollectionCenterFormWidget::CollectionCenterFormWidget(Db& conn, CenterSaveCallback on_save,
                                                       std::function<void()> on_cancel, QWidget* parent)
    : QWidget(parent), db_conn(conn), on_save_callback(std::move(on_save)), on_cancel_callback(std::move(on_cancel))
{
    setObjectName(QStringLiteral("CollectionCenterFormWidgetInner"));
    setStyleSheet(QStringLiteral("#CollectionCenterFormWidgetInner { background: transparent; }"));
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
    grid->setHorizontalSpacing(30);
    grid->setVerticalSpacing(20);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    name_input = new ModernInput(QStringLiteral("Center Name"));
    address_input = new ModernInput(QStringLiteral("Address"));
    phone_input = new ModernInput(QStringLiteral("Phone"));
    const PhoneRow phone_row = build_phone_row(phone_input, db_conn, theme);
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
    connect(btn_save, &QPushButton::clicked, this, &CollectionCenterFormWidget::on_save_clicked);

    _tab_order = {name_input, address_input, phone_input, email_input, manager_input};
    install_form_navigation();
}

void CollectionCenterFormWidget::load_data(const Record& center)
{
    if (!center.isEmpty()) {
        header_label->setText(QStringLiteral("Edit Collection Center"));
        center_id = center.value(QStringLiteral("id"));
        show_from_start(name_input, text_of(center, "name"));
        show_from_start(address_input, text_of(center, "address"));
        show_from_start(phone_input, text_of(center, "phone"));
        show_from_start(email_input, text_of(center, "email"));
        show_from_start(manager_input, text_of(center, "manager_name"));
        return;
    }
    header_label->setText(kAddTitle);
    center_id = QVariant();
    for (ModernInput* input : {name_input, address_input, phone_input, email_input, manager_input}) input->clear();
}

QVariantMap CollectionCenterFormWidget::get_data() const
{
    return {
        {QStringLiteral("name"), name_input->text().trimmed()},
        {QStringLiteral("address"), address_input->text().trimmed()},
        {QStringLiteral("phone"), phone_with_dialling_code(phone_input->text(), phone_country_combo)},
        {QStringLiteral("email"), email_input->text().trimmed()},
        {QStringLiteral("manager_name"), manager_input->text().trimmed()},
    };
}

void CollectionCenterFormWidget::on_save_clicked()
{
    const QVariantMap values = get_data();
    const ValidationMessage message = run_validations({
        validate_required(values.value(QStringLiteral("name")), QStringLiteral("Center Name")),
        validate_email(values.value(QStringLiteral("email")).toString()),
        validate_phone(values.value(QStringLiteral("phone")).toString()),
    });
    if (message) {
        show_warning(this, QStringLiteral("Validation Error"), *message);
        return;
    }
    on_save_callback(values, center_id);
}
