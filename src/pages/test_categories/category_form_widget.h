#pragma once

#include "data/record.h"
#include "ui/widgets/form_navigation/form_navigation_mixin.h"

#include <QVariant>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class Db;
class FlatCard;
class IconComboBox;
class ModernInput;
class PrimaryButton;
class QLabel;
class QPushButton;
class QVBoxLayout;

// {name, description} (both trimmed) and the edited category's id, null for a new one.
using CategorySaveCallback = std::function<void(const QVariantMap& data, const QVariant& category_id)>;

// Enters a new test category, optionally from a built-in template, or corrects one. It
// validates and hands the data to its host, which stores it.
class CategoryFormWidget : public QWidget, public FormNavigationMixin {
    Q_OBJECT

public:
    CategoryFormWidget(Db& conn, CategorySaveCallback on_save, std::function<void()> on_cancel,
                       QWidget* parent = nullptr);

    // A non-empty record: edit mode with its fields, no template row; otherwise add mode with
    // empty fields and the combo on its first item.
    void load_data(const Record& record = {});
    void load_template();
    QVariantMap get_data() const;
    void on_save_clicked();

    Db& db_conn;
    QVariant category_id;

    FlatCard* card;
    QLabel* header_label;
    QVBoxLayout* template_wrapper;
    QLabel* template_label;
    IconComboBox* template_combo;
    ModernInput* name_input;
    ModernInput* desc_input;
    QPushButton* btn_cancel;
    PrimaryButton* btn_save;

protected:
    void _on_nav_end() override { on_save_clicked(); }

private:
    void set_template_row_visible(bool visible);

    CategorySaveCallback on_save_callback;
    std::function<void()> on_cancel_callback;
};
