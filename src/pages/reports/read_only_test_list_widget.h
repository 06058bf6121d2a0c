#pragma once

#include <QList>
#include <QWidget>

class Db;
class QLabel;
class QVBoxLayout;

// The tests a report covers, shown as one summary text: they come from the chosen sample or the
// stored report and are not changed here. The ids are kept as given (order and repeats).
class ReadOnlyTestListWidget : public QWidget {
    Q_OBJECT

public:
    explicit ReadOnlyTestListWidget(Db& db_conn, QWidget* parent = nullptr);

    QList<qint64> get_selected_test_ids() const { return _selected_ids; }
    // Makes `test_ids` the selection, refreshes the summary (unless `refresh_summary` is false,
    // for a caller that refreshes once after a larger load) and emits selection_changed.
    void set_selected_test_ids(const QList<qint64>& test_ids, bool refresh_summary = true);
    // "<b>2 tests selected:</b><br/>" and the names in catalogue order, joined by " • ".
    void update_selected_count();

    Db& db_conn;
    QVBoxLayout* layout;
    QLabel* summary_label;

signals:
    void selection_changed(const QList<qint64>& test_ids);

private:
    QList<qint64> _selected_ids;
};
