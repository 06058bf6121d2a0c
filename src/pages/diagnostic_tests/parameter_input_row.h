#pragma once

#include "pages/diagnostic_tests/report_type_sections/stored_parameter.h"

#include <QString>
#include <QWidget>

#include <optional>

class ModernInput;
class QPushButton;

// One parameter of a reference-range test: name, the whole reference range as one text, unit,
// and a delete button whose owner (the form or a group) connects it.
//
// A range stored split into low and high (as a correction from a report writes it) is shown
// whole; while its text stays as shown, get_data gives the stored pair back, so an untouched
// save keeps it, a lone upper limit included. Edited text is kept whole in reference_low. A row
// built from a stored parameter gives its id and, for each input the user left alone, its
// stored columns back.
class ParameterInputRow : public QWidget {
    Q_OBJECT

public:
    explicit ParameterInputRow(QWidget* parent = nullptr, const TestParameterRow& stored = {},
                               const QString& group = {});

    // The row's name, range (as reference_low and reference_high), unit and group, trimmed,
    // with a stored row's id.
    TestParameterRow get_data() const;

    QString parameter_group;
    // The row's place in the test's stored order while it stands in the group it was stored in.
    std::optional<int> stored_place;
    ModernInput* name_input;
    ModernInput* ref_range_input;
    ModernInput* unit_input;
    QPushButton* remove_btn;

private:
    TestParameterRow edited_data() const;

    // The stored split bounds and the text they were shown as; empty shown text when the range
    // was stored whole.
    QString split_low_;
    QString split_high_;
    QString split_shown_;
    StoredParameter stored_;
};
