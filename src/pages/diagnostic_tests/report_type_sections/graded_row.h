#pragma once

#include "pages/diagnostic_tests/report_type_sections/stored_parameter.h"

#include <QWidget>

class ModernInput;
class QComboBox;
class QPushButton;

// A graded parameter: name, default result and the grade scale it is read on. A row built from a
// stored parameter saves it as stored but for the inputs the user changed.
class GradedRow : public QWidget {
    Q_OBJECT

public:
    // Reads parameter_name, reference_low (the default) and reference_high (the scale key; an
    // unknown key shows the first scale).
    explicit GradedRow(const TestParameterRow& stored = {}, QWidget* parent = nullptr);

    // parameter_name, reference_low trimmed; reference_high the scale key; unit, group empty; a
    // stored row's id and its untouched columns as stored.
    TestParameterRow get_data() const;

    ModernInput* name_input;
    ModernInput* default_input;
    QComboBox* scale_combo;
    QPushButton* remove_btn;

private:
    TestParameterRow edited_data() const;

    StoredParameter stored_;
};
