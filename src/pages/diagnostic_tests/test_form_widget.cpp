/*
 * Builds the form that adds or edits a diagnostic test and switches it between four report
 * designs. The constructor creates the widgets and connections once, and the loading methods
 * refill them for each test shown. Heading fields, design tabs and a stack of pages sit in one
 * scrolling card, and _on_type_selected keeps the checked tab, the visible page and
 * current_report_type in step. A design's position in report_types is also its page number, so the
 * two orders must agree. Results leave through the save and cancel callbacks.
 */
#include "pages/diagnostic_tests/test_form_widget.h"

#include "pages/diagnostic_tests/machine_report_scan.h"
#include "pages/diagnostic_tests/report_type_sections/descriptive_section.h"
#include "pages/diagnostic_tests/report_type_sections/pos_neg_section.h"
#include "pages/diagnostic_tests/report_type_sections/titration_section.h"
#include "pages/forms/form_look.h"
#include "pages/forms/searchable_combo.h"
#include "ui/icon_combo_box.h"
#include "ui/icons.h"
#include "ui/popup_list_look.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/inputs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A combo sized by its longest entry would push the form, and its Save button, off the page.
void fit_to_its_column(QComboBox* combo)
{
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With the policy above, the width hint comes from this length, 12 characters plus the icon,
    // and no longer from the items. A longer category or template name therefore cannot widen the
    // form.
    combo->setMinimumContentsLength(12);
}

// The caption and its control share one cell widget, so hiding the cell hides both; load_data does
// this with template_wrapper_widget in edit mode. The cell has no parent until the caller adds it
// to a layout.
QWidget* labelled(QLabel* label, QWidget* control)
{
    auto* cell = new QWidget;
    auto* layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(control);
    return cell;
}

// `look` names the caption's rule in the application sheet.
QLabel* field_label(const QString& text, const char* look = "test_field_label")
{
    auto* label = new QLabel(text);
    // Style sheet rules that select on a property are matched when the widget is polished, so it
    // is set here before the label is first shown. Changing it later would need the style applied
    // again.
    label->setProperty("look", QLatin1String(look));
    return label;
}

// A dashed add button of the reference-range page, drawn by the application sheet's `look`.
QPushButton* dashed_button(const QString& text, const char* look)
{
    auto* button = new QPushButton(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(34);
    button->setProperty("look", QLatin1String(look));
    return button;
}

}  // namespace

// The keys are the values stored with a test, and is_offered accepts just these. A new design
// needs an entry here, a page at the same position in the constructor's stack, and a branch in
// show_design, current_config, current_parameters and _load_params_with_groups, with its rows
// emptied in _clear_params.
const QList<ReportDesignType> TestFormWidget::report_types = {
    {QStringLiteral("reference_range"), QStringLiteral("Ref. Range"),
     QStringLiteral("A standard table with min/max values and units.")},
    {QStringLiteral("pos_neg"), QStringLiteral("Pos / Neg"),
     QStringLiteral("Tests showing Positive/Negative or Reactive/Non-Reactive badges.")},
    {QStringLiteral("titration"), QStringLiteral("Titration"),
     QStringLiteral("Widal style test showing dilutions and significant titres.")},
    {QStringLiteral("descriptive"), QStringLiteral("Descriptive"),
     QStringLiteral("Biopsy/Histopathology tests with long paragraphs and conclusions.")},
};

// Everything is built for add mode with the reference-range page showing. on_cancel is called
// without a check for an empty function, so a real one must be passed. No parameter row exists
// yet; load_data brings the first through finish_rows.
TestFormWidget::TestFormWidget(DiagnosticTestsService& tests, TestSaveCallback on_save, std::function<void()> on_cancel,
                               QWidget* parent)
    : QWidget(parent), tests_(tests), on_save_callback(std::move(on_save)), on_cancel_callback(std::move(on_cancel))
{
    setObjectName(QStringLiteral("TestFormWidgetInner"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    scroll_area = new QScrollArea;
    // The content follows the width of the viewport; otherwise it would keep its own preferred
    // size whatever the window does.
    scroll_area->setWidgetResizable(true);
    scroll_area->setFrameShape(QFrame::NoFrame);
    scroll_area->setProperty("look", QStringLiteral("test_form_scroll"));
    auto* content = new QWidget;
    auto* content_layout = new QVBoxLayout(content);
    content_layout->setContentsMargins(0, 0, 0, 0);
    content_layout->setSpacing(0);

    card = new FlatCard;
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(30, 30, 30, 30);
    card_layout->setSpacing(24);

    auto* header = new QHBoxLayout;
    header_label = new QLabel(QStringLiteral("Add New Diagnostic Test"));
    header_label->setProperty("look", QStringLiteral("test_form_title"));
    btn_ai_scan = new PrimaryButton(QStringLiteral(" Setup by AI"), load_svg_icon(QStringLiteral("sparkles"), ON_ACCENT, 16));
    btn_ai_scan->setFixedHeight(32);
    header->addWidget(header_label);
    header->addStretch();
    header->addWidget(btn_ai_scan);
    card_layout->addLayout(header);

    auto* grid = new QGridLayout;
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(30);
    grid->setVerticalSpacing(20);

    cat_combo = new IconComboBox;
    // With typing switched off, the current text is the name of a listed category or empty, which
    // the template lookup relies on.
    cat_combo->setEditable(false);
    cat_combo->setFixedHeight(42);
    fit_to_its_column(cat_combo);
    cat_combo->setProperty("look", QStringLiteral("form_combo"));
    grid->addWidget(labelled(field_label(QStringLiteral("Category *")), cat_combo), 0, 0);

    test_template_combo = new IconComboBox;
    test_template_combo->setFixedHeight(42);
    fit_to_its_column(test_template_combo);
    // This must come before the lineEdit and completer calls below, since a combo that is not
    // editable has neither and both would return null.
    test_template_combo->setEditable(true);
    // Pressing Enter on typed text would otherwise add that text as an item without a template
    // key.
    test_template_combo->setInsertPolicy(QComboBox::NoInsert);
    test_template_combo->lineEdit()->setPlaceholderText(QStringLiteral("Search templates..."));
    test_template_combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
    // Qt matches from the start of an entry by default. With this filter, typing "function" also
    // finds "Kidney Function Tests".
    test_template_combo->completer()->setFilterMode(Qt::MatchContains);
    give_popup_list_look(test_template_combo->completer()->popup());
    pass_closing_press_on(test_template_combo->completer()->popup(), test_template_combo);
    show_completer_picks(test_template_combo, test_template_combo->completer());
    pass_closing_press_on(test_template_combo->view()->window(), test_template_combo);
    test_template_combo->setProperty("look", QStringLiteral("form_combo_dashed"));
    template_wrapper_widget =
        labelled(field_label(QStringLiteral("Load Test Template"), "test_field_label_italic"), test_template_combo);
    grid->addWidget(template_wrapper_widget, 0, 1);

    // Both combos are filled before their handlers are connected, so building loads no template.
    fill_categories();
    // Runs after fill_categories because it looks templates up by the category now current.
    _populate_templates_for_category();
    connect(test_template_combo, &QComboBox::currentIndexChanged, this, [this] { load_test_template(); });
    connect(cat_combo, &QComboBox::currentIndexChanged, this, [this] { _on_category_changed(); });

    name_input = new ModernInput(QStringLiteral("e.g., Kidney Function Tests (KFT/RFT)"));
    price_input = new ModernInput(QStringLiteral("0.00"));
    grid->addWidget(labelled(field_label(QStringLiteral("Test Name *")), name_input), 1, 0);
    grid->addWidget(labelled(field_label(QStringLiteral("Price (₹)")), price_input), 1, 1);
    card_layout->addLayout(grid);

    card_layout->addWidget(field_label(QStringLiteral("Report Design Type"), "test_design_caption"));

    type_tabs = new QWidget;
    auto* tabs_layout = new QHBoxLayout(type_tabs);
    tabs_layout->setContentsMargins(0, 0, 0, 0);
    tabs_layout->setSpacing(8);
    for (const ReportDesignType& type : report_types) {
        auto* button = new QPushButton(type.title);
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolTip(type.description);
        button->setFixedHeight(36);
        button->setProperty("look", QStringLiteral("test_design_tab"));
        // The key is copied into each handler, so it does not depend on the loop variable. clicked
        // comes from the user and not from setChecked, so checking tabs in code does not switch
        // the design again.
        connect(button, &QPushButton::clicked, this, [this, key = type.key] { _on_type_selected(key); });
        type_buttons.insert(type.key, button);
        tabs_layout->addWidget(button);
    }
    card_layout->addWidget(type_tabs);

    kept_type_notice = new QLabel;
    kept_type_notice->setWordWrap(true);
    // It names a stored design type, which is data, never markup.
    kept_type_notice->setTextFormat(Qt::PlainText);
    kept_type_notice->setProperty("look", QStringLiteral("kept_design_notice"));
    kept_type_notice->hide();
    card_layout->addWidget(kept_type_notice);

    sections_stack = new QStackedWidget;
    sections_stack->setProperty("look", QStringLiteral("test_design_pages"));
    ref_range_widget = _create_ref_panel_widget();
    pos_neg_widget = new PosNegSection;
    titration_widget = new TitrationSection;
    descriptive_widget = new DescriptiveSection;
    // The pages are added in the order of report_types: reference range 0, pos/neg 1, titration 2,
    // descriptive 3. The casts give the braced list one element type, without which the loop could
    // not deduce it.
    for (QWidget* page : {ref_range_widget, static_cast<QWidget*>(pos_neg_widget),
                          static_cast<QWidget*>(titration_widget), static_cast<QWidget*>(descriptive_widget)}) {
        sections_stack->addWidget(page);
    }
    current_report_type = QStringLiteral("reference_range");

    // "&&" shows one "&" (a single one would mark a shortcut key).
    auto* box = new QGroupBox(QStringLiteral("Test Parameters && Configuration"));
    box->setProperty("look", QStringLiteral("test_parameters_box"));
    auto* box_layout = new QVBoxLayout(box);
    box_layout->setContentsMargins(15, 15, 15, 15);
    box_layout->addWidget(sections_stack);
    card_layout->addWidget(box);

    const FormButtons buttons = form_buttons();
    btn_cancel = buttons.close;
    btn_save = buttons.save;
    card_layout->addLayout(buttons.row);
    connect(btn_cancel, &QPushButton::clicked, this, [this] { on_cancel_callback(); });
    connect(btn_save, &QPushButton::clicked, this, [this] { on_save_clicked(); });
    // The scan gets the category combo, so it is made after that combo exists, and it hands its
    // result back through the lambda. load_data calls drop on it, so it must be in place before
    // the first test is loaded.
    ai_scan = new MachineReportScan(
        tests_, {this, cat_combo, [this](const ExtractedTestSetup& test) { load_extracted_test(test); }}, this);
    connect(btn_ai_scan, &QPushButton::clicked, ai_scan, &MachineReportScan::scan);

    content_layout->addWidget(card);
    content_layout->addStretch();
    scroll_area->setWidget(content);
    outer->addWidget(scroll_area);

    // Comes after the tabs, the notice and the pages, as it touches all three. It checks the first
    // tab and limits the stack to the height of the first page.
    _on_type_selected(QStringLiteral("reference_range"));
    _tab_order = {cat_combo, test_template_combo, name_input, price_input};
    install_form_navigation();
}

// Makes the page with its two row layouts still empty; add_parameter_row and add_group fill them
// later, so this must run before either. Ungrouped rows stand above the groups, and the add
// buttons below both.
QWidget* TestFormWidget::_create_ref_panel_widget()
{
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    ref_ungrouped_label = new QLabel(QStringLiteral("Ungrouped Parameters"));
    ref_ungrouped_label->setProperty("look", QStringLiteral("test_ungrouped_caption"));
    // Stays hidden until _update_ungrouped_visibility finds at least one group.
    ref_ungrouped_label->hide();
    layout->addWidget(ref_ungrouped_label);

    ref_ungrouped_layout = new QVBoxLayout;
    ref_ungrouped_layout->setContentsMargins(0, 0, 0, 0);
    ref_ungrouped_layout->setSpacing(2);
    layout->addLayout(ref_ungrouped_layout);

    ref_groups_layout = new QVBoxLayout;
    ref_groups_layout->setContentsMargins(0, 4, 0, 0);
    ref_groups_layout->setSpacing(10);
    layout->addLayout(ref_groups_layout);

    auto* buttons = new QHBoxLayout;
    QPushButton* add_parameter = dashed_button(QStringLiteral("+ Add Parameter"), "test_add_parameter");
    QPushButton* add_group_button = dashed_button(QStringLiteral("+ Add Group"), "test_add_group");
    buttons->addWidget(add_parameter);
    buttons->addWidget(add_group_button);
    buttons->addStretch();
    layout->addLayout(buttons);
    // The stretch takes up spare height, so that a few rows stay together at the top of the page.
    layout->addStretch();
    // The lambdas drop the bool that clicked carries, so both methods run with their default
    // arguments: an empty row and an unnamed group.
    connect(add_parameter, &QPushButton::clicked, this, [this] { add_parameter_row(); });
    connect(add_group_button, &QPushButton::clicked, this, [this] { add_group(); });
    return panel;
}

// Called by the tabs and by the loading methods. It drops a kept design but clears no rows, so
// switching to another tab and back finds the entries as they were; get_data reads only the design
// shown at that moment.
void TestFormWidget::_on_type_selected(const QString& key)
{
    kept_report_type_.clear();
    kept_report_config_.clear();
    kept_type_notice->hide();
    current_report_type = key;
    // Every tab is set, not just the new one, because the buttons are not exclusive. A click on
    // the tab already active unchecks it, and this checks it again.
    for (auto it = type_buttons.cbegin(); it != type_buttons.cend(); ++it) it.value()->setChecked(it.key() == key);
    // A key missing from report_types would leave page 0 showing while current_report_type held
    // that key, so callers pass only offered types.
    int page_index = 0;
    for (int i = 0; i < report_types.size(); ++i) {
        if (report_types.at(i).key == key) page_index = i;
    }
    sections_stack->setCurrentIndex(page_index);
    // The stack takes the height of the page shown, not that of the tallest page.
    for (int i = 0; i < sections_stack->count(); ++i) {
        // A page with the Ignored policy adds nothing to the stack's size hint. With pages 200 and
        // 600 high and the first one shown, the stack asks for 200 instead of 600, which spares
        // the form a long empty stretch to scroll through.
        const QSizePolicy::Policy policy = i == page_index ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        sections_stack->widget(i)->setSizePolicy(policy, policy);
    }
    // Tells the surrounding layout that the size hint has changed, so the card is laid out again
    // for the new page.
    sections_stack->updateGeometry();
}
