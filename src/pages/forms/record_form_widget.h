#pragma once

#include "ui/widgets/form_navigation/form_navigation_mixin.h"

#include <QString>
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
// runs the form's checks (DraftFormWidget): the first that fails shows in a "Validation Error"
// box, else the input goes to the host, which stores it. Close hands back to the host.
class RecordFormWidget : public QWidget, public FormNavigationMixin {
    Q_OBJECT

public:
    void on_save_clicked() { hand_over_checked(); }

    // The record the form corrects; none for a new one.
    std::optional<qint64> record_id;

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
    RecordFormWidget(const QString& name, Titles titles, std::function<void()> on_cancel, QWidget* parent,
                     int card_bottom_margin);

    // Close and Save under what the card holds, then the card at the top of the form.
    void add_buttons();
    // A new grid of `columns` equally wide columns.
    static QGridLayout* field_grid(int columns, int horizontal_spacing, int vertical_spacing);
    // Edit mode on the stored record with this id; add mode for none.
    void show_mode(std::optional<qint64> stored_id);
    // The "Validation Error" box with `message`.
    void show_validation_failure(const QString& message);
    void _on_nav_end() override { on_save_clicked(); }

    QVBoxLayout* card_layout;

private:
    // Checks the input and hands it to the host.
    virtual void hand_over_checked() = 0;

    Titles _titles;
    std::function<void()> _on_cancel;
};

// A record form whose input is a `Draft`: a plain struct of the entered values, compared field by
// field to tell an edited form.
template <class Draft>
class DraftFormWidget : public RecordFormWidget {
public:
    using DraftType = Draft;
    // The form's input and the corrected record's id, none for a new one.
    using SaveCallback = std::function<void(const Draft& draft, std::optional<qint64> record_id)>;

    virtual Draft get_data() const = 0;

protected:
    DraftFormWidget(const QString& name, Titles titles, SaveCallback on_save, std::function<void()> on_cancel,
                    QWidget* parent, int card_bottom_margin = 24)
        : RecordFormWidget(name, std::move(titles), std::move(on_cancel), parent, card_bottom_margin),
          _on_save(std::move(on_save))
    {}

    // The first of the form's checks that `draft` fails; none hands it over.
    virtual ValidationMessage first_failure(const Draft& draft) const = 0;

private:
    void hand_over_checked() final
    {
        const Draft draft = get_data();
        if (const ValidationMessage message = first_failure(draft)) {
            show_validation_failure(*message);
            return;
        }
        _on_save(draft, record_id);
    }

    SaveCallback _on_save;
};
