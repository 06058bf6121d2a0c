#include "pages/test_categories/category_form_widget.h"

#include "data/test_templates.h"
#include "pages/forms/form_look.h"
#include "ui/icon_combo_box.h"
#include "ui/message_box.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/inputs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kAddTitle = QStringLiteral("Add New Category");

}  // namespace

CategoryFormWidget::CategoryFormWidget(Db& conn, CategorySaveCallback on_save, std::function<void()> on_cancel,
                                       QWidget* parent)
    : QWidget(parent), db_conn(conn), on_save_callback(std::move(on_save)), on_cancel_callback(std::move(on_cancel))
{
    setObjectName(QStringLiteral("CategoryFormWidgetInner"));
    setStyleSheet(QStringLiteral("#CategoryFormWidgetInner { background: transparent; }"));
    const Theme& theme = current_theme;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    card = new FlatCard;
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(24, 20, 24, 20);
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

    template_wrapper = new QVBoxLayout;
    template_label = new QLabel(QStringLiteral("Load Template"));
    template_label->setStyleSheet(QStringLiteral("color: %1; font-weight: 500;").arg(theme.text_secondary));
    template_combo = new IconComboBox;
    template_combo->setFixedHeight(42);
    template_combo->setStyleSheet(form_combo_style());
    template_wrapper->addWidget(template_label);
    template_wrapper->addWidget(template_combo);
    grid->addLayout(template_wrapper, 0, 0, 1, 2);

    name_input = new ModernInput(QStringLiteral("Category Name"));
    desc_input = new ModernInput(QStringLiteral("Description"));
    grid->addWidget(form_labelled(QStringLiteral("Name *"), name_input), 1, 0);
    grid->addWidget(form_labelled(QStringLiteral("Description"), desc_input), 1, 1);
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
    connect(btn_save, &QPushButton::clicked, this, &CategoryFormWidget::on_save_clicked);

    template_combo->addItem(QStringLiteral("-- Select Template --"));
    for (const TemplateEntry& entry : get_category_template_names()) template_combo->addItem(entry.second, entry.first);
    // Connected only now, so filling the combo fills no field.
    connect(template_combo, &QComboBox::currentIndexChanged, this, [this] { load_template(); });

    _tab_order = {template_combo, name_input, desc_input};
    install_form_navigation();
}

void CategoryFormWidget::set_template_row_visible(bool visible)
{
    template_label->setVisible(visible);
    template_combo->setVisible(visible);
}

void CategoryFormWidget::load_data(const Record& record)
{
    if (!record.isEmpty()) {
        header_label->setText(QStringLiteral("Edit Category"));
        category_id = record.value(QStringLiteral("id"));
        name_input->setText(record.value(QStringLiteral("name")).toString());
        desc_input->setText(record.value(QStringLiteral("description")).toString());
        set_template_row_visible(false);
        return;
    }
    header_label->setText(kAddTitle);
    category_id = QVariant();
    name_input->clear();
    desc_input->clear();
    template_combo->setCurrentIndex(0);
    set_template_row_visible(true);
}

void CategoryFormWidget::load_template()
{
    const QString key = template_combo->currentData().toString();
    if (key.isEmpty()) return;
    const std::optional<Json> category = get_category_template(key);
    if (!category) return;
    name_input->setText(template_text(*category, "name"));
    desc_input->setText(template_text(*category, "description"));
}

QVariantMap CategoryFormWidget::get_data() const
{
    return {{QStringLiteral("name"), name_input->text().trimmed()},
            {QStringLiteral("description"), desc_input->text().trimmed()}};
}

void CategoryFormWidget::on_save_clicked()
{
    const QVariantMap values = get_data();
    const ValidationMessage error =
        run_validations({validate_required(values.value(QStringLiteral("name")), QStringLiteral("Category name"))});
    if (error) {
        show_warning(this, QStringLiteral("Validation Error"), *error);
        return;
    }
    on_save_callback(values, category_id);
}
