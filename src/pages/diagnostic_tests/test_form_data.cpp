// The test form's data side: add and edit mode, built-in templates, the draft it hands over.
#include "core/number_text.h"
#include "data/record_ids.h"
#include "data/test_templates.h"
#include "operations/diagnostic_tests/diagnostic_tests_service.h"
#include "operations/diagnostic_tests/section_settings.h"
#include "pages/diagnostic_tests/extracted_test_setup.h"
#include "pages/diagnostic_tests/group_widget.h"
#include "pages/diagnostic_tests/machine_report_scan.h"
#include "pages/diagnostic_tests/parameter_input_row.h"
#include "pages/diagnostic_tests/parameter_order.h"
#include "pages/diagnostic_tests/report_type_sections/descriptive_section.h"
#include "pages/diagnostic_tests/report_type_sections/pos_neg_section.h"
#include "pages/diagnostic_tests/report_type_sections/section_kit.h"
#include "pages/diagnostic_tests/report_type_sections/titration_section.h"
#include "pages/diagnostic_tests/test_cells.h"
#include "pages/diagnostic_tests/test_form_widget.h"
#include "ui/icon_combo_box.h"
#include "ui/message_box.h"
#include "ui/widgets/form_navigation/number_text.h"
#include "ui/widgets/inputs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>

namespace {

const QString kReferenceRange = QStringLiteral("reference_range");
const QString kTitration = QStringLiteral("titration");

// The match is exact and case-sensitive, so "Titration" or an empty string is not offered. On a
// miss load_data shows the reference-range page and keeps the stored design, while templates and
// extracted tests simply become reference_range.
bool is_offered(const QString& report_type)
{
    for (const ReportDesignType& type : TestFormWidget::report_types) {
        if (type.key == report_type) return true;
    }
    return false;
}

// A stored document that cannot be read counts as no settings.
Json stored_config(const QString& text)
{
    try {
        Json config = json_loads(text);
        // Valid JSON that is not an object, such as a list, is also replaced, so callers can use
        // find and contains on the result without checking its kind.
        return config.is_object() ? config : Json::object();
    } catch (...) {
        return Json::object();
    }
}

// A missing or non-numeric price gives an empty box, which get_data reads as 0. An integer is
// printed as one, 500 as "500", and only a fractional type goes through float_repr.
QString template_price_text(const Json& tpl)
{
    const auto price = tpl.find("price");
    if (price == tpl.end() || !price->is_number()) return QString();
    if (price->is_number_float()) return float_repr(price->get<double>());
    return QString::number(price->get<qint64>());
}

}  // namespace

void TestFormWidget::fill_categories()
{
    // Clearing and refilling move the current index, and each move would run _on_category_changed.
    // Each item carries its category id as data, which load_data searches for and get_data reads
    // back.
    const QSignalBlocker blocker(cat_combo);
    cat_combo->clear();
    for (const TestCategory& category : tests_.categories()) cat_combo->addItem(category.name, category.id);
}

// _clear_params also empties the three sections, so it has to run before their load_config calls.
// Parameters are not loaded here; callers add them afterwards and then call finish_rows.
void TestFormWidget::show_design(const QString& report_type, const Json& config)
{
    // An empty loaded type means no stored settings stand behind the page, so saved_config_text
    // writes the current ones in full. load_data sets it again once a stored test is in place.
    loaded_report_type_.clear();
    _clear_params();
    _on_type_selected(report_type);
    // Every section starts from its defaults, so settings of the test shown before never linger.
    const Json none = Json::object();
    pos_neg_widget->load_config(report_type == QStringLiteral("pos_neg") ? config : none);
    titration_widget->load_config(report_type == kTitration ? config : none);
    descriptive_widget->load_config(report_type == QStringLiteral("descriptive") ? config : none);
}

void TestFormWidget::finish_rows()
{
    // Call this after the parameters are loaded; earlier, the blank row would stand above them. A
    // blank row left unfilled does no harm, as reference_range_parameters drops rows without a
    // name.
    if (current_report_type == kReferenceRange && parameter_rows.isEmpty() && group_widgets.isEmpty())
        add_parameter_row();
    _update_ungrouped_visibility();
}

// Call this after show_design, because _on_type_selected clears the kept values and hides the
// notice. A later click on a design tab clears them the same way. While the kept type is set,
// saved_report_type and saved_config_text give these two strings back unchanged.
void TestFormWidget::keep_design(const QString& report_type, const QString& report_config)
{
    kept_report_type_ = report_type;
    kept_report_config_ = report_config;
    // setChecked emits no clicked signal, so no tab handler runs and current_report_type stays
    // reference_range, the page whose rows are edited and saved.
    for (QPushButton* button : std::as_const(type_buttons)) button->setChecked(false);
    const QString title = test_report_type_text(report_type);
    kept_type_notice->setText(QStringLiteral("This test uses the \"%1\" report design, which this form cannot show. "
                                             "Its design and settings are kept when you save; its parameters are "
                                             "edited below as rows. Choosing a design type above replaces it.")
                                  .arg(title));
    kept_type_notice->show();
}

// Without a stored test the form is reset for adding and test_id is empty; with one it is filled
// for editing. on_save_clicked passes test_id on, so it is what tells the save callback which of
// the two it is.
void TestFormWidget::load_data(const std::optional<StoredTest>& stored)
{
    // A scan still running belongs to the test shown before.
    ai_scan->drop();
    fill_categories();
    if (!stored) {
        header_label->setText(QStringLiteral("Add New Diagnostic Test"));
        template_wrapper_widget->show();
        test_id = std::nullopt;
        if (cat_combo->count() > 0) cat_combo->setCurrentIndex(0);
        // The index can already be 0 after fill_categories, and then setCurrentIndex emits
        // nothing, so the template list is filled by a direct call.
        _populate_templates_for_category();
        name_input->clear();
        price_input->clear();
        show_design(kReferenceRange, Json::object());
        finish_rows();
        return;
    }

    header_label->setText(QStringLiteral("Edit Diagnostic Test"));
    template_wrapper_widget->hide();
    const DiagnosticTest& test = stored->test;
    test_id = test.id;
    // A category deleted since leaves none chosen, so the required check asks for one.
    cat_combo->setCurrentIndex(test.category_id ? cat_combo->findData(*test.category_id) : -1);
    name_input->setText(test.name);
    price_input->setText(float_repr(test.price));

    const QString& report_type = test.report_type;
    const QString& config_text = test.report_config;
    const bool offered = is_offered(report_type);
    // A stored "culture_sensitivity" test, for example, is shown on the reference-range page.
    // show_design passes settings only to the section of the shown type, so that test's own
    // settings reach no section.
    const QString shown_type = offered ? report_type : kReferenceRange;
    show_design(shown_type, stored_config(config_text));

    const QList<TestParameterRow>& params = stored->parameters;
    // Stored cells come back with their values, so an untouched save changes none of them.
    if (shown_type == kTitration) {
        titration_widget->load_parameters(params);
    } else {
        _load_params_with_groups(params, shown_type);
    }
    if (offered) {
        // These must follow show_design, which clears the loaded type, and the parameters, which
        // can change what the titration section reports. loaded_config_ is what the sections give
        // back just after loading, so a difference between their form of the settings and the
        // stored text does not count as an edit.
        loaded_report_type_ = shown_type;
        loaded_config_text_ = config_text;
        loaded_config_ = current_config();
    } else {
        keep_design(report_type, config_text);
    }
    finish_rows();
}

void TestFormWidget::_populate_templates_for_category()
{
    // Filling the list moves the current index, which would run load_test_template and overwrite
    // the name, price and rows already in the form.
    const QSignalBlocker blocker(test_template_combo);
    test_template_combo->clear();
    const QString category = cat_combo->currentText();
    if (!category.isEmpty()) {
        for (const TemplateEntry& entry : get_test_template_names_by_category(category)) {
            test_template_combo->addItem(entry.second, entry.first);
        }
    }
    // The first item added to an empty combo becomes the current one, so the choice is taken off
    // again and the placeholder shows.
    test_template_combo->setCurrentIndex(-1);
    test_template_combo->setEditText(QString());
}

void TestFormWidget::_on_category_changed() { _populate_templates_for_category(); }

// Runs whenever the chosen template changes. With no choice the item data is empty and the form is
// left as it is. Otherwise name, price, design and rows are all replaced, while the category
// stays.
void TestFormWidget::load_test_template()
{
    const QString key = test_template_combo->currentData().toString();
    if (key.isEmpty()) return;
    const std::optional<Json> tpl = get_test_template(key);
    if (!tpl) return;
    name_input->setText(template_text(*tpl, "name"));
    price_input->setText(template_price_text(*tpl));
    QString report_type = template_text(*tpl, "report_type");
    if (!is_offered(report_type)) report_type = kReferenceRange;
    const auto found_config = tpl->find("report_config");
    const Json config = found_config != tpl->end() && found_config->is_object() ? *found_config : Json::object();
    show_design(report_type, config);

    const auto found_params = tpl->find("parameters");
    const QList<TestParameterRow> params =
        found_params != tpl->end() ? entered_parameters(json_to_variant(*found_params).toList(), report_type)
                                   : QList<TestParameterRow>();
    // For titration the antigens in the settings come first. Only when the settings name none do
    // the parameters supply them, since _load_params_with_groups adds one antigen per parameter
    // name.
    if (report_type != kTitration) {
        _load_params_with_groups(params, report_type);
    } else if (titration_settings_from(config).antigens.isEmpty()) {
        _load_params_with_groups(params, report_type);
    }
    finish_rows();
}

// Unlike a template, this leaves price and category alone, and an empty extracted name keeps the
// one typed. It bypasses show_design, so the loaded type and settings stay: if a stored test is
// being edited and the design is the same, saved_config_text still compares with what was loaded.
void TestFormWidget::load_extracted_test(const ExtractedTestSetup& test)
{
    if (!test.name.isEmpty()) name_input->setText(test.name);
    const QString report_type = is_offered(test.report_type) ? test.report_type : kReferenceRange;
    _clear_params();
    _on_type_selected(report_type);
    _load_params_with_groups(test.parameters, report_type);
    _update_ungrouped_visibility();
}

QString TestFormWidget::saved_report_type() const
{
    return kept_report_type_.isEmpty() ? current_report_type : kept_report_type_;
}

Json TestFormWidget::current_config() const
{
    // The reference-range design has no settings of its own and falls through to an empty object.
    if (current_report_type == QStringLiteral("pos_neg")) return pos_neg_widget->get_config();
    if (current_report_type == kTitration) return titration_widget->get_config();
    if (current_report_type == QStringLiteral("descriptive")) return descriptive_widget->get_config();
    return Json::object();
}

// Edits are merged into the stored document, so keys the section does not report survive. With
// {"a": 1, "x": 5} stored and a section reporting only "a", changing it to 2 saves {"a": 2, "x":
// 5}; with no change the stored text is returned character for character, even if it could not be
// parsed.
QString TestFormWidget::saved_config_text() const
{
    if (!kept_report_type_.isEmpty()) return kept_report_config_;
    const Json current = current_config();
    if (current_report_type != loaded_report_type_) return json_dumps(current);
    Json saved = stored_config(loaded_config_text_);
    // Only a value that differs from the loaded one sets this. Filling in a key the document lacks
    // does not, so that alone never rewrites the stored text.
    bool changed = false;
    for (auto it = current.begin(); it != current.end(); ++it) {
        const auto loaded = loaded_config_.find(it.key());
        if (loaded != loaded_config_.end() && *loaded == it.value()) {
            // An untouched setting the document lacks is written as shown.
            if (!saved.contains(it.key())) saved[it.key()] = it.value();
            continue;
        }
        saved[it.key()] = it.value();
        changed = true;
    }
    return changed ? json_dumps(saved) : loaded_config_text_;
}

// Collects ungrouped rows first, then those of each group, and skips rows without a name.
// in_saved_order then arranges them with the help of their stored places, and the result is
// numbered from 0 without gaps.
QList<TestParameterRow> TestFormWidget::reference_range_parameters() const
{
    QList<ShownParameter> shown;
    const auto append = [&shown](const ParameterInputRow* row, const QString& group) {
        TestParameterRow parameter = row->get_data();
        if (parameter.parameter_name.isEmpty()) return;
        // The group comes from the container the row stands in, not from the row's own data.
        parameter.parameter_group = group;
        shown.append({parameter, row->stored_place});
    };
    for (const ParameterInputRow* row : parameter_rows) append(row, QString());
    for (const GroupWidget* group : group_widgets) {
        for (const ParameterInputRow* row : group->parameter_rows) append(row, group->group_name);
    }
    QList<TestParameterRow> params = in_saved_order(shown);
    for (int place = 0; place < params.size(); ++place) params[place].display_order = place;
    return params;
}

QList<TestParameterRow> TestFormWidget::current_parameters() const
{
    if (current_report_type == QStringLiteral("pos_neg")) return pos_neg_widget->get_parameters();
    // saved_parameters is used rather than get_parameters so that stored cells keep their ids.
    if (current_report_type == kTitration) return titration_widget->saved_parameters();
    if (current_report_type == QStringLiteral("descriptive")) return descriptive_widget->get_parameters();
    return reference_range_parameters();
}

TestDraft TestFormWidget::get_data() const
{
    const QString price_text = price_input->text().trimmed();
    // An empty box means 0, "12.5" gives 12.5, and text that is no number, or one that is not
    // finite, gives no price at all.
    std::optional<double> price = 0.0;
    if (!price_text.isEmpty()) {
        const std::optional<double> number = parse_float_text(price_text);
        price = number && std::isfinite(*number) ? number : std::nullopt;
    }
    return {
        .category_id = cat_combo->currentIndex() >= 0 ? optional_id(cat_combo->currentData()) : std::nullopt,
        .name = name_input->text().trimmed(),
        .price = price,
        .report_type = saved_report_type(),
        .report_config = saved_config_text(),
        .parameters = current_parameters(),
    };
}

void TestFormWidget::on_save_clicked()
{
    const TestDraft draft = get_data();
    const ValidationMessage error = run_validations({
        DiagnosticTestsService::heading_failure(draft.category_id, draft.name),
        // Any number is a price, a negative one included; text that reads as none is refused.
        validate_numeric(price_input->text(), QStringLiteral("Price"), true),
    });
    if (error) {
        show_warning(this, QStringLiteral("Validation Error"), *error);
        return;
    }
    // Reached only when no check failed. test_id is empty for a new test and holds the stored id
    // for an edited one.
    on_save_callback(draft, test_id);
}
