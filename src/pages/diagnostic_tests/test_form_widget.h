#pragma once

#include "data/json_text.h"
#include "operations/diagnostic_tests/diagnostic_test.h"
#include "ui/widgets/form_navigation/form_navigation_mixin.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class DescriptiveSection;
struct ExtractedTestSetup;
class DiagnosticTestsService;
class FlatCard;
class GroupWidget;
class IconComboBox;
class MachineReportScan;
class ModernInput;
class ParameterInputRow;
class PosNegSection;
class PrimaryButton;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class TitrationSection;

// The test as entered and the edited test's id, none for a new test.
using TestSaveCallback = std::function<void(const TestDraft& draft, std::optional<qint64> test_id)>;

// One report design type the form offers: its stored key, button title and tooltip.
struct ReportDesignType {
    QString key;
    QString title;
    QString description;
};

// The editor of one catalogue test: category, name, price and the report design type with its
// page: parameter rows and named groups for a reference range, or the section editor of a
// positive/negative, titration or descriptive test. A new test can start from a built-in
// template. The host builds it once, calls load_data before each use and stores what Save hands
// over; the form writes nothing itself.
//
// A stored test of a design the form has no page for (panel, graded, culture sensitivity) keeps
// its design type and settings: its parameters are edited as rows, a notice says what is kept,
// and choosing a type button replaces the design.
class TestFormWidget : public QWidget, public FormNavigationMixin {
    Q_OBJECT

public:
    static const QList<ReportDesignType> report_types;

    TestFormWidget(DiagnosticTestsService& tests, TestSaveCallback on_save, std::function<void()> on_cancel,
                   QWidget* parent = nullptr);

    // Layout and design types.
    QWidget* _create_ref_panel_widget();
    // `key` is one of report_types; it shows that type's page and drops a kept design.
    void _on_type_selected(const QString& key);

    // Parameter rows and groups of the reference-range page.
    ParameterInputRow* add_parameter_row(const TestParameterRow& stored = {});
    void remove_parameter_row(ParameterInputRow* row);
    GroupWidget* add_group(const QString& name = {});
    // The group's rows become ungrouped rows after the ones already there.
    void _remove_group(GroupWidget* gw);
    // Every row and group, and the rows of the three section editors.
    void _clear_params();
    // In display order: rows and groups (first-appearance order of the trimmed group names) for
    // a reference range; the section's rows for the other three types; nothing for any other type.
    void _load_params_with_groups(const QList<TestParameterRow>& params,
                                  const QString& report_type = QStringLiteral("reference_range"));
    void _update_ungrouped_visibility();

    // Loading, templates and the draft.
    // A stored test opens for editing; none starts a new test.
    void load_data(const std::optional<StoredTest>& stored = std::nullopt);
    void _populate_templates_for_category();
    void _on_category_changed();
    void load_test_template();
    // Fills name, design type and parameters from a test read off a machine report; an unknown
    // type counts as a reference range and an empty name keeps the typed one. Category and price
    // are left as they are.
    void load_extracted_test(const ExtractedTestSetup& test);
    // No price when its text is no number (on_save_clicked refuses that first).
    TestDraft get_data() const;
    void on_save_clicked();

    // The design type the draft will carry: a kept one, else the current page's.
    QString saved_report_type() const;

    // The test the form corrects; none for a new one.
    std::optional<qint64> test_id;
    QList<ParameterInputRow*> parameter_rows;
    QList<GroupWidget*> group_widgets;

    QScrollArea* scroll_area;
    FlatCard* card;
    QLabel* header_label;
    PrimaryButton* btn_ai_scan;
    MachineReportScan* ai_scan;
    IconComboBox* cat_combo;
    QWidget* template_wrapper_widget;
    IconComboBox* test_template_combo;
    ModernInput* name_input;
    ModernInput* price_input;
    QWidget* type_tabs;
    QMap<QString, QPushButton*> type_buttons;
    QLabel* kept_type_notice;
    QStackedWidget* sections_stack;
    QWidget* ref_range_widget;
    PosNegSection* pos_neg_widget;
    TitrationSection* titration_widget;
    DescriptiveSection* descriptive_widget;
    QString current_report_type;
    QPushButton* btn_cancel;
    PrimaryButton* btn_save;
    QLabel* ref_ungrouped_label;
    QVBoxLayout* ref_ungrouped_layout;
    QVBoxLayout* ref_groups_layout;

protected:
    void _on_nav_end() override { on_save_clicked(); }

private:
    void fill_categories();
    // Shows `report_type`'s page with its settings, after clearing every row.
    void show_design(const QString& report_type, const Json& config);
    // One empty row for a reference range that has none, then the caption.
    void finish_rows();
    // A design the form cannot show: kept for the save and named by the notice.
    void keep_design(const QString& report_type, const QString& report_config);
    Json current_config() const;
    // The document the draft carries: a kept design's as stored; a stored test's as stored
    // while the user changed none of its settings, else with the changed ones written over it;
    // the page's whole document for a new test or another design type.
    QString saved_config_text() const;
    QList<TestParameterRow> current_parameters() const;
    QList<TestParameterRow> reference_range_parameters() const;

    DiagnosticTestsService& tests_;
    TestSaveCallback on_save_callback;
    std::function<void()> on_cancel_callback;
    QString kept_report_type_;
    QString kept_report_config_;
    // The edited test's design as loaded: its type, stored document and the page's document
    // then; no type for a new test.
    QString loaded_report_type_;
    QString loaded_config_text_;
    Json loaded_config_;
};
