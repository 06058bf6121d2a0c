#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class ReportsService;

// The tests a report covers, shown as one summary text: they come from the chosen sample or the
// stored report and are not changed here. The ids are kept as given (order and repeats).
class ReadOnlyTestListWidget : public QWidget {
    Q_OBJECT

public:
    explicit ReadOnlyTestListWidget(const ReportsService& reports, QWidget* parent = nullptr);

    QList<qint64> get_selected_test_ids() const { return _selected_ids; }
    // Makes `test_ids` the selection, refreshes the summary (unless `refresh_summary` is false,
    // for a caller that refreshes once after a larger load) and emits selection_changed.
    void set_selected_test_ids(const QList<qint64>& test_ids, bool refresh_summary = true);
    // "<b>2 tests selected:</b><br/>" and the names in catalogue order, joined by " • ".
    void update_selected_count();

    QVBoxLayout* layout;
    QLabel* summary_label;

signals:
    void selection_changed(const QList<qint64>& test_ids);

private:
    // Names the tests of the summary.
    const ReportsService& _reports;
    QList<qint64> _selected_ids;
};
