#pragma once

#include "data/json_text.h"

#include <QStringList>
#include <QWidget>

#include <optional>

class ColorPicker;
class QComboBox;
class QLabel;
class QSlider;
class QSpinBox;
class QStackedWidget;

// How a band designed in text mode is filled: one of BG_TYPES, each with a page of its own
// settings. Only the chosen type's keys are written; the other pages keep their values. A
// picked image is copied into the uploads and its stored path kept. `changed` follows every
// control whose value changes, every colour set (also an unchanged one), a type change and a
// picked image.
class BackgroundOptions : public QWidget {
    Q_OBJECT

public:
    static const QStringList BG_TYPES;
    static const QStringList PATTERNS;

    explicit BackgroundOptions(QWidget* parent = nullptr);

    // Per type, its keys and the defaults set_config uses for them.
    static const Json& defaults();

    Json get_config() const;
    // Selects the type ("Solid Color" when missing or unknown) and, for a known type, sets its
    // page from cfg, each missing key to its default; other pages are left as they are.
    void set_config(const Json& cfg);
    // The solid white background; the other pages keep their values.
    void reset();

    QComboBox* bg_type;
    QStackedWidget* stack;
    ColorPicker* solid_color;
    ColorPicker* lg_color1;
    ColorPicker* lg_color2;
    QSpinBox* lg_angle;
    QSlider* lg_opacity;
    QLabel* lg_opval;
    ColorPicker* rg_color1;
    ColorPicker* rg_color2;
    QSlider* rg_opacity;
    QLabel* rg_opval;
    ColorPicker* wave_color;
    ColorPicker* wave_bg;
    QSpinBox* wave_height;
    std::optional<QString> bg_img_path;
    QLabel* bg_img_label;
    QSlider* bg_img_opacity;
    QLabel* bg_img_opval;
    QComboBox* pattern_type;
    ColorPicker* pattern_fg;
    ColorPicker* pattern_bg;

signals:
    void changed();

private:
    void _on_type_change(int index);
    void _pick_bg_image();
};
