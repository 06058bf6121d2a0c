#pragma once

#include "operations/test_categories/test_category.h"
#include "pages/forms/record_form_widget.h"

#include <functional>
#include <optional>

class IconComboBox;
class ModernInput;
class QLabel;
class QVBoxLayout;

// The category as entered (both texts trimmed, id 0) and the edited category's id, none for a
// new one.
using CategorySaveCallback = DraftFormWidget<TestCategory>::SaveCallback;

// Enters a new test category, optionally from a built-in template, or corrects one. It
// validates and hands the data to its host, which stores it.
class CategoryFormWidget : public DraftFormWidget<TestCategory> {
    Q_OBJECT

public:
    CategoryFormWidget(CategorySaveCallback on_save, std::function<void()> on_cancel, QWidget* parent = nullptr);

    // A stored category: edit mode with its fields, no template row; none: add mode with empty
    // fields and the combo on its first item.
    void load_data(const std::optional<TestCategory>& category = std::nullopt);
    void load_template();
    TestCategory get_data() const override;

    QVBoxLayout* template_wrapper;
    QLabel* template_label;
    IconComboBox* template_combo;
    ModernInput* name_input;
    ModernInput* desc_input;

protected:
    ValidationMessage first_failure(const TestCategory& category) const override;

private:
    void set_template_row_visible(bool visible);
};
