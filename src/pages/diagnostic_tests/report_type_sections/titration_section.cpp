/*
 * Edits a grid with one row per antigen and one "-"/"+" combo per ticked dilution, and converts
 * between that grid and a flat list of parameters. Ticking a dilution rebuilds all rows from a
 * snapshot of their names, values and load-time state. load_config sets the columns and clears the
 * antigens, so it belongs before load_parameters, which fills the grid under the columns ticked at
 * that moment. Each loaded row remembers its stored parameters and the cells first built from
 * them; saving compares the present cells with those to decide what is kept and what is rewritten.
 */
#include "pages/diagnostic_tests/report_type_sections/titration_section.h"

#include "operations/diagnostic_tests/diagnostic_test.h"
#include "operations/diagnostic_tests/section_settings.h"
#include "pages/diagnostic_tests/report_type_sections/section_kit.h"
#include "pages/diagnostic_tests/report_type_sections/stored_parameter.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/color_tint.h"
#include "ui/widgets/inputs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace report_type_sections;

namespace {

// The columns ticked in a new section and for a config without dilutions; of the offered ones,
// "1/640" starts unticked.
const QStringList kInitialDilutions = {QStringLiteral("1/20"), QStringLiteral("1/40"), QStringLiteral("1/80"),
                                       QStringLiteral("1/160"), QStringLiteral("1/320")};

// Takes every item out of `layout`, nested layouts included, deleting their widgets later.
void _empty_layout(QLayout* layout)
{
    // takeAt hands the item over, so it is deleted here. For a nested layout the item is the
    // layout itself, which is why it is emptied before the delete.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        if (QLayout* nested = item->layout()) _empty_layout(nested);
        delete item;
    }
}

// The dilution written in a stored name "Antigen (1/80)": the text of its last parentheses.
QString _dilution_of(const QString& parameter_name)
{
    const qsizetype open = parameter_name.lastIndexOf(QLatin1String(" ("));
    if (open < 0 || !parameter_name.endsWith(u')')) return {};
    // For "Antigen (1/80)", 14 characters with " (" at 7, this takes 14 - 7 - 3 = 4 characters
    // from position 9: "1/80". A name without " (" or without a closing ")" at its end has no
    // dilution.
    return parameter_name.mid(open + 2, parameter_name.size() - open - 3);
}

// The antigen of a stored parameter: its group, or its name without the dilution.
QString _antigen_of(const TestParameterRow& parameter)
{
    const QString group = _text_of(parameter.parameter_group).trimmed();
    if (!group.isEmpty()) return group;
    const QString& name = parameter.parameter_name;
    const QString dilution = _dilution_of(name);
    // The 3 stands for " (" and ")": "Antigen (1/80)" keeps 14 - 4 - 3 = 7 characters, "Antigen".
    return dilution.isEmpty() ? name.trimmed() : name.left(name.size() - dilution.size() - 3).trimmed();
}

// A stored parameter as the grid writes one: its antigen as group, its dilution in its name.
bool _is_cell(const TestParameterRow& parameter)
{
    return !_text_of(parameter.parameter_group).trimmed().isEmpty()
           && !_dilution_of(parameter.parameter_name).isEmpty();
}

// Parameters of one antigen by the dilution their names end with.
QMap<QString, TestParameterRow> _by_dilution(const QList<TestParameterRow>& parameters)
{
    // When two names carry the same dilution, the later parameter replaces the earlier. Names
    // without a dilution share the empty key, which no column asks for.
    QMap<QString, TestParameterRow> cells;
    for (const TestParameterRow& parameter : parameters)
        cells.insert(_dilution_of(parameter.parameter_name), parameter);
    return cells;
}

}  // namespace

const QStringList TitrationSection::ALL_DILUTIONS = {QStringLiteral("1/20"),  QStringLiteral("1/40"),
                                                     QStringLiteral("1/80"),  QStringLiteral("1/160"),
                                                     QStringLiteral("1/320"), QStringLiteral("1/640")};

TitrationSection::TitrationSection(QWidget* parent) : QWidget(parent)
{
    const Theme& t = current_theme;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* caption_line = new QHBoxLayout;
    caption_line->addWidget(_caption(QStringLiteral("Select Dilution Columns")));
    caption_line->addStretch();
    layout->addLayout(caption_line);

    auto* checks_line = new QHBoxLayout;
    checks_line->setSpacing(6);
    for (const QString& dilution : ALL_DILUTIONS) {
        auto* box = new QCheckBox(dilution);
        box->setProperty("look", QStringLiteral("section_dilution"));
        // Set before the connection is made, because _rebuild_grid works on grid_inner_layout,
        // which does not exist yet.
        box->setChecked(kInitialDilutions.contains(dilution));
        connect(box, &QCheckBox::stateChanged, this, &TitrationSection::_rebuild_grid);
        dilution_checks.append({dilution, box});
        checks_line->addWidget(box);
    }
    checks_line->addStretch();
    layout->addLayout(checks_line);

    grid_frame = new QFrame;
    // Named, so the frame rule does not reach the labels inside (a QLabel is a QFrame too).
    grid_frame->setObjectName(QStringLiteral("TitrationGrid"));
    grid_frame->setStyleSheet(
        QStringLiteral(
            "QFrame#TitrationGrid { background: %1; border: 1px solid %2; border-radius: 8px; padding: 6px; }")
            .arg(t.bg_surface, t.border));
    grid_inner_layout = new QVBoxLayout(grid_frame);
    grid_inner_layout->setContentsMargins(4, 4, 4, 4);
    grid_inner_layout->setSpacing(0);
    layout->addWidget(grid_frame);

    QPushButton* add = _add_btn(QStringLiteral("+ Add Antigen Row"));
    connect(add, &QPushButton::clicked, this, [this] { _add_antigen_to_grid(); });
    layout->addWidget(add, 0, Qt::AlignLeft);

    // Draws the header for the initial columns, as the ticks above were set without a rebuild.
    _rebuild_grid();
}

QStringList TitrationSection::_get_active_dilutions() const
{
    // The result follows the order of ALL_DILUTIONS, not the order of ticking. Header labels, row
    // combos and saved cells all take their order from it, so they line up.
    QStringList active;
    for (const auto& [dilution, box] : dilution_checks) {
        if (box->isChecked()) active << dilution;
    }
    return active;
}

QComboBox* TitrationSection::_make_cell_combo(const QString& default_value) const
{
    const Theme& t = current_theme;
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("-"), QStringLiteral("+")});
    // The combo is not editable, so a value other than "-" or "+" is not taken and the cell shows
    // "-". A loaded row notes that "-" as its built state, so the stored text survives a save that
    // leaves the cell alone.
    combo->setCurrentText(default_value);
    combo->setFixedSize(52, 30);
    // The input background, not a fixed white, so "+" and "-" stay readable in the dark theme.
    combo->setStyleSheet(
        QStringLiteral("QComboBox { background: %6; border: 1px solid %1; border-radius: 5px; padding: 2px 4px; "
                       "font-size: 14px; font-weight: bold; color: %2; text-align: center; }"
                       "QComboBox:hover { border-color: %3; }"
                       "QComboBox::drop-down { border: none; width: 16px; }"
                       "QComboBox::down-arrow { width: 10px; height: 10px; }"
                       "QComboBox QAbstractItemView { background: %4; color: %2; selection-background-color: %5; "
                       "border: 1px solid %1; border-radius: 4px; padding: 2px; outline: none; }"
                       "QComboBox QAbstractItemView::item { padding: 4px 8px; min-height: 20px; border-radius: 3px; }")
            .arg(t.border, t.text_primary, t.primary, t.bg_surface, color_tint(t.primary, 0x18), t.input_bg));
    return combo;
}

AntigenEntry* TitrationSection::_add_antigen_row_to_grid(const QString& name, const QMap<QString, QString>& values,
                                                         const QStringList& active_dils, int idx)
{
    // Owned jointly by _antigen_data and the delete button's connection. The second owner keeps
    // the entry alive after its removal from the list until the row widget is gone, so the raw
    // pointer in the name handler stays valid.
    auto entry = std::make_shared<AntigenEntry>();
    entry->name = name;
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(4);
    layout->setContentsMargins(0, 2, 0, 2);

    entry->name_input = new ModernInput;
    entry->name_input->setPlaceholderText(QStringLiteral("Antigen name"));
    entry->name_input->setText(name);
    entry->name_input->setFixedHeight(30);
    entry->name_input->setMinimumWidth(160);
    layout->addWidget(entry->name_input, 2);

    for (const QString& dilution : active_dils) {
        QComboBox* cell = _make_cell_combo(values.value(dilution, QStringLiteral("-")));
        layout->addWidget(cell);
        entry->combos.append({dilution, cell});
    }
    // Without columns there are no combos to carry the values, so the entry holds them until the
    // next rebuild.
    if (active_dils.isEmpty()) entry->held = values;

    QPushButton* remove = _del_btn();
    remove->setFixedSize(26, 26);
    layout->addWidget(remove);

    row->setFixedHeight(36);
    // Rows count from 0, so the second, fourth and so on get the name that sets them apart.
    if (idx % 2 == 1) row->setObjectName(QStringLiteral("TitrationOddRow"));
    entry->widget = row;

    AntigenEntry* raw = entry.get();
    // Keeps `name` in step with the input, because _rebuild_grid recreates the row from `name`,
    // while the save and config methods read the input itself.
    connect(entry->name_input, &QLineEdit::textChanged, row,
            [raw](const QString& text) { raw->name = text.trimmed(); });
    connect(remove, &QPushButton::clicked, this, [this, entry] { _remove_antigen_row(entry); });

    _antigen_data.append(entry);
    grid_inner_layout->addWidget(row);
    return raw;
}

void TitrationSection::_add_antigen_to_grid(const QString& name, const QMap<QString, QString>& values)
{
    // The current row count serves as the index of the new row, which continues the alternation of
    // odd and even rows.
    _add_antigen_row_to_grid(name, values, _get_active_dilutions(), static_cast<int>(_antigen_data.size()));
}

void TitrationSection::add_antigen(const QString& name) { _add_antigen_to_grid(name); }

void TitrationSection::_remove_antigen_row(const std::shared_ptr<AntigenEntry>& entry)
{
    // A further click before the deferred delete finds no entry and stops here. The delete is
    // deferred because the click comes from a button inside the widget being removed.
    if (!_antigen_data.removeOne(entry)) return;
    grid_inner_layout->removeWidget(entry->widget);
    entry->widget->deleteLater();
}

void TitrationSection::clear_all()
{
    // Takes out the antigen rows and leaves header and hint in place; the loading methods call
    // _rebuild_grid afterwards to redraw those.
    for (const std::shared_ptr<AntigenEntry>& entry : QList(_antigen_data)) {
        grid_inner_layout->removeWidget(entry->widget);
        entry->widget->deleteLater();
    }
    _antigen_data.clear();
}

void TitrationSection::_add_header(const QStringList& active)
{
    const Theme& t = current_theme;
    auto* header = new QWidget;
    header->setFixedHeight(30);
    auto* layout = new QHBoxLayout(header);
    layout->setSpacing(4);
    layout->setContentsMargins(0, 0, 0, 4);
    auto* antigen = new QLabel(QStringLiteral("Antigen"));
    antigen->setProperty("look", QStringLiteral("titration_antigen"));
    // Minimum width, stretch and spacing match the name input of a row, so that the dilution
    // labels stand above the combos.
    antigen->setMinimumWidth(160);
    layout->addWidget(antigen, 2);
    for (const QString& dilution : active) {
        auto* column = new QLabel(dilution);
        column->setAlignment(Qt::AlignCenter);
        column->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: 700; color: %2; background: %1; "
                                             "border-radius: 4px; padding: 3px 2px;")
                                  .arg(t.primary, ON_ACCENT));
        column->setFixedWidth(54);
        layout->addWidget(column);
    }
    auto* over_delete = new QLabel;
    over_delete->setFixedWidth(30);
    layout->addWidget(over_delete);
    grid_inner_layout->addWidget(header);
}

void TitrationSection::_add_hint(const QString& text, const QString& padding)
{
    auto* hint = new QLabel(text);
    hint->setStyleSheet(QStringLiteral("color: %1; font-size: 12px; padding: %2; font-style: italic;")
                            .arg(current_theme.text_secondary, padding));
    grid_inner_layout->addWidget(hint);
}

void TitrationSection::_rebuild_grid()
{
    const QStringList active = _get_active_dilutions();
    // The snapshot has to be complete before the grid is emptied, since the entries point at
    // widgets that are then due for deletion. Cell texts overwrite held values of the same
    // dilution.
    QList<AntigenEntry> kept;
    for (const std::shared_ptr<AntigenEntry>& entry : _antigen_data) {
        AntigenEntry values = *entry;
        for (const auto& [dilution, cell] : entry->combos) values.held.insert(dilution, cell->currentText());
        kept.append(values);
    }
    _empty_layout(grid_inner_layout);
    _antigen_data.clear();

    if (active.isEmpty()) {
        _add_hint(QStringLiteral("Select at least one dilution column above"), QStringLiteral("12px"));
    } else {
        _add_header(active);
    }
    // With no column ticked the antigens stay as rows without cells, holding their values.
    for (int i = 0; i < kept.size(); ++i) {
        AntigenEntry* entry = _add_antigen_row_to_grid(kept[i].name, kept[i].held, active, i);
        // The load-time state moves to the new entry unchanged and is not taken afresh. An antigen
        // built with five columns has five cells in `built`; with one column unticked it yields
        // four, so it counts as edited.
        entry->stored = kept[i].stored;
        entry->built = kept[i].built;
    }
    if (kept.isEmpty() && !active.isEmpty()) _add_hint(QString(), QStringLiteral("10px 0"));
}

void TitrationSection::_tick_dilutions(const QStringList& dilutions)
{
    for (const auto& [dilution, box] : dilution_checks) {
        // Without the blocker each changed box would rebuild the grid. The caller rebuilds once
        // after all boxes are set.
        const QSignalBlocker blocker(box);
        box->setChecked(dilutions.contains(dilution));
    }
}

void TitrationSection::load_config(const Json& config)
{
    // Cleared first, so the rebuild finds no antigens to carry over. The antigens named in the
    // config then start with "-" in every column and no stored parameters.
    clear_all();
    const TitrationSettings settings = titration_settings_from(config);
    _tick_dilutions(settings.dilutions.value_or(kInitialDilutions));
    _rebuild_grid();
    for (const QString& antigen : settings.antigens) _add_antigen_to_grid(antigen);
}

void TitrationSection::load_parameters(const QList<TestParameterRow>& parameters)
{
    // An empty list leaves the grid as it is, including antigens that load_config added.
    if (parameters.isEmpty()) return;
    QList<TestParameterRow> ordered = parameters;
    // The stable sort keeps parameters with equal display_order in the order they were given.
    std::stable_sort(ordered.begin(), ordered.end(), [](const TestParameterRow& a, const TestParameterRow& b) {
        return a.display_order < b.display_order;
    });
    // Holds the antigens in order of first appearance, which the maps below lose because QMap
    // sorts by key.
    QStringList antigens;
    QMap<QString, QMap<QString, QString>> values;
    QMap<QString, QList<TestParameterRow>> stored;
    for (const TestParameterRow& parameter : ordered) {
        const QString antigen = _antigen_of(parameter);
        if (!antigens.contains(antigen)) antigens << antigen;
        // "O (1/20)" with "+" and "O (1/40)" with "-", both of group "O", become one row "O" with
        // two values. A name without a dilution goes under the empty key and fills no cell, yet
        // its parameter is still kept in `stored`.
        values[antigen].insert(_dilution_of(parameter.parameter_name), _text_of(parameter.reference_low));
        stored[antigen].append(parameter);
    }
    clear_all();
    _rebuild_grid();
    const QStringList active = _get_active_dilutions();
    for (const QString& antigen : antigens) {
        AntigenEntry* entry =
            _add_antigen_row_to_grid(antigen, values.value(antigen), active, static_cast<int>(_antigen_data.size()));
        entry->stored = stored.value(antigen);
        // Taken after the combos are filled, so it records what the grid shows and not what was
        // stored. With five columns and two stored dilutions it has five cells, three of them "-".
        entry->built = _cells_of(*entry, active);
    }
}

Json TitrationSection::get_config() const
{
    QStringList antigens;
    for (const std::shared_ptr<AntigenEntry>& entry : _antigen_data) {
        // Rows without a name are left out here and in saved_parameters alike.
        const QString name = entry->name_input->text().trimmed();
        if (!name.isEmpty()) antigens << name;
    }
    return settings_json(TitrationSettings{antigens, _get_active_dilutions()});
}

QList<TestParameterRow> TitrationSection::_cells_of(const AntigenEntry& entry, const QStringList& active)
{
    const QString name = entry.name_input->text().trimmed();
    QList<TestParameterRow> cells;
    for (const QString& dilution : active) {
        QString value = QStringLiteral("-");
        for (const auto& [column, cell] : entry.combos) {
            if (column == dilution) value = cell->currentText();
        }
        // Writes the name form that _dilution_of and _antigen_of take apart, so the three have to
        // agree. Antigen "O" at "1/80" gives "O (1/80)" with group "O".
        cells.append({.parameter_name = name + QStringLiteral(" (") + dilution + u')',
                      .reference_low = value,
                      .reference_high = QString(),
                      .unit = QString(),
                      .parameter_group = name});
    }
    return cells;
}

QList<TestParameterRow> TitrationSection::saved_parameters() const
{
    const QStringList active = _get_active_dilutions();
    QList<TestParameterRow> parameters;
    const auto append = [&parameters](TestParameterRow parameter) {
        // Numbers the parameters by their place in the result, from 0 without gaps. The argument
        // is a copy, so the entry's stored parameters keep their own numbers.
        parameter.display_order = parameters.size();
        parameters.append(parameter);
    };
    const auto untouched = [&active](const AntigenEntry& entry) {
        // A new antigen has no stored parameters and so never counts as untouched. A rename
        // changes every cell, and ticking or unticking a column changes their number; each makes
        // the comparison fail.
        return !entry.stored.isEmpty() && _cells_of(entry, active) == entry.built;
    };
    // Rows stored in another shape than the grid's (one per antigen, as the built-in Widal keeps
    // them) stay only while the whole grid does: beside grid cells a report would show them as
    // an antigen without a name.
    bool grid_untouched = true;
    // Runs through all antigens before anything is saved, because an edit in the last row decides
    // how the first one is written.
    for (const std::shared_ptr<AntigenEntry>& entry : _antigen_data) {
        if (!entry->name_input->text().trimmed().isEmpty() && !untouched(*entry)) grid_untouched = false;
    }
    for (const std::shared_ptr<AntigenEntry>& entry : _antigen_data) {
        if (entry->name_input->text().trimmed().isEmpty()) continue;
        if (untouched(*entry)
            && (grid_untouched || std::all_of(entry->stored.begin(), entry->stored.end(), _is_cell))) {
            // The stored parameters go back whole, including those of dilutions that have no
            // column at present.
            for (const TestParameterRow& stored : entry->stored) append(stored);
            continue;
        }
        const QList<TestParameterRow> cells = _cells_of(*entry, active);
        // An edited antigen's cells are saved over the stored rows of their dilutions.
        const QMap<QString, TestParameterRow> stored_cells = _by_dilution(entry->stored);
        const QMap<QString, TestParameterRow> built_cells = _by_dilution(entry->built);
        for (int i = 0; i < cells.size(); ++i) {
            // A dilution with no stored parameter yields a default one without an id, and saved()
            // then returns the grid cell as it is.
            StoredParameter cell(stored_cells.value(active[i]));
            // A dilution the row did not show when loaded counts as changed.
            if (built_cells.contains(active[i])) cell.note_built(built_cells.value(active[i]));
            // The name input stands for name and group, the combo for the lower reference.
            // Switching "1/80" from "-" to "+" rewrites that one reference; the stored id, name,
            // group, upper reference and unit stay, as do the antigen's other stored cells that
            // were on show when loaded.
            append(cell.saved(cells[i], {kNameColumn | kGroupColumn, kLowColumn}));
        }
    }
    return parameters;
}

QList<TestParameterRow> TitrationSection::get_parameters() const
{
    QList<TestParameterRow> parameters = saved_parameters();
    // Clears the ids on this method's own list, so the result describes the same parameters with
    // no link to stored rows.
    for (TestParameterRow& parameter : parameters) parameter.id = 0;
    return parameters;
}
