#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class ListTable;
class QLabel;
class QPushButton;

// The bar above a multi-select ListTable while rows are ticked: the count, "Clear" and
// "Delete Selected", which hands the bulk deletion to the page.
class MultiSelectToolbar : public QWidget {
    Q_OBJECT

public:
    explicit MultiSelectToolbar(std::function<void()> on_delete, QWidget* parent = nullptr);

    // The table whose ticks Clear removes; a later call replaces it.
    void connect_table(ListTable* table);
    // Shows the bar with the count while it is above 0, hides it at 0.
    void update_count(int count);
    // Without the delete right the bar keeps its count and "Clear" but offers no deletion.
    void set_delete_allowed(bool allowed);

private:
    void _on_clear();
    void _on_delete_clicked();

    std::function<void()> _on_delete;
    int _count = 0;
    QLabel* _count_label;
    QPushButton* _clear_btn;
    QPushButton* _del_btn;
    QPointer<ListTable> _list_table;
};
