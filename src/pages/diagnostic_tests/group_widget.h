#pragma once

#include "operations/diagnostic_tests/diagnostic_test.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLineEdit;
class ParameterInputRow;
class QPushButton;
class QVBoxLayout;

// A named, collapsible group of parameter rows (the sections of a blood count). Its rows carry
// its trimmed name as their group; the form connects the remove button.
class GroupWidget : public QWidget {
    Q_OBJECT

public:
    explicit GroupWidget(const QString& name = {}, QWidget* parent = nullptr);

    ParameterInputRow* add_parameter_row(const TestParameterRow& stored = {});
    // The named rows in order, each with the group's current name.
    QList<TestParameterRow> get_all_data() const;

    void _toggle_collapse();
    void _on_name_changed(const QString& text);
    void _add_parameter();
    // Only a row of this group is taken out.
    void _remove_parameter_row(ParameterInputRow* row);

    QString group_name;
    QList<ParameterInputRow*> parameter_rows;
    bool collapsed = false;
    QPushButton* toggle_btn;
    QLineEdit* name_input;
    QPushButton* remove_group_btn;
    QWidget* params_container;
    QVBoxLayout* params_layout;
};
