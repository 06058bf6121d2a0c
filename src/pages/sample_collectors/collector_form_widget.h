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
class UploadChoice;

// {first_name, last_name, age, gender, address, photo_path, id_card_path, center_id} and the
// edited collector's id, null for a new one.
using CollectorSaveCallback = std::function<void(const QVariantMap& values, const QVariant& collector_id)>;

// Enters a new sample collector or corrects one: names, age, gender, address, a photo and an ID
// card, and the collection centre. It checks the input and hands it to its host (the collectors
// page, or a form adding a missing collector), which stores it and copies the picked images.
// It reads the centres from the database when built and at refresh_centers.
class CollectorFormWidget : public QWidget, public FormNavigationMixin {
    Q_OBJECT

public:
    // Throws when the centres cannot be read.
    CollectorFormWidget(Db& conn, CollectorSaveCallback on_save, std::function<void()> on_cancel,
                        QWidget* parent = nullptr);

    // Lists the centres as stored now, with none chosen. Throws when they cannot be read.
    void refresh_centers();
    // A non-empty record: edit mode with its values (a gender the list lacks shows none, a
    // centre it lacks leaves the centre unchosen); otherwise add mode, empty, "Male".
    void load_data(const Record& collector = {});
    // Texts trimmed; age the whole number typed, null when empty or no number; gender null when
    // none shows; the images as picked or stored; center_id null for none.
    QVariantMap get_data() const;
    // The first failing check in a "Validation Error" box (first name, age, then centre), else
    // the save callback.
    void on_save_clicked();

    Db& db_conn;
    QVariant collector_id;

    FlatCard* card;
    QLabel* header_label;
    ModernInput* fname_input;
    ModernInput* lname_input;
    ModernInput* age_input;
    IconComboBox* gender_combo;
    ModernInput* address_input;
    UploadChoice* photo_choice;
    UploadChoice* idcard_choice;
    IconComboBox* center_combo;
    QPushButton* btn_cancel;
    PrimaryButton* btn_save;

protected:
    void _on_nav_end() override { on_save_clicked(); }

private:
    CollectorSaveCallback on_save_callback;
    std::function<void()> on_cancel_callback;
};
