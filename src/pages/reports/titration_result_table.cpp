/*
 * Shows a titration test as a grid with a row per antigen and a column per dilution, and reads the
 * reactions back as result rows. The constructor takes the columns from the parameters' names,
 * then makes every cell and records which parameter each stands for. Lookups by name and group go
 * through those records, both for setting a value and for showing a stored result. A cell that has
 * taken a stored result remembers it, and `get_data` then returns that row instead of building one
 * from the parameter.
 */
#include "pages/reports/titration_result_table.h"

#include "operations/reports/titration_result.h"
#include "pages/reports/result_key.h"
#include "ui/icon_combo_box.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/color_tint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// The table's one sheet: the tint of every second antigen's row, which reaches all it holds, then
// the cells over it and the dilutions' captions. Being the table's own, it outweighs the new-report
// wizard's cleared backgrounds; a sheet of each row's or cell's own would be parsed and matched
// for each.
QString table_sheet()
{
    const Theme& t = current_theme;
    // The order of the rules matters. The band rule and the cell rule weigh the same, one type and
    // one attribute each, so the later one wins; with the band rule after it, cells in tinted rows
    // would lose their input background.
    return QStringLiteral(
               "QWidget[look=\"titration-band\"], QWidget[look=\"titration-band\"] * { background: %6; "
               "border-radius: 4px; }"
               "QComboBox[look=\"titration-cell\"] { background-color: %1; color: %2; border: 1px solid %3; "
               "border-radius: 4px; padding: 2px 4px; font-size: 13px; font-weight: bold; }"
               "QComboBox[look=\"titration-cell\"] QLineEdit { background: transparent; color: %2; border: none; "
               "selection-background-color: %4; selection-color: %5; }"
               "QComboBox[look=\"titration-cell\"]::drop-down { border: none; width: 20px; }"
               "QComboBox[look=\"titration-cell\"] QAbstractItemView { background-color: %1; color: %2; "
               "selection-background-color: %3; border: 1px solid %3; outline: none; }"
               "QLabel[look=\"titration-dilution\"] { font-size: 11px; font-weight: 700; color: %5; "
               "background-color: %4; border-radius: 4px; padding: 3px 2px; }")
        .arg(t.input_bg, t.text_primary, t.border, t.primary, ON_ACCENT, color_tint(t.primary, 0x06));
}

// The first text that isn't empty, in the order given: "", "+", "-" gives "+". When all are empty
// the result is "-", so a cell never starts blank.
QString first_filled(std::initializer_list<QString> texts)
{
    for (const QString& text : texts) {
        if (!text.isEmpty()) return text;
    }
    return QStringLiteral("-");
}

}  // namespace

QString dilution_of(const QString& parameter_name)
{
    // The match is the shortest one, so "Titre (1:20) (slide)" gives "1:20" and not everything up
    // to the last bracket. An empty pair of brackets gives an empty dilution, which adds no
    // column.
    static const QRegularExpression bracket(QStringLiteral("\\((.*?)\\)"));
    const QRegularExpressionMatch match = bracket.match(parameter_name);
    if (match.hasMatch()) return match.captured(1).trimmed();
    // Without brackets the last word counts: "Typhi O 1:80" gives "1:80". A blank name gives an
    // empty text.
    const QStringList words = parameter_name.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.last();
}

TitrationResultTable::TitrationResultTable(const SubGroups& sub_groups, const QVariant& test_id_,
                                           const QString& test_name_, const QHash<QString, QString>& existing_results,
                                           QWidget* parent)
    : QWidget(parent), test_id(test_id_), test_name(test_name_)
{
    setStyleSheet(table_sheet());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);

    // Columns stand in the order their dilutions are first met across all antigens, and aren't
    // sorted. Texts are compared exactly, so "1:20" and "1: 20" make two columns. The header and
    // each row walk this same list, which keeps captions and cells aligned.
    QStringList dilutions;
    for (const auto& [antigen, params] : sub_groups) {
        for (const ResultRow& param : params) {
            const QString dilution = dilution_of(param.parameter_name);
            if (!dilution.isEmpty() && !dilutions.contains(dilution)) dilutions.append(dilution);
        }
    }

    auto* header = new QHBoxLayout;
    header->setSpacing(4);
    auto* antigen_caption = new QLabel(QStringLiteral("Antigen"), this);
    antigen_caption->setProperty("look", QStringLiteral("titration-antigen-caption"));
    antigen_caption->setMinimumWidth(160);
    header->addWidget(antigen_caption, 2);
    for (const QString& dilution : dilutions) {
        auto* caption = new QLabel(dilution, this);
        caption->setTextFormat(Qt::PlainText);
        caption->setAlignment(Qt::AlignCenter);
        caption->setProperty("look", QStringLiteral("titration-dilution"));
        caption->setFixedWidth(100);
        header->addWidget(caption);
    }
    layout->addLayout(header);

    for (int number = 0; number < sub_groups.size(); ++number) {
        const auto& [antigen, params] = sub_groups.at(number);
        if (antigen.isEmpty()) continue;
        auto* row = new QWidget(this);
        if (number % 2 == 1) row->setProperty("look", QStringLiteral("titration-band"));
        auto* row_layout = new QHBoxLayout(row);
        row_layout->setSpacing(4);
        row_layout->setContentsMargins(0, 4, 0, 4);
        auto* name = new QLabel(antigen, row);
        name->setTextFormat(Qt::PlainText);
        name->setProperty("look", QStringLiteral("titration-antigen"));
        name->setMinimumWidth(160);
        row_layout->addWidget(name, 2);
        for (const QString& dilution : dilutions) {
            // Points into `sub_groups`, which outlives the loop; the first parameter with this
            // dilution is taken. It stays null where the antigen has none for the column.
            const ResultRow* param = nullptr;
            for (const ResultRow& candidate : params) {
                if (dilution_of(candidate.parameter_name) == dilution) {
                    param = &candidate;
                    break;
                }
            }
            auto* cell = new IconComboBox(row);
            cell->setProperty("look", QStringLiteral("titration-cell"));
            cell->make_editable();
            cell->addItems({QStringLiteral("-"), QStringLiteral("+")});
            cell->setFixedSize(100, 34);
            if (param) {
                const ResultRow& seed = *param;
                // The antigen serves as the group in the key. A result already typed comes first,
                // then the parameter's own value, then its low reference, and "-" if none of them
                // has text.
                const QString key = result_key(test_id, seed.parameter_name, antigen);
                cell->setCurrentText(
                    first_filled({existing_results.value(key), seed.result_value, seed.reference_low}));
                _param_data_map.append({cell, *param, std::nullopt});
            } else {
                // This cell only fills the gap in the grid: it isn't added to `_param_data_map`,
                // so it gives no entry in `get_data`.
                cell->setCurrentText(QStringLiteral("-"));
            }
            // Cells with and without a parameter both go in, row by row and from left to right,
            // which is the order `get_editable_inputs` returns.
            _combos.append(cell);
            row_layout->addWidget(cell);
        }
        layout->addWidget(row);
    }
}

QList<ResultRow> TitrationResultTable::get_data() const
{
    QList<ResultRow> entries;
    for (const Cell& cell : _param_data_map) {
        const QString value = cell.combo->currentText();
        if (!cell.stored) {
            // No stored result here, so the row is built from the parameter and the text the cell
            // shows now.
            entries.append(titration_result_row(cell.param, value, test_id, test_name));
            continue;
        }
        // A stored result goes back as stored, its name's letters too, but for a changed reaction.
        ResultRow entry = *cell.stored;
        if (entry.result_value != value) entry.result_value = value;
        entries.append(entry);
    }
    return entries;
}

// Returns a pointer into `_param_data_map`, which holds because the list grows only in the
// constructor. With `without_stored`, cells that already show a stored result are passed over, so
// a second stored result of the same name and group goes to the next such cell, or to none.
TitrationResultTable::Cell* TitrationResultTable::_cell_of(const QString& p_name, const QString& p_grp,
                                                           bool without_stored)
{
    const QString name = p_name.trimmed().toLower();
    const QString group = p_grp.trimmed().toLower();
    for (Cell& cell : _param_data_map) {
        if (without_stored && cell.stored) continue;
        if (cell.param.parameter_name.trimmed().toLower() == name
            && cell.param.parameter_group.trimmed().toLower() == group)
            return &cell;
    }
    return nullptr;
}

bool TitrationResultTable::set_result(const QString& p_name, const QString& p_grp, const QVariant& value)
{
    // Cells with a stored result count too: the new value then comes back from `get_data` inside
    // the stored row, the rest of which is unchanged.
    Cell* cell = _cell_of(p_name, p_grp, false);
    if (cell) cell->combo->setCurrentText(value.toString());
    return cell;
}

bool TitrationResultTable::show_stored(const ResultRow& stored)
{
    Cell* cell = _cell_of(stored.parameter_name, stored.parameter_group, true);
    if (!cell) return false;
    // The cell is editable, so a stored reaction outside its two choices, such as "++", is shown
    // as it is.
    cell->combo->setCurrentText(stored.result_value);
    // Marks the cell as taken and keeps the whole row for `get_data` to return.
    cell->stored = stored;
    return true;
}

QList<QWidget*> TitrationResultTable::get_editable_inputs() const
{
    QList<QWidget*> inputs;
    for (QComboBox* cell : _combos) inputs.append(cell);
    return inputs;
}
