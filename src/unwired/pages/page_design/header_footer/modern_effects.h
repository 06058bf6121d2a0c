#pragma once

#include "data/json_text.h"

#include <QStringList>
#include <QWidget>

class ColorPicker;
class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QSpinBox;

// The visual effects of a band designed in text mode: shadow, glass, rounded corners, border,
// divider, wave separator and shape divider. No check box disables the controls of its effect.
// `changed` follows every control whose value changes, and each of the five colours on every
// set_config and reset even when it stays the same.
class ModernEffects : public QWidget {
    Q_OBJECT

public:
    static const QStringList BORDER_STYLES;
    static const QStringList DIVIDER_STYLES;
    static const QStringList SVG_SHAPES;

    explicit ModernEffects(QWidget* parent = nullptr);

    // The map a new panel gives: six groups and corner_radius, in the written order.
    static const Json& defaults();

    Json get_config() const;
    // Each missing group counts as empty and each missing key takes its default; styles and
    // shapes that match no entry and values of another kind keep the control as it is;
    // numbers are clamped.
    void set_config(const Json& cfg);
    void reset();

    QCheckBox* shadow_on;
    QSpinBox* sh_x;
    QSpinBox* sh_y;
    QSpinBox* sh_blur;
    ColorPicker* sh_color;
    QCheckBox* glass_on;
    QSpinBox* glass_blur;
    QSlider* glass_opacity;
    QLabel* glass_opval;
    QSpinBox* corner_radius;
    QComboBox* border_style;
    QSpinBox* border_width;
    ColorPicker* border_color;
    QComboBox* divider_style;
    QSpinBox* divider_thick;
    ColorPicker* divider_color;
    QCheckBox* wave_sep_on;
    ColorPicker* wave_sep_color;
    QSpinBox* wave_sep_h;
    QComboBox* svg_shape;
    ColorPicker* svg_color;

signals:
    void changed();

private:
    void _build();
    QSpinBox* _spin(int val, int lo, int hi);
};
