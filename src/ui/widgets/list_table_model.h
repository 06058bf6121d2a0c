#pragma once

#include "ui/widgets/column_def.h"
#include "ui/widgets/row_actions.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>

// The rows of a list table as the view shows them: column 0 the row's id with its tick, the
// last column the row's action buttons, the columns between the texts of the row. The page
// hands over all its rows at once; they are shown a step at a time (show_more), so a long list
// paints its first rows while the rest follow. A cell without a text shows its column's
// placeholder, if it has one, in the muted colour.
class ListTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    ListTableModel(QList<ColumnDef> columns, QStringList placeholders, QList<bool> aligned_cells,
                   QObject* parent = nullptr);

    const QList<ColumnDef>& column_defs() const { return _columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Only a row's tick (CheckIdDelegate::CHECKED_ROLE on column 0) is set from outside.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The rows handed over, shown or still waiting.
    qsizetype total_rows() const { return _total; }
    // Shows up to `count` more of the waiting rows; false when none waited.
    bool show_more(int count);

    // The text row `row` shows in column `col`, its placeholder included.
    QString text(int row, int col) const;
    bool is_checked(int row) const { return _checked.contains(row); }
    void set_checked(int row, bool checked);
    int checked_count() const { return static_cast<int>(_checked.size()); }

    // Header labels set by the view (the check column's label is empty).
    void set_header_label(int col, const QString& label);

protected:
    // Forgets the rows shown and their ticks; `total` new rows wait to be shown.
    void reset_rows(qsizetype total, const std::function<void()>& take_rows);
    // The row's own text in column `col`, empty where it has none.
    virtual QString cell_text(int row, int col) const = 0;
    virtual RowActions row_actions(int row) const = 0;
    // The cell's tool tip; none where it is empty.
    virtual QString cell_tool_tip(int /*row*/, int /*col*/) const { return {}; }
    // Where the cells of column `col` put their text, over what the constructor said; none
    // leaves it.
    virtual Qt::Alignment cell_alignment(int /*col*/) const { return {}; }
    // What the cell gives for a role none of the above answers (one its column's delegate reads).
    virtual QVariant cell_data(int /*row*/, int /*col*/, int /*role*/) const { return {}; }

private:
    const QList<ColumnDef> _columns;
    const QStringList _placeholders;
    const QList<bool> _aligned_cells;
    QStringList _labels;
    qsizetype _total = 0;
    int _shown = 0;
    QSet<int> _checked;
    // A row's buttons, made when first drawn; a reset drops them with their rows.
    mutable QHash<int, RowActions> _actions;
};

// One column of a list over rows of type Row: its definition, the cell's text taken from the
// row (none for the actions column), and what an empty cell shows instead, muted.
template <class Row>
struct ListColumn {
    using Text = std::function<QString(const Row&)>;
    using Data = std::function<QVariant(const Row&, int role)>;

    // `align_cells`: the cell's text takes the column's alignment, as the header does; otherwise
    // it sits left.
    ListColumn(ColumnDef column, Text cell_text = {}, QString empty_text = {}, bool align_cells_too = false)
        : def(std::move(column)), text(std::move(cell_text)), placeholder(std::move(empty_text)),
          align_cells(align_cells_too)
    {}

    // The same column with a tool tip on each cell, its text put at `alignment`, or giving
    // `data` for the roles its delegate reads.
    ListColumn with_tool_tip(Text tip) const
    {
        ListColumn column = *this;
        column.tool_tip = std::move(tip);
        return column;
    }
    ListColumn with_alignment(Qt::Alignment alignment) const
    {
        ListColumn column = *this;
        column.cell_alignment = alignment;
        return column;
    }
    ListColumn with_data(Data role_data) const
    {
        ListColumn column = *this;
        column.data = std::move(role_data);
        return column;
    }

    ColumnDef def;
    Text text;
    QString placeholder;
    bool align_cells;
    Text tool_tip = {};
    Qt::Alignment cell_alignment = {};
    Data data = {};
};

// The list model over a page's typed rows.
template <class Row>
class RowListModel : public ListTableModel {
public:
    using Actions = std::function<RowActions(const Row&)>;

    explicit RowListModel(const QList<ListColumn<Row>>& columns, QObject* parent = nullptr)
        : ListTableModel(defs_of(columns), placeholders_of(columns), aligned_of(columns), parent), _columns(columns)
    {}

    // Replaces the rows; `actions` makes a row's buttons.
    void set_rows(QList<Row> rows, Actions actions)
    {
        const qsizetype total = rows.size();
        reset_rows(total, [&] {
            _rows = std::move(rows);
            _make_actions = std::move(actions);
        });
    }
    const QList<Row>& rows() const { return _rows; }
    const Row& row(int index) const { return _rows.at(index); }

protected:
    QString cell_text(int row_index, int col) const override
    {
        const auto& text = _columns.at(col).text;
        return text ? text(_rows.at(row_index)) : QString();
    }
    RowActions row_actions(int row_index) const override
    {
        return _make_actions ? _make_actions(_rows.at(row_index)) : RowActions();
    }
    QString cell_tool_tip(int row_index, int col) const override
    {
        const auto& tip = _columns.at(col).tool_tip;
        return tip ? tip(_rows.at(row_index)) : QString();
    }
    Qt::Alignment cell_alignment(int col) const override { return _columns.at(col).cell_alignment; }
    QVariant cell_data(int row_index, int col, int role) const override
    {
        const auto& data = _columns.at(col).data;
        return data ? data(_rows.at(row_index), role) : QVariant();
    }

private:
    static QList<ColumnDef> defs_of(const QList<ListColumn<Row>>& columns)
    {
        QList<ColumnDef> defs;
        for (const ListColumn<Row>& column : columns) defs << column.def;
        return defs;
    }
    static QStringList placeholders_of(const QList<ListColumn<Row>>& columns)
    {
        QStringList placeholders;
        for (const ListColumn<Row>& column : columns) placeholders << column.placeholder;
        return placeholders;
    }
    static QList<bool> aligned_of(const QList<ListColumn<Row>>& columns)
    {
        QList<bool> aligned;
        for (const ListColumn<Row>& column : columns) aligned << column.align_cells;
        return aligned;
    }

    const QList<ListColumn<Row>> _columns;
    QList<Row> _rows;
    Actions _make_actions;
};
