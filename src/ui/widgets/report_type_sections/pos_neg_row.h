#pragma once

#include "data/record.h"

#include <QStringList>
#include <QWidget>

class IconComboBox;
class ModernInput;
class QPushButton;

// One parameter of a positive/negative test: its name, expected normal result and method.
class PosNegRow : public QWidget {
    Q_OBJECT

public:
    // Reads parameter_name, reference_low (the expected normal, trimmed) and unit (the method).
    explicit PosNegRow(const Record& record = {}, QWidget* parent = nullptr, const QStringList& initial_options = {});

    // Refills the expected-normal list; the shown text (or the row's stored value) stays.
    void update_expected_options(const QStringList& opts);
    void update_visibility(bool show_expected, bool show_method);
    // parameter_name, reference_low, reference_high, unit, parameter_group, trimmed.
    Record get_data() const;

    ModernInput* name_input;
    IconComboBox* expected_combo;
    ModernInput* method_input;
    QPushButton* remove_btn;
    // The expected normal the row was built with; kept in its list for good.
    const QString exp_val;
};
