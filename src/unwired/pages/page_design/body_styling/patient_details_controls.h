#pragma once

#include "data/json_text.h"

#include <QWidget>

class ColorPicker;
class QCheckBox;
class QComboBox;
class QSpinBox;

// The option panel for the patient details block of the report body: colours, font, layout,
// the table look, a column divider, the barcode or QR code and the block's border. The
// `patient` map goes in and out as 29 keys in a fixed order; `column_count` is a whole number
// 1, 2 or 3, every other list value its option text. Every control stays shown and editable
// whatever the others hold. Every control change, also those set_config and reset make, emits
// `changed` once (a colour picker on every colour given to it).
class PatientDetailsControls : public QWidget {
    Q_OBJECT

public:
    explicit PatientDetailsControls(QWidget* parent = nullptr);

    // The 29 defaults, in the map's order: what a new or reset panel gives.
    static const Json& defaults();

    Json get_config() const;
    // Applies every key, in the map's order: cfg's value where it has the key, else the
    // default. Options that match no entry (a column count whose decimal text is not "1", "2"
    // or "3" included), and values of another kind, keep the control as it is; numbers are
    // clamped to their ranges; other keys are ignored.
    void set_config(const Json& cfg);
    void reset();

    ColorPicker* section_bg;
    ColorPicker* label_color;
    ColorPicker* value_color;
    QSpinBox* font_size;
    QComboBox* font_family;
    QSpinBox* border_radius;
    QSpinBox* padding;
    QComboBox* layout_style;
    QComboBox* column_count;
    QComboBox* label_position;
    QComboBox* date_format;
    ColorPicker* table_border_color;
    ColorPicker* table_label_bg;
    ColorPicker* table_value_bg;
    ColorPicker* table_alt_value_bg;
    ColorPicker* table_label_color;
    ColorPicker* table_value_color;
    QSpinBox* table_border_width;
    QSpinBox* table_border_radius;
    QCheckBox* divider_show;
    ColorPicker* divider_color;
    QSpinBox* divider_width;
    QComboBox* divider_style;
    QCheckBox* show_qr_code;
    QComboBox* barcode_type;
    QComboBox* barcode_content;
    QComboBox* barcode_position;
    QCheckBox* show_border;
    ColorPicker* border_color;

signals:
    void changed();

private:
    void _build();
};
