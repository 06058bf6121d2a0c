#pragma once

#include "data/record.h"
#include "ui/widgets/form_navigation/form_navigation_mixin.h"

#include <QVariant>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class Db;
class FlatCard;
class ModernInput;
class PrimaryButton;
class QComboBox;
class QLabel;
class QPushButton;

// {name, address, contact_number} (texts, trimmed; the number after its dialling code) and the
// edited hospital's id, null for a new one.
using ClinicSaveCallback = std::function<void(const QVariantMap& values, const QVariant& clinic_id)>;

// Enters a new hospital or corrects one: its name, address and contact number. It checks the
// input and hands it to its host, which stores it; it reads the database only for the default
// dialling code.
class ClinicFormWidget : public QWidget, public FormNavigationMixin {
    Q_OBJECT

public:
    ClinicFormWidget(Db& conn, ClinicSaveCallback on_save, std::function<void()> on_cancel, QWidget* parent = nullptr);

    // A non-empty record: edit mode with its fields, the stored number whole; otherwise add mode
    // with empty fields. The dialling code keeps its selection either way.
    void load_data(const Record& clinic = {});
    QVariantMap get_data() const;
    // The first failing check in a "Validation Error" box (the name before the phone), else the
    // save callback.
    void on_save_clicked();

    Db& db_conn;
    QVariant clinic_id;

    FlatCard* card;
    QLabel* header_label;
    ModernInput* name_input;
    ModernInput* address_input;
    ModernInput* contact_input;
    QWidget* phone_container;
    QComboBox* phone_country_combo;
    QPushButton* btn_cancel;
    PrimaryButton* btn_save;

protected:
    void _on_nav_end() override { on_save_clicked(); }

private:
    ClinicSaveCallback on_save_callback;
    std::function<void()> on_cancel_callback;
};
