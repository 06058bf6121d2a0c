#pragma once

#include "data/json_text.h"
#include "pages/diagnostic_tests/report_type_sections/graded_row.h"
#include "pages/diagnostic_tests/report_type_sections/parameter_rows.h"

#include <QList>
#include <QWidget>

class QRadioButton;

// The graded part of a test: parameters read on a grade scale, and whether the report shows a
// grade bar. Its document is {"show_grade_bar": b}.
class GradedSection : public QWidget, public ParameterRows<GradedRow> {
    Q_OBJECT

public:
    explicit GradedSection(QWidget* parent = nullptr);

    GradedRow* add_row(const TestParameterRow& stored = {});
    // Named rows, numbered by position among all rows.
    QList<TestParameterRow> get_parameters() const;
    Json get_config() const;
    // Sets the grade-bar choice only (true when the key is missing).
    void load_config(const Json& config);

    QRadioButton* bar_yes;
    QRadioButton* bar_no;
};
