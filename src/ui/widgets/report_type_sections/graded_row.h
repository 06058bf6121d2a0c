#pragma once

#include "data/record.h"

#include <QWidget>

class ModernInput;
class QComboBox;
class QPushButton;

// A graded parameter: name, default result and the grade scale it is read on.
class GradedRow : public QWidget {
    Q_OBJECT

public:
    // Reads parameter_name, reference_low (the default) and reference_high (the scale key; an
    // unknown key shows the first scale).
    explicit GradedRow(const Record& record = {}, QWidget* parent = nullptr);

    // The row it was built from with the fields the user changed (all of them for a new row):
    // parameter_name, reference_low trimmed; reference_high the scale key; unit, group empty.
    Record get_data() const;

    ModernInput* name_input;
    ModernInput* default_input;
    QComboBox* scale_combo;
    QPushButton* remove_btn;

private:
    // Every field as it shows now.
    Record shown_data() const;

    Record stored_;
    Record shown_at_load_;
};
