#pragma once

#include "data/record.h"
#include "ui/widgets/form_navigation/form_navigation_mixin.h"

#include <QVariant>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class Db;
class FileUploadWidget;
class FlatCard;
class ModernInput;
class PrimaryButton;
class QCheckBox;
class QLabel;
class QPushButton;

// {name, education, designation} trimmed, signature as picked, is_default as a bool; and the
// edited pathologist's id, null for a new one.
using PathologistSaveCallback = std::function<void(const QVariantMap& data, const QVariant& pathologist_id)>;

// Enters or corrects one pathologist who signs reports. It validates and hands the data to its
// host (the pathologists page, or the report form's quick add), which stores it.
class PathologistFormWidget : public QWidget, public FormNavigationMixin {
    Q_OBJECT

public:
    PathologistFormWidget(Db& conn, PathologistSaveCallback on_save, std::function<void()> on_cancel,
                          QWidget* parent = nullptr);

    // A non-empty record: edit mode with its values; otherwise add mode with empty fields.
    void load_data(const Record& record = {});
    QVariantMap get_data() const;
    void on_save_clicked();

    Db& db_conn;
    QVariant pathologist_id;

    FlatCard* card;
    QLabel* header_label;
    ModernInput* name_input;
    ModernInput* education_input;
    ModernInput* designation_input;
    FileUploadWidget* signature_input;
    QCheckBox* default_checkbox;
    QPushButton* btn_cancel;
    PrimaryButton* btn_save;

protected:
    void _on_nav_end() override { on_save_clicked(); }

private:
    PathologistSaveCallback on_save_callback;
    std::function<void()> on_cancel_callback;
};
