#pragma once

#include "operations/diagnostic_tests/diagnostic_test.h"
#include "operations/reports/report_entry.h"
#include "operations/reports/report_header.h"
#include "operations/samples/sample.h"
#include "ui/async_data_loader.h"
#include "ui/widgets/form_navigation/form_navigation_mixin.h"
#include "ui/widgets/stored_date.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class AiNoteController;
class FlatCard;
class IconComboBox;
class IconDateEdit;
class IconMenuButton;
class ModernInput;
class PrimaryButton;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;
class ReadOnlyTestListWidget;
class ResultSection;
class RichTextEditorWidget;
class SampleComboBox;
struct AiNoteInputs;
struct Services;

// The report entry form: the sample (which brings its patient, tests, centre and referring
// doctor), the centre, the report date, the referring doctor, the signing pathologists, one
// result card per test and the remarks. Each chooser searches the database as the user types
// and has a "+" that adds a missing record in place. The host connects `save_btn`, reads
// get_data() and stores it; the form itself never saves.
class ReportFormWidget : public QWidget, public FormNavigationMixin {
    Q_OBJECT

public:
    ReportFormWidget(Services& services, std::function<void()> on_save, std::function<void()> on_cancel,
                     QWidget* parent = nullptr, std::function<QDate()> today = &QDate::currentDate);

    // Shows each "+" only with the create right of its module.
    void update_permissions();

    // The choosers: a reload lists the newest records and leaves the blank entry current.
    void refresh_samples(int limit = 500);
    void refresh_doctors(int limit = 500);
    void refresh_centers(int limit = 500);
    // Every pathologist, exactly the default ones ticked (and `also_ticked`, a new one).
    void refresh_pathologists(const QVariant& also_ticked = {});
    // Reloads only the choosers that hold nothing but their blank entry.
    void _ensure_combos_loaded();
    void force_refresh_combos();
    void _update_pathologist_btn_text();
    // What the pause after typing runs: the chooser refilled with the database's matches, the
    // typed text kept. A sample search appends its matches to `_sample_list`, once the
    // background loader has found them, unless the text has changed by then.
    void _do_sample_search();
    void _do_center_search();
    void _do_doctor_search();

    // The result section: rebuilt for the test list's tests, typed results kept.
    void _load_all_checked_test_parameters();
    QList<DiagnosticTest> _get_checked_tests();
    // Removes every card and row; nothing typed survives.
    void _clear_parameters();
    void add_custom_parameter();

    void _focus_first_field();

    // What the form would save: the sample and its patient, the tests, the date as the box shows
    // it, the remarks, the result groups, the doctor the box's text names and the ticked
    // pathologists.
    ReportEntry get_data();
    // get_data() without the results, which the result section compares itself.
    ReportEntry header_data();
    // Whether the form reads otherwise than when `opened` was its header_data() and its results
    // were marked at rest.
    bool has_changed_from(const ReportEntry& opened);
    // What the save says while the referral doctor box holds text that names no doctor.
    std::optional<QString> typed_doctor_failure() const;
    // Fills the form from a stored report: its sample (by row id), doctor, date, remarks,
    // pathologists and tests, then its own result rows. A sample or doctor missing from its
    // chooser is fetched by id; one that no longer exists leaves the chooser blank.
    void load_data(const ReportHeader& report, std::optional<qint64> sample_id, const QList<TestResults>& test_groups,
                   const QList<qint64>& pathologist_ids);
    // Shows a report's stored date (empty for a new report: today); get_data gives the stored
    // text back unchanged until another day is picked.
    void show_report_date(const QString& stored);

    void _quick_add_sample_r();
    // After a sample quick add: the chooser lists the newest samples afresh, as "patient | Reg:
    // date", keeping its completer, and the new sample is chosen as the user would choose it, so
    // its centre, doctor and tests come with it.
    void _list_samples_with_new(qint64 new_id);
    void _quick_add_center_r();
    void _quick_add_doctor_r();
    void _quick_add_pathologist_r();

    // The choosers read samples, doctors, centres and pathologists; the result cards the
    // catalogue; the quick adds and the AI note still take the connection.
    Services& _services;
    std::function<void()> on_save_callback;
    std::function<void()> on_cancel_callback;
    QList<Sample> _sample_list;
    // The edited report's own patient (null for a new report): stands when its sample is gone.
    QVariant _report_patient_id;
    QList<QAction*> _pathologist_actions;
    QTimer* _sample_search_timer;
    QTimer* _center_search_timer;
    QTimer* _doctor_search_timer;

    FlatCard* card;
    QLabel* hdr;
    QScrollArea* form_scroll;
    QVBoxLayout* body_layout;
    QString _completer_popup_style;
    SampleComboBox* sample_combo;
    IconComboBox* center_combo;
    ReadOnlyTestListWidget* test_widget;
    IconDateEdit* date_input;
    IconComboBox* doctor_combo;
    IconMenuButton* pathologist_btn;
    QMenu* pathologist_menu;
    QList<QPair<QPushButton*, QString>> _plus_buttons;
    ResultSection* result_section;
    QPushButton* add_custom_btn;
    RichTextEditorWidget* remarks_input;
    // At the right of the remarks toolbar.
    PrimaryButton* btn_ai_note;
    QLabel* ai_note_status_lbl;
    AiNoteController* ai_note;
    PrimaryButton* save_btn;

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
    // The form's own mark, of report_field_highlight_rule.
    void _apply_highlight(QWidget* widget) override;

private:
    // The patient's age and gender and the filled-in results; the name stays in the laboratory.
    AiNoteInputs _ai_note_inputs();
    QPushButton* _plus_btn_r(const std::function<void()>& callback);
    void _connect_search(QComboBox* combo, QTimer* timer, const std::function<void(int)>& reload);
    void _on_sample_changed();
    // Asks before results typed for the current sample are thrown away; false keeps them.
    bool _may_discard_results();
    // Takes the sample's centre, its doctor (else the patient's last referring doctor) and its
    // tests; the result cards are built anew with nothing carried over.
    void _apply_sample(qint64 sample_row_id);
    void _set_tests_quietly(const QList<qint64>& test_ids);
    // Makes the entry of the sample current without reporting it, fetching the sample when the
    // chooser does not hold it; blank when it no longer exists.
    void _show_sample(const QVariant& sample_row_id);
    // The same for a doctor; `blank_when_missing` false keeps the current entry for a doctor
    // that no longer exists.
    bool _show_doctor(const QVariant& doctor_id, bool blank_when_missing);
    void _show_center(const QVariant& center_id);
    // Shows the sample's centre; false when the sample names none.
    bool _show_sample_center(const Sample& sample);
    // A stored report's centre is its sample's: that centre, else none, never the one shown before.
    void _show_report_center(std::optional<qint64> sample_row_id);
    // The Enter order again, with the rows built so far; rebuilt, it also clears the mark.
    void _rebuild_navigation();
    void _update_navigation();

    void _show_sample_matches(const QString& text, const QList<Sample>& matches);

    AsyncDataLoader _sample_search;
    std::function<QDate()> _today;
    StoredDate _report_date;
    QVariant _current_sample_id;
};
