#pragma once

#include "data/json_text.h"
#include "pages/diagnostic_tests/report_type_sections/descriptive_row.h"
#include "pages/diagnostic_tests/report_type_sections/parameter_rows.h"

#include <QList>
#include <QMap>
#include <QWidget>

class ModernInput;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;
class QVBoxLayout;

// The culture and sensitivity part of a test: base parameters, the antibiotic list, the sample
// type, the colony-count switch and the sensitivity options, with a live preview of the
// parameters the test gets. Its document is {"sample_type", "show_colony_count",
// "antibiotics", "sensitivity_options"}. A stored sample type outside the list is kept, shown
// as an extra item.
class CultureSection : public QWidget, public ParameterRows<DescriptiveRow> {
    Q_OBJECT

public:
    explicit CultureSection(QWidget* parent = nullptr);

    // A base parameter row.
    DescriptiveRow* add_row(const TestParameterRow& stored = {});
    void add_antibiotic(const QString& name = {});
    // Removes base and antibiotic rows; the settings stay.
    void clear_all();
    Json get_config() const;
    void load_config(const Json& config);
    // Named base rows ("CULTURE", numbered by position among the base rows), then named
    // antibiotics ("ANTIBIOTIC SENSITIVITY", numbered after every base row).
    QList<TestParameterRow> get_parameters() const;

    QList<std::pair<QWidget*, ModernInput*>> antibiotic_rows;
    QComboBox* sample_combo;
    QRadioButton* colony_yes;
    QRadioButton* colony_no;
    // "S", "R", "I" -> box, in that order.
    QList<std::pair<QString, QCheckBox*>> sens_checks;
    QVBoxLayout* ab_layout;
    QFrame* preview_frame;
    QVBoxLayout* preview_layout;

    void _update_preview();

private:
    void _remove_ab(QWidget* row);
    void _select_sample_type(const QString& sample_type);
    QStringList _antibiotic_names() const;
};
