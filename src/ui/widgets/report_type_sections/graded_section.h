#pragma once

#include "data/json_text.h"
#include "data/record.h"

#include <QList>
#include <QWidget>

class GradedRow;
class QRadioButton;
class QVBoxLayout;

// The graded part of a test: parameters read on a grade scale, and whether the report shows a
// grade bar. Its document is {"show_grade_bar": b}.
class GradedSection : public QWidget {
    Q_OBJECT

public:
    explicit GradedSection(QWidget* parent = nullptr);

    GradedRow* add_row(const Record& record = {});
    void clear_rows();
    // Named rows, numbered by position among all rows.
    Records get_parameters() const;
    Json get_config() const;
    // Sets the grade-bar choice only (true when the key is missing).
    void load_config(const Json& config);

    QList<GradedRow*> rows;
    QVBoxLayout* rows_layout;
    QRadioButton* bar_yes;
    QRadioButton* bar_no;

private:
    void _remove_row(GradedRow* row);
};
