#include "pages/reports/parameter_result_row.h"

#include "pages/reports/result_choices.h"
#include "render/results/result_design.h"
#include "ui/icon_combo_box.h"
#include "ui/icons.h"
#include "ui/restyle.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/inputs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QString line_state_rule(const char* state, const QString& background, const QString& text, const QString& border)
{
    return QStringLiteral(
               "QLineEdit[entryState=\"%1\"] { background-color: %2; color: %3; border: 1px solid %4; "
               "border-radius: 4px; padding: 2px 8px; font-size: 13px; }")
        .arg(QLatin1String(state), background, text, border);
}

// Every look a field takes, picked by its "entryState".
QString line_states_rules()
{
    const Theme& t = current_theme;
    return QStringLiteral(
               "QLineEdit[entryState=\"blank\"] { background-color: transparent; border: none; "
               "color: transparent; }")
           + line_state_rule("entry", t.bg_surface, t.text_primary, t.border)
           + line_state_rule("read-only", t.bg_hover, t.text_secondary, t.border)
           + line_state_rule("editing", t.input_bg, t.text_primary, t.primary);
}

QString choice_rules()
{
    const Theme& t = current_theme;
    return QStringLiteral(
               "QComboBox { background-color: %1; color: %2; border: 1px solid %3; border-radius: 4px; padding: 2px "
               "8px; "
               "font-size: 13px; }"
               "QComboBox QLineEdit { background: transparent; color: %2; border: none; selection-background-color: "
               "%4; "
               "selection-color: %5; }"
               "QComboBox::drop-down { border: none; width: 24px; }"
               "QComboBox QAbstractItemView { background-color: %1; color: %2; selection-background-color: %3; "
               "border: 1px solid %3; outline: none; }")
        .arg(t.input_bg, t.text_primary, t.border, t.primary, ON_ACCENT);
}

QString description_rules()
{
    return QStringLiteral(
               "QTextEdit { background-color: %1; color: %2; border: 1px solid %3; border-radius: 4px; "
               "padding: 6px; font-size: 13px; }")
        .arg(current_theme.input_bg, current_theme.text_primary, current_theme.border);
}

// The flag, whose fill marks the result abnormal, and a custom row's remove button.
QString button_rules(int radius)
{
    const Theme& t = current_theme;
    return QStringLiteral(
               "QPushButton[look=\"result-flag\"] { background: transparent; border: 1px solid %1; "
               "border-radius: %2px; }"
               "QPushButton[look=\"result-flag\"]:hover { background-color: %3; }"
               "QPushButton[look=\"result-flag\"]:checked { background-color: %4; border-color: %4; }"
               "QPushButton[look=\"result-remove\"] { background: transparent; border: 1px solid %4; "
               "border-radius: %2px; }"
               "QPushButton[look=\"result-remove\"]:hover { background-color: %3; }")
        .arg(t.border)
        .arg(radius)
        .arg(t.badge_error_bg, t.error);
}

constexpr int kLineButtonSize = 30;
constexpr int kLineButtonRadius = 5;
constexpr int kDescriptionButtonSize = 28;
constexpr int kDescriptionButtonRadius = 4;

// A field's state at rest: locked and empty it is drawn invisible, so empty columns stay quiet;
// locked it is shaded; else it takes entries.
const char* resting_state(const ModernInput* input)
{
    if (input->isReadOnly() && input->text().trimmed().isEmpty()) return "blank";
    return input->isReadOnly() ? "read-only" : "entry";
}

// The row's sheet reads the state when the field is polished: a field not polished yet only
// takes the property, and one whose state stays as it is is left alone.
void show_state(ModernInput* input, const char* state)
{
    if (input->property("entryState").toString() == QLatin1String(state)) return;
    if (input->testAttribute(Qt::WA_WState_Polished)) {
        restyle(input, "entryState", QLatin1String(state));
    } else {
        input->setProperty("entryState", QLatin1String(state));
    }
}

// Made without a parent, for its row's layout to take: a field made inside the row would have
// the application's looks matched against the whole window above it twice, when made and when
// polished in place.
ModernInput* line_input(const QString& text, const QString& placeholder, bool editable)
{
    auto* input = new ModernInput(placeholder, ModernInput::LookFromAbove{});
    show_from_start(input, text);
    input->setReadOnly(!editable);
    input->setFixedHeight(34);
    show_state(input, resting_state(input));
    return input;
}

QString text_of(const ModernInput* input) { return input ? input->text().trimmed() : QString(); }

void show_flag_state(QPushButton* button, bool flagged)
{
    const Theme& t = current_theme;
    button->setIcon(get_icon(QStringLiteral("flag"), flagged ? ON_ACCENT : t.text_secondary));
    button->setToolTip(flagged ? QStringLiteral("Marked abnormal on the report; click to clear")
                               : QStringLiteral("Mark abnormal on the report"));
}

}  // namespace

ParameterResultRow::ParameterResultRow(const ResultRow& param_data_, bool is_custom_, const QVariant& test_id_,
                                       const QString& test_name_, const QString& parameter_group_,
                                       const QString& report_type_, const ResultDesign& design_, QWidget* parent)
    : QWidget(parent), report_type(report_type_), design(design_), param_data(param_data_), is_custom(is_custom_),
      test_id(test_id_), test_name(test_name_),
      parameter_group(!parameter_group_.isEmpty() ? parameter_group_ : param_data_.parameter_group)
{
    param_name = param_data.parameter_name;
    // A descriptive row has no range of its own: its catalogue low holds the default text.
    const bool descriptive = report_type == QLatin1String("descriptive");
    resting_range_ = descriptive ? QString() : reference_range_text(param_data);
    resting_unit_ = param_data.unit;
    if (descriptive) {
        _init_descriptive_layout();
    } else {
        _init_line_layout();
    }
}

QPushButton* ParameterResultRow::_make_remove_button(int size)
{
    auto* button = new QPushButton;
    button->setProperty("look", QStringLiteral("result-remove"));
    button->setIcon(get_icon(QStringLiteral("close"), current_theme.error));
    button->setIconSize(QSize(14, 14));
    button->setFixedSize(size, size);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(QStringLiteral("Remove"));
    return button;
}

QPushButton* ParameterResultRow::_make_flag_button(int size)
{
    auto* button = new QPushButton;
    button->setProperty("look", QStringLiteral("result-flag"));
    button->setCheckable(true);
    button->setAccessibleName(QStringLiteral("Abnormal"));
    button->setIconSize(QSize(14, 14));
    button->setFixedSize(size, size);
    button->setCursor(Qt::PointingHandCursor);
    button->setChecked(param_data.is_abnormal);
    show_flag_state(button, button->isChecked());
    connect(button, &QPushButton::toggled, button, [button](bool flagged) { show_flag_state(button, flagged); });
    return button;
}

void ParameterResultRow::_init_line_layout()
{
    const bool titration = report_type == QLatin1String("titration");
    const bool choices = report_type == QLatin1String("pos_neg") || titration;
    // One sheet on the row for its fields and buttons: the new-report wizard clears the
    // backgrounds of everything it holds, and a sheet below its own outweighs that.
    setStyleSheet(line_states_rules() + (choices ? choice_rules() : QString()) + button_rules(kLineButtonRadius));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(6);
    setFixedHeight(44);
    const QString seed = _get_parameter_result_seed(param_data, report_type);

    ModernInput* name = nullptr;
    if (is_custom) {
        name_input = name = line_input(param_name, QStringLiteral("e.g., Special Test"), true);
    } else {
        name = line_input(param_name, QString(), false);
    }
    layout->addWidget(name, 3);

    if (choices) {
        // Made inside the row: a box moved in later has its own parts restyled with it.
        auto* combo = new IconComboBox(this);
        combo->make_editable();
        combo->addItems(titration ? QStringList{QStringLiteral("-"), QStringLiteral("+")}
                                  : _build_pos_neg_result_options(design));
        combo->setCurrentText(seed);
        combo->setFixedHeight(34);
        result_input = combo;
    } else {
        result_input =
            line_input(seed, is_custom ? QStringLiteral("Result") : QStringLiteral("Enter Result"), true);
    }
    layout->addWidget(result_input, titration ? 7 : 3);

    ref_range_input = line_input(resting_range_, QStringLiteral("Ref. Range"), is_custom);
    unit_input = line_input(resting_unit_, QStringLiteral("Unit"), is_custom);
    layout->addWidget(ref_range_input, 2);
    layout->addWidget(unit_input, 2);
    if (!is_custom && report_type == QLatin1String("pos_neg")) {
        _show_expected = design.show_expected;
        _show_method = design.show_method;
        ref_range_input->setVisible(_show_expected);
        unit_input->setVisible(_show_method);
    }

    flag_btn = _make_flag_button(kLineButtonSize);
    layout->addWidget(flag_btn);
    if (is_custom) {
        remove_btn = _make_remove_button(kLineButtonSize);
        layout->addWidget(remove_btn);
    } else {
        // The remove button's room and the gap before it, which the layout leaves before a
        // widget but not before a spacing: one widget less in each of the many rows.
        layout->addSpacing(layout->spacing() + kLineButtonSize);
    }
    // Polished once as built, with every state set: a row's looks read right before it is shown.
    ensurePolished();
}

void ParameterResultRow::_init_descriptive_layout()
{
    setStyleSheet(description_rules() + button_rules(kDescriptionButtonRadius));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 16);
    layout->setSpacing(6);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    flag_btn = _make_flag_button(kDescriptionButtonSize);
    if (is_custom) {
        name_input = new ModernInput(QStringLiteral("e.g., Clinical History"));
        top->addWidget(name_input);
        show_from_start(name_input, param_name);
        name_input->setFixedHeight(28);
        remove_btn = _make_remove_button(kDescriptionButtonSize);
        top->addWidget(flag_btn);
        top->addWidget(remove_btn);
    } else {
        auto* label = new QLabel(param_name, this);
        label->setTextFormat(Qt::PlainText);
        label->setProperty("look", QStringLiteral("result-description-name"));
        label->setVisible(!param_name.isEmpty());
        top->addWidget(label, 1);
        top->addWidget(flag_btn);
    }
    auto* text = new QTextEdit(this);
    text->setPlaceholderText(QStringLiteral("Enter Description"));
    text->setPlainText(_get_parameter_result_seed(param_data, report_type));
    text->setMinimumHeight(80);
    result_input = text;
    layout->addWidget(text);
}

QString ParameterResultRow::result_text() const
{
    if (auto* combo = qobject_cast<QComboBox*>(result_input)) return combo->currentText().trimmed();
    if (auto* edit = qobject_cast<QTextEdit*>(result_input)) return edit->toPlainText().trimmed();
    return static_cast<ModernInput*>(result_input)->text().trimmed();
}

ResultRow ParameterResultRow::get_data() const
{
    QString name;
    QString range;
    QString unit;
    if (is_custom) {
        name = text_of(name_input);
        // A description has no range or unit to show: it keeps the one it rests at.
        range = ref_range_input ? text_of(ref_range_input) : resting_range_.trimmed();
        unit = unit_input ? text_of(unit_input) : resting_unit_.trimmed();
    } else {
        name = param_name;
        range = text_of(ref_range_input);
        if (range.isEmpty()) range = resting_range_.trimmed();
        unit = unit_input ? text_of(unit_input) : resting_unit_.trimmed();
    }
    // An empty result is still a result given, as against a row that has none.
    QString result = result_text();
    if (result.isNull()) result = QLatin1String("");
    if (stored_) return stored_with_changes(name, result, range, unit);
    ResultRow row;
    row.parameter_name = name;
    row.result_value = result;
    row.reference_range = range;
    row.unit = unit;
    row.parameter_group = parameter_group;
    row.is_abnormal = is_flagged();
    return row;
}

ResultRow ParameterResultRow::stored_with_changes(const QString& name, const QString& result, const QString& range,
                                                  const QString& unit) const
{
    ResultRow row = *stored_;
    // A field still showing what was stored goes back as stored, blanks, letter case and all.
    const auto take = [](QString& field, const QString& shown) {
        if (field.trimmed() != shown) field = shown;
    };
    if (is_custom) take(row.parameter_name, name);
    take(row.result_value, result);
    take(row.reference_range, range);
    take(row.unit, unit);
    row.is_abnormal = is_flagged();
    return row;
}

void ParameterResultRow::show_stored(const ResultRow& stored)
{
    _set_result_widget_value(result_input, stored.result_value);
    set_flagged(stored.is_abnormal);
    resting_range_ = stored.reference_range;
    resting_unit_ = stored.unit;
    show_resting();
    stored_ = stored;
}

void ParameterResultRow::show_resting()
{
    const QList<std::pair<ModernInput*, QString>> columns = {{ref_range_input, resting_range_},
                                                             {unit_input, resting_unit_}};
    for (const auto& [input, text] : columns) {
        if (!input) continue;
        show_from_start(input, text);
        if (input->isReadOnly()) show_state(input, resting_state(input));
    }
}

void ParameterResultRow::rest_at_shown()
{
    if (ref_range_input) resting_range_ = ref_range_input->text();
    if (unit_input) resting_unit_ = unit_input->text();
}

bool ParameterResultRow::is_flagged() const { return flag_btn->isChecked(); }

void ParameterResultRow::set_flagged(bool flagged) { flag_btn->setChecked(flagged); }

void ParameterResultRow::enable_edit_mode(bool enabled)
{
    if (is_custom || report_type == QLatin1String("descriptive")) return;
    const QList<std::pair<ModernInput*, bool>> columns = {{ref_range_input, _show_expected},
                                                          {unit_input, _show_method}};
    for (const auto& [input, shown] : columns) {
        if (!input || !shown) continue;
        input->setReadOnly(!enabled);
        input->show();
        if (enabled) {
            show_state(input, "editing");
        } else {
            show_state(input, resting_state(input));
            // Locked again, a corrected range reads from its start, not from where it was typed.
            input->setCursorPosition(0);
        }
    }
}

QList<QWidget*> ParameterResultRow::get_editable_inputs() const
{
    if (!is_custom) return {result_input};
    QList<QWidget*> inputs;
    for (QWidget* input : {static_cast<QWidget*>(name_input), result_input, static_cast<QWidget*>(unit_input)}) {
        if (input) inputs.append(input);
    }
    return inputs;
}
