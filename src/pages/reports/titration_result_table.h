#pragma once

#include "render/results/result_row.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <optional>

#include <utility>

class QComboBox;

// Antigens in their first-seen order, each with its parameters.
using SubGroups = QList<std::pair<QString, QList<ResultRow>>>;

// The antigen-by-dilution grid of a titration test: one editable "-"/"+" cell per antigen and
// dilution. A cell stands for the parameter whose dilution text is exactly the column's.
class TitrationResultTable : public QWidget {
    Q_OBJECT

public:
    TitrationResultTable(const SubGroups& sub_groups, const QVariant& test_id, const QString& test_name,
                         const QHash<QString, QString>& existing_results, QWidget* parent = nullptr);

    // One entry per cell that stands for a parameter, with test_id and test_name.
    QList<ResultRow> get_data() const;
    // Sets the cell of the parameter with that name and group (trimmed, any case).
    bool set_result(const QString& p_name, const QString& p_grp, const QVariant& value);
    // Shows a stored report's result in the cell of its name and group that shows none yet; the
    // cell then hands it back as stored but for a changed reaction.
    bool show_stored(const ResultRow& stored);
    QList<QWidget*> get_editable_inputs() const;

    QVariant test_id;
    QString test_name;
    QString report_type = QStringLiteral("titration");
    QString parameter_group;

private:
    struct Cell {
        QComboBox* combo;
        ResultRow param;
        // The stored result the cell shows, if any.
        std::optional<ResultRow> stored;
    };
    Cell* _cell_of(const QString& p_name, const QString& p_grp, bool without_stored);

    QList<QComboBox*> _combos;
    QList<Cell> _param_data_map;
};

// The dilution a parameter name carries: the text of its first bracket pair, else its last word.
QString dilution_of(const QString& parameter_name);
