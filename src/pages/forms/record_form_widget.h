#pragma once

#include "data/record.h"
#include "ui/widgets/form_navigation/form_navigation_mixin.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

class FlatCard;
class PrimaryButton;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The frame of a form that enters a new record or corrects one: a flat card with the title,
// the form's own fields, then Close and Save on the right. Save, and Enter past the last field,
// runs the form's checks: the first that fails shows in a "Validation Error" box, else the
// values go to the host, which stores them. Close hands back to the host.
class RecordFormWidget : public QWidget, public FormNavigationMixin {
    Q_OBJECT

public:
    // The form's values and the corrected record's id, null for a new one.
    using SaveCallback = std::function<void(const QVariantMap& values, const QVariant& record_id)>;

    virtual QVariantMap get_data() const = 0;
    void on_save_clicked();

    // The record the form corrects; null for a new one.
    QVariant record_id;

    FlatCard* card;
    QLabel* header_label;
    QPushButton* btn_cancel = nullptr;
    PrimaryButton* btn_save = nullptr;

protected:
    struct Titles {
        QString add;
        QString edit;
    };
    // `name` gives the object name ("ClinicFormWidget" gives "ClinicFormWidgetInner"). The form
    // then adds its fields to card_layout and calls add_buttons().
    RecordFormWidget(const QString& name, Titles titles, SaveCallback on_save, std::function<void()> on_cancel,
                     QWidget* parent, int card_bottom_margin = 24);

    // Close and Save under what the card holds, then the card at the top of the form.
    void add_buttons();
    // A new grid of `columns` equally wide columns.
    static QGridLayout* field_grid(int columns, int horizontal_spacing, int vertical_spacing);
    // Edit mode, with the record's id and the edit title, for a non-empty record; add mode
    // otherwise. True in edit mode.
    bool show_mode(const Record& record);
    // Edit mode on the stored record with this id; add mode for none.
    void show_mode(std::optional<qint64> stored_id);
    // The record's text at `key`; empty for null.
    static QString text_of(const Record& record, const char* key);
    // The first of the form's checks that `values` fail; none hands them over.
    virtual ValidationMessage first_failure(const QVariantMap& values) const = 0;
    void _on_nav_end() override { on_save_clicked(); }

    QVBoxLayout* card_layout;

private:
    Titles _titles;
    SaveCallback _on_save;
    std::function<void()> _on_cancel;
};
