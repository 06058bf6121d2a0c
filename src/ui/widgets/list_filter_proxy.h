#pragma once

#include <QSortFilterProxyModel>
#include <QString>

#include <functional>

class ListTableModel;

// The rows of a list table that pass the page's date filter and contain the search text,
// case-insensitively, in a searched column; the actions column holds no text to search.
class ListFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit ListFilterProxy(ListTableModel* rows, QObject* parent = nullptr);

    // `needle` in lower case, read without direction isolates; empty lets every row through the
    // text.
    void set_needle(const QString& needle);
    // Which columns the text is looked for in.
    void set_searched_columns(std::function<bool(int col)> searched);
    // Whether the text of column `col` passes the date filter; no test lets every row through.
    void set_date_test(int col, std::function<bool(const QString& text)> passes);
    // Applies the filters again, after one of them changed outside (the date filter's range).
    void refilter();

    // Whether the model's row `row` passes the filters now.
    bool passes(int row) const;

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;

private:
    ListTableModel* _rows;
    QString _needle;
    std::function<bool(int)> _searched;
    int _date_column = -1;
    std::function<bool(const QString&)> _date_passes;
};
