#include "pages/pathologists/pathologist_form_widget.h"

#include "pages/forms/form_look.h"
#include "pages/pathologists/file_upload_widget.h"
#include "ui/message_box.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/form_navigation/form_validators.h"
#include "ui/widgets/inputs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kAddTitle = QStringLiteral("Add New Pathologist");

QString text_of(const Record& record, const char* key)
{
    const QVariant value = record.value(QString::fromLatin1(key));
    return value.isNull() ? QString() : value.toString();
}

}  // namespace

PathologistFormWidget::PathologistFormWidget(Db& conn, PathologistSaveCallback on_save, std::function<void()> on_cancel,
                                             QWidget* parent)
    : QWidget(parent), db_conn(conn), on_save_callback(std::move(on_save)), on_cancel_callback(std::move(on_cancel))
{
    setObjectName(QStringLiteral("PathologistFormWidgetInner"));
    setStyleSheet(QStringLiteral("#PathologistFormWidgetInner { background: transparent; }"));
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
    name_input = new ModernInput(QStringLiteral("Pathologist Name"));
    education_input = new ModernInput(QStringLiteral("Education (e.g., MBBS, MD)"));
    designation_input = new ModernInput(QStringLiteral("Designation"));
    signature_input = new FileUploadWidget(QStringLiteral("Select signature image"));
    grid->addWidget(form_labelled(QStringLiteral("Name *"), name_input), 0, 0);
    grid->addWidget(form_labelled(QStringLiteral("Education"), education_input), 0, 1);
    grid->addWidget(form_labelled(QStringLiteral("Designation"), designation_input), 1, 0);
    grid->addWidget(form_labelled(QStringLiteral("Signature"), signature_input), 1, 1);
    card_layout->addLayout(grid);

    default_checkbox = new QCheckBox(QStringLiteral("Set as Default Pathologist"));
    default_checkbox->setStyleSheet(
        QStringLiteral("QCheckBox { color: %1; font-size: 14px; padding: 4px; }"
                       "QCheckBox::indicator { width: 18px; height: 18px; border: 2px solid %2; border-radius: 4px; "
                       "background-color: %3; }"
                       "QCheckBox::indicator:hover { border-color: %4; }"
                       "QCheckBox::indicator:checked { background-color: %4; border-color: %4; }")
            .arg(theme.text_primary, theme.border, theme.bg_surface, theme.primary));
    card_layout->addWidget(default_checkbox);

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
    connect(btn_save, &QPushButton::clicked, this, &PathologistFormWidget::on_save_clicked);

    // Down the left column, then the top of the right one; Enter on education saves.
    _tab_order = {name_input, designation_input, education_input};
    install_form_navigation();
}

void PathologistFormWidget::load_data(const Record& record)
{
    if (record.isEmpty()) {
        header_label->setText(kAddTitle);
        pathologist_id = QVariant();
        name_input->clear();
        education_input->clear();
        designation_input->clear();
        signature_input->set_file_path(QString());
        default_checkbox->setChecked(false);
        return;
    }
    header_label->setText(QStringLiteral("Edit Pathologist"));
    pathologist_id = record.value(QStringLiteral("id"));
    show_from_start(name_input, text_of(record, "name"));
    show_from_start(education_input, text_of(record, "education"));
    show_from_start(designation_input, text_of(record, "designation"));
    signature_input->set_file_path(text_of(record, "signature"));
    default_checkbox->setChecked(record.value(QStringLiteral("is_default")).toLongLong() != 0);
}

QVariantMap PathologistFormWidget::get_data() const
{
    return {{QStringLiteral("name"), name_input->text().trimmed()},
            {QStringLiteral("education"), education_input->text().trimmed()},
            {QStringLiteral("designation"), designation_input->text().trimmed()},
            {QStringLiteral("signature"), signature_input->get_file_path()},
            {QStringLiteral("is_default"), default_checkbox->isChecked()}};
}

void PathologistFormWidget::on_save_clicked()
{
    const QVariantMap values = get_data();
    const ValidationMessage error = FormValidators::run_validations(
        {FormValidators::validate_required(values.value(QStringLiteral("name")), QStringLiteral("Name"))});
    if (error) {
        show_warning(this, QStringLiteral("Validation Error"), *error);
        return;
    }
    on_save_callback(values, pathologist_id);
}
