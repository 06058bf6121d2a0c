#pragma once

#include <QAbstractProxyModel>
#include <QList>
#include <QString>

#include <functional>

class ListTableModel;

// The rows of a list table that pass the page's date filter and contain the search text,
// case-insensitively, in a searched column; the actions column holds no text to search. The
// rows shown keep the model's order. A change of the filters goes over the rows once and hands
// the view the rows shown as one change of layout: a view told of every hidden stretch apart
// spent the square of the rows on a keystroke.
class ListFilterProxy : public QAbstractProxyModel {
    Q_OBJECT

public:
    // The model's rows change only by a reset and by rows added below the others.
    explicit ListFilterProxy(ListTableModel* rows, QObject* parent = nullptr);

    // `needle` in lower case, read without direction isolates; empty lets every row through the
    // text. False, filtering nothing again, when it is the needle the rows were filtered by.
    bool set_needle(const QString& needle);
    // Which columns the text is looked for in.
    void set_searched_columns(std::function<bool(int col)> searched);
    // Whether the text of column `col` passes the date filter; no test lets every row through.
    // While `filtering` says the filter lets every date through, no row's date text is made.
    void set_date_test(int col, std::function<bool()> filtering, std::function<bool(const QString& text)> passes);
    // Applies the filters again, after one of them changed outside (the date filter's range).
    void refilter();

    // Whether the model's row `row` passes the filters now.
    bool passes(int row) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QModelIndex mapToSource(const QModelIndex& proxy_index) const override;
    QModelIndex mapFromSource(const QModelIndex& source_index) const override;

private:
    // The position among the rows shown of the model's row `row`, or of the first shown below it.
    qsizetype position_of(int row) const;
    // The model's rows from `first` up to `end` that pass, top to bottom.
    QList<int> passing(int first, int end) const;
    // Whether the date filter leaves rows out now.
    bool filtering_by_date() const;
    bool row_passes(int row, bool by_date) const;
    // Whether `text`, lowered, contains the needle.
    bool holds_needle(const QString& text) const;
    void take_rows_added(int first, int last);
    void forward_changed_cells(const QModelIndex& top_left, const QModelIndex& bottom_right, const QList<int>& roles);

    ListTableModel* _rows;
    // The model's rows that pass, top to bottom: the proxy's row r is the model's row _shown[r].
    QList<int> _shown;
    QString _needle;
    // ASCII in lower case, as most searches are: found without lowering a copy of each text.
    bool _needle_is_plain = true;
    std::function<bool(int)> _searched;
    int _date_column = -1;
    std::function<bool()> _date_filtering;
    std::function<bool(const QString&)> _date_passes;
};
