#pragma once

#include "operations/test_categories/test_category.h"
#include "pages/forms/record_form_widget.h"

#include <QVariantMap>

#include <functional>
#include <optional>

class IconComboBox;
class ModernInput;
class QLabel;
class QVBoxLayout;

// {name, description} (both trimmed) and the edited category's id, null for a new one.
using CategorySaveCallback = RecordFormWidget::SaveCallback;

// Enters a new test category, optionally from a built-in template, or corrects one. It
// validates and hands the data to its host, which stores it.
class CategoryFormWidget : public RecordFormWidget {
    Q_OBJECT

public:
    CategoryFormWidget(CategorySaveCallback on_save, std::function<void()> on_cancel, QWidget* parent = nullptr);

    // A stored category: edit mode with its fields, no template row; none: add mode with empty
    // fields and the combo on its first item.
    void load_data(const std::optional<TestCategory>& category = std::nullopt);
    void load_template();
    QVariantMap get_data() const override;

    QVBoxLayout* template_wrapper;
    QLabel* template_label;
    IconComboBox* template_combo;
    ModernInput* name_input;
    ModernInput* desc_input;

protected:
    ValidationMessage first_failure(const QVariantMap& values) const override;

private:
    void set_template_row_visible(bool visible);
};
