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

// {name, address, phone, email, manager_name} (texts, trimmed; the phone after its dialling
// code) and the edited centre's id, null for a new one.
using CenterSaveCallback = std::function<void(const QVariantMap& values, const QVariant& center_id)>;

// Enters a new collection centre or corrects one: name, address, phone, e-mail and manager. It
// checks the input and hands it to its host (the centres page, or a form adding a missing
// centre), which stores it; it reads the database only for the default dialling code.
class CollectionCenterFormWidget : public QWidget, public FormNavigationMixin {
    Q_OBJECT

public:
    CollectionCenterFormWidget(Db& conn, CenterSaveCallback on_save, std::function<void()> on_cancel,
                               QWidget* parent = nullptr);

    // A non-empty record: edit mode with its fields, the stored phone whole; otherwise add mode
    // with empty fields. The dialling code keeps its selection either way.
    void load_data(const Record& center = {});
    QVariantMap get_data() const;
    // The first failing check in a "Validation Error" box (name, then e-mail, then phone), else
    // the save callback.
    void on_save_clicked();

    Db& db_conn;
    QVariant center_id;

    FlatCard* card;
    QLabel* header_label;
    ModernInput* name_input;
    ModernInput* address_input;
    ModernInput* phone_input;
    QWidget* phone_container;
    QComboBox* phone_country_combo;
    ModernInput* email_input;
    ModernInput* manager_input;
    QPushButton* btn_cancel;
    PrimaryButton* btn_save;

protected:
    void _on_nav_end() override { on_save_clicked(); }

private:
    CenterSaveCallback on_save_callback;
    std::function<void()> on_cancel_callback;
};
