#pragma once

#include "data/record.h"

#include <QWidget>

class ModernInput;
class QPushButton;

// A parameter with a default text: descriptive tests and the culture section's base rows.
class DescriptiveRow : public QWidget {
    Q_OBJECT

public:
    // Reads parameter_name and reference_low (the default text), untrimmed.
    explicit DescriptiveRow(const Record& record = {}, QWidget* parent = nullptr);

    // parameter_name, reference_low trimmed; reference_high, unit, parameter_group empty.
    Record get_data() const;

    ModernInput* name_input;
    ModernInput* default_input;
    QPushButton* remove_btn;
};
