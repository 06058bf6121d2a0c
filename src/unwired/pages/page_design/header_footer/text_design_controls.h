#pragma once

#include "data/json_text.h"

#include <QStringList>
#include <QWidget>

class ColorPicker;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

// The text styling of a band designed in text mode: family, size, weight, alignment, colour,
// letter spacing and line height. Every control whose value changes emits `changed`, and the
// colour on every set_config and reset even when it stays the same.
class TextDesignControls : public QWidget {
    Q_OBJECT

public:
    static const QStringList FONT_FAMILIES;
    static const QStringList FONT_WEIGHTS;
    static const QStringList TEXT_ALIGNS;

    explicit TextDesignControls(QWidget* parent = nullptr);

    static const Json& defaults();

    Json get_config() const;
    // Missing keys take the defaults; names that match no entry (case counts) and values of
    // another kind keep the control as it is; numbers are clamped, the line height rounded
    // to two decimals.
    void set_config(const Json& cfg);
    void reset();

    QComboBox* font_family;
    QSpinBox* font_size;
    QComboBox* font_weight;
    QComboBox* text_align;
    ColorPicker* text_color;
    QSpinBox* letter_spacing;
    QDoubleSpinBox* line_height;

signals:
    void changed();
};
