#pragma once

#include "data/json_text.h"
#include "pages/diagnostic_tests/report_type_sections/descriptive_row.h"
#include "pages/diagnostic_tests/report_type_sections/parameter_rows.h"

#include <QList>
#include <QWidget>

// The descriptive part of a test: named parameters with a default text. It keeps no settings,
// so its document is always empty ("{}" once stored).
class DescriptiveSection : public QWidget, public ParameterRows<DescriptiveRow> {
    Q_OBJECT

public:
    explicit DescriptiveSection(QWidget* parent = nullptr);

    DescriptiveRow* add_row(const TestParameterRow& stored = {});
    // Named rows, numbered by position among all rows.
    QList<TestParameterRow> get_parameters() const;
    Json get_config() const;
    // Accepts any document and changes nothing.
    void load_config(const Json& config);
};
