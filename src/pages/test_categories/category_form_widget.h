#pragma once

#include "data/record.h"
#include "pages/forms/record_form_widget.h"

#include <QVariantMap>

#include <functional>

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
    CategoryFormWidget(Db& conn, CategorySaveCallback on_save, std::function<void()> on_cancel,
                       QWidget* parent = nullptr);

    // A non-empty record: edit mode with its fields, no template row; otherwise add mode with
    // empty fields and the combo on its first item.
    void load_data(const Record& record = {});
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
