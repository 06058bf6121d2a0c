/*
 * Lays out the category form and carries values between its fields and a TestCategory. load_data
 * sets the mode and the fields, a choice in the template combo overwrites both texts through
 * load_template, and get_data reads them back. Validation is left to the service's static rule, so
 * the form holds no rule of its own.
 */
#include "pages/test_categories/category_form_widget.h"

#include "data/test_templates.h"
#include "operations/test_categories/test_categories_service.h"
#include "pages/forms/form_look.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/inputs.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

CategoryFormWidget::CategoryFormWidget(CategorySaveCallback on_save, std::function<void()> on_cancel, QWidget* parent)
    : DraftFormWidget(QStringLiteral("CategoryFormWidget"),
                      {QStringLiteral("Add New Category"), QStringLiteral("Edit Category")}, std::move(on_save),
                      std::move(on_cancel), parent, 20)
{
    auto* grid = field_grid(2, 30, 20);

    template_wrapper = new QVBoxLayout;
    template_label = new QLabel(QStringLiteral("Load Template"));
    template_label->setProperty("look", QStringLiteral("test_field_label"));
    template_combo = new IconComboBox;
    template_combo->setFixedHeight(42);
    template_combo->setProperty("look", QStringLiteral("form_combo"));
    template_wrapper->addWidget(template_label);
    template_wrapper->addWidget(template_combo);
    // Spans both columns of row 0; name and description share row 1 beneath it.
    grid->addLayout(template_wrapper, 0, 0, 1, 2);

    name_input = new ModernInput(QStringLiteral("Category Name"));
    desc_input = new ModernInput(QStringLiteral("Description"));
    grid->addWidget(form_labelled(QStringLiteral("Name *"), name_input), 1, 0);
    grid->addWidget(form_labelled(QStringLiteral("Description"), desc_input), 1, 1);
    card_layout->addLayout(grid);

    add_buttons();

    // Carries no data, so its key reads as an empty string and choosing it leaves the fields
    // alone.
    template_combo->addItem(QStringLiteral("-- Select Template --"));
    // `second` is the text shown, `first` the key kept as item data, by which load_template finds
    // the template.
    for (const TemplateEntry& entry : get_category_template_names()) template_combo->addItem(entry.second, entry.first);
    // Connected only now, so filling the combo fills no field.
    connect(template_combo, &QComboBox::currentIndexChanged, this, [this] { load_template(); });

    _tab_order = {template_combo, name_input, desc_input};
    install_form_navigation();
}

// The label and the combo are hidden one by one because a layout is not a widget and has no
// visibility to set.
void CategoryFormWidget::set_template_row_visible(bool visible)
{
    template_label->setVisible(visible);
    template_combo->setVisible(visible);
}

void CategoryFormWidget::load_data(const std::optional<TestCategory>& category)
{
    show_mode(category ? std::optional<qint64>(category->id) : std::nullopt);
    if (category) {
        name_input->setText(category->name);
        desc_input->setText(category->description);
        // The hidden combo keeps its last choice until add mode resets it.
        set_template_row_visible(false);
        return;
    }
    name_input->clear();
    desc_input->clear();
    // Coming from another item this emits currentIndexChanged and runs load_template, which
    // returns at the empty key, so the fields just cleared stay empty.
    template_combo->setCurrentIndex(0);
    set_template_row_visible(true);
}

void CategoryFormWidget::load_template()
{
    const QString key = template_combo->currentData().toString();
    if (key.isEmpty()) return;
    const std::optional<Json> category = get_category_template(key);
    // A key without a template changes neither field.
    if (!category) return;
    name_input->setText(template_text(*category, "name"));
    desc_input->setText(template_text(*category, "description"));
}

TestCategory CategoryFormWidget::get_data() const
{
    // The id is left at its default here; the page puts the edited id in when it saves.
    return {.name = name_input->text().trimmed(), .description = desc_input->text().trimmed()};
}

ValidationMessage CategoryFormWidget::first_failure(const TestCategory& category) const
{
    return TestCategoriesService::entry_failure(category);
}
