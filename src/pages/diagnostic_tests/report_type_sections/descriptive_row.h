#pragma once

#include "pages/diagnostic_tests/report_type_sections/stored_parameter.h"

#include <QWidget>

class ModernInput;
class QPushButton;

// A parameter with a default text: descriptive tests and the culture section's base rows. A row
// built from a stored parameter saves it as stored but for the inputs the user changed.
class DescriptiveRow : public QWidget {
    Q_OBJECT

public:
    // Reads parameter_name and the default text (reference_low, or reference_high when the lower
    // bound is blank), untrimmed.
    explicit DescriptiveRow(const TestParameterRow& stored = {}, QWidget* parent = nullptr);

    // parameter_name, reference_low trimmed; reference_high, unit, parameter_group empty; a
    // stored row's id and its untouched columns as stored.
    TestParameterRow get_data() const;

    ModernInput* name_input;
    ModernInput* default_input;
    QPushButton* remove_btn;

private:
    StoredParameter stored_;
};
