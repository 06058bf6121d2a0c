#pragma once

#include "operations/samples/patient_pick.h"
#include "operations/samples/sample.h"
#include "pages/forms/searchable_combo.h"
#include "ui/widgets/form_navigation/form_navigation_mixin.h"
#include "ui/widgets/stored_choice.h"
#include "ui/widgets/stored_date.h"
#include "ui/widgets/stored_text.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class FlatCard;
class IconDateEdit;
class ModernInput;
class PrimaryButton;
class QBoxLayout;
class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;
class SampleComboBox;
class SamplesService;
struct Services;
class TestMultiSelectWidget;

// The sample the form holds; its id is the edited sample's, 0 for a new one.
using SampleSaveCallback = std::function<void(const Sample& sample)>;
// Today's date for a new sample and for ages; tests give their own.
using TodayFunction = std::function<QDate()>;

// Registers or corrects a sample: pickers that search the database as the user types, with a
// "+" for a missing patient, doctor, collector or centre, the ordered tests, the status and
// notes. It checks what it needs and hands the payload to its host, which stores it.
class SampleFormWidget : public QWidget, public FormNavigationMixin {
    Q_OBJECT

public:
    SampleFormWidget(Services& services, SampleSaveCallback on_save, std::function<void()> on_cancel,
                     QWidget* parent = nullptr, TodayFunction today = &QDate::currentDate);

    void refresh_patients(int limit = 500);
    void refresh_doctors(int limit = 500);
    void refresh_centers(int limit = 500);
    void refresh_collectors(int limit = 500);
    void refresh_combos();
    // A stored sample (an id): edit mode with its fields; otherwise a blank new sample.
    void load_data(const Sample& sample = {});
    Sample get_data() const;
    void on_save_clicked();
    // Shows each "+" only with the create right of its module.
    void update_permissions();
    // For a host narrower than the page: the test picker goes under the fields instead of beside
    // them, so the form is no wider than its widest column and its buttons stay in reach.
    void stack_tests_under_fields();

    void _quick_add_patient();
    void _quick_add_doctor();
    void _quick_add_center();
    void _quick_add_collector();

    QVariant sample_id;

    FlatCard* card;
    QLabel* header_label;
    SampleComboBox* patient_combo;
    SampleComboBox* doctor_combo;
    SampleComboBox* collector_combo;
    SampleComboBox* center_combo;
    SampleComboBox* status_combo;
    ModernInput* sample_id_input;
    IconDateEdit* date_input;
    TestMultiSelectWidget* test_widget;
    QTextEdit* notes_input;
    QPushButton* btn_cancel;
    PrimaryButton* btn_save;
    QList<QPair<QPushButton*, QString>> _plus_buttons;
    QList<PatientPick> _patient_list;

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
    void _on_nav_end() override { on_save_clicked(); }
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // One searchable picker: its combo, its reload, its search and the entry of one record by id
    // (none when it is gone), for a record its list of the newest few lacks.
    struct Picker {
        SampleComboBox* combo;
        QTimer* timer;
        std::function<void(int limit)> reload;
        std::function<void()> search;
        std::function<std::optional<PickerEntry>(qint64)> fetch;
    };

    SampleComboBox* make_picker(const QString& placeholder);
    void connect_picker(const Picker& picker);
    // The halves of a row share its width evenly down to their minimums: each picker keeps its
    // placeholder whole while the form is wide enough for all of them so with the tests' names
    // whole beside them. In a narrower form the pickers and the test names all give way (cut
    // with "…"), so that none is drawn over another and the two columns share the width evenly.
    void fit_pickers_to_width();
    QPushButton* _plus_btn(const std::function<void()>& callback);
    void _on_patient_changed(int index);
    // Puts `entries` into the combo under the blank entry, keeping the typed text when `keep_text`.
    void fill_combo(QComboBox* combo, const QList<PickerEntry>& entries, bool keep_text);
    void _do_patient_search();
    void _do_doctor_search();
    void _do_center_search();
    void _do_collector_search();
    // Makes record `id` current in its picker, fetched when the list lacks it; false when no
    // record has that id (or the id is none), the picker left as it was.
    bool pick_record(QComboBox* combo, const QVariant& id);
    // After a chained add committed: reload, pick again what the other pickers held, pick the new
    // record in `combo`, confirm. A failed reload is a warning; the record stays stored.
    void after_quick_add(QComboBox* combo, qint64 new_id, const QString& toast);

    // The pickers read through the samples service and a "+" registers its patient through the
    // patients service; the quick-add dialogs still take the connection.
    Services& _services;
    SamplesService& _samples;
    SampleSaveCallback on_save_callback;
    std::function<void()> on_cancel_callback;
    TodayFunction _today;
    StoredDate _collection_date;
    StoredChoice _status_choice;
    // The collector text load_data() showed and the name the sample stored, none for a new
    // sample: while the picker shows that text, the stored name goes back, an empty one or a free
    // text an older version wrote included.
    QString _shown_collector;
    std::optional<QString> _stored_collected_by;
    StoredTexts _texts;
    QString _combo_style;
    QString _completer_style;
    QList<Picker> _pickers;
    QBoxLayout* _columns;
};
