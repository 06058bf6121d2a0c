#pragma once

#include "data/json_text.h"

#include <QWidget>

class ColorPicker;
class QCheckBox;
class QComboBox;
class QSpinBox;

// The option panel for the pathologist and signature block of the report body. The
// `pathologist` map goes in and out as fourteen keys in a fixed order; its `layout` key is
// held by the list `layout_style`. A new panel's Justify list stands at "Start", while
// set_config without the key, and so reset, puts it at "Space Between". Every control change,
// also those set_config and reset make, emits `changed` once (a colour picker on every colour
// given to it).
class PathologistControls : public QWidget {
    Q_OBJECT

public:
    explicit PathologistControls(QWidget* parent = nullptr);

    // The fourteen defaults that set_config applies for missing keys, in the map's order.
    static const Json& defaults();

    Json get_config() const;
    // Applies every key: cfg's value where it has the key, else the default; `sig_position`
    // before `alignment`. Options that match no entry (compared with case), and values of
    // another kind, keep the control as it is; numbers are clamped to their ranges; other
    // keys, `layout_style` among them, are ignored.
    void set_config(const Json& cfg);
    void reset();

    ColorPicker* section_bg;
    ColorPicker* name_color;
    ColorPicker* title_color;
    QSpinBox* name_font_size;
    QSpinBox* title_font_size;
    QComboBox* layout_style;
    QComboBox* justify_content;
    QComboBox* alignment;
    QComboBox* sig_position;
    QSpinBox* padding;
    QCheckBox* show_line;
    ColorPicker* line_color;
    QCheckBox* show_border;
    ColorPicker* border_color;

signals:
    void changed();

private:
    void _build();
};
