#pragma once

#include <QList>
#include <QMap>
#include <QTimer>
#include <QWidget>

class DiagnosticTestsService;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;

// Chooses several catalogue tests at once: a search box, a grid of check boxes (1 to 3 columns
// by the width given) and a count line. The choice is read and set as test ids.
class TestMultiSelectWidget : public QWidget {
    Q_OBJECT

public:
    explicit TestMultiSelectWidget(const DiagnosticTestsService& tests, QWidget* parent = nullptr);
    ~TestMultiSelectWidget() override;

    // Ticked ids in grid order, boxes hidden by the search included.
    QList<qint64> get_selected_test_ids() const;
    // Ticks exactly the boxes of `test_ids`; ids without a box are ignored.
    void set_selected_test_ids(const QList<qint64>& test_ids);
    // Rebuilds the boxes from the catalogue, ticks again what is still there and shows those the
    // search text finds.
    void refresh_tests();
    void filter_tests(const QString& search_text);
    void update_selected_count();
    int column_count() const { return _num_columns; }
    // Room for one column of the widest name whole beside the scroll bar. The picker gives way
    // below it, its long names then cut with "…" (whole in their tooltips), never scrolled sideways.
    int whole_names_width() const;

    QLineEdit* search_input;
    QScrollArea* scroll_area;
    QWidget* checkbox_container;
    QGridLayout* checkbox_grid;
    QLabel* selected_label;
    // Grid order: the catalogue's, then the tests a search brought in.
    QList<qint64> box_order;
    QMap<qint64, QCheckBox*> checkboxes;

signals:
    void selection_changed(const QList<qint64>& test_ids);

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void build();
    void load_tests();
    void add_box(qint64 id, const QString& name, const QString& style);
    void _relayout_checkboxes(int columns);
    int _columns_that_fit(int width) const;
    // The widest box as its style sheet draws it.
    int _widest_box() const;
    void _do_db_search();
    QString _get_checkbox_style() const;

    // Only for a picker built on a connection.
    const DiagnosticTestsService& _tests;
    int _num_columns = 3;
    QTimer _search_timer;
};
