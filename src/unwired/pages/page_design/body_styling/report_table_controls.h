#pragma once

#include "data/json_text.h"

#include <QWidget>

class ColorPicker;
class QComboBox;
class QLabel;
class QSpinBox;

// The option panel for the result table of the report body: header row, body rows and
// borders. Its whole state is its controls; the `table` map goes in and out as eleven keys in
// a fixed order. Every control change, also those set_config and reset make, emits `changed`
// once (a colour picker on every colour given to it); the host frames and titles the panel.
class ReportTableControls : public QWidget {
    Q_OBJECT

public:
    explicit ReportTableControls(QWidget* parent = nullptr);

    // The eleven defaults, in the map's order: what a new or reset panel gives.
    static const Json& defaults();

    Json get_config() const;
    // Applies every key, in the map's order: cfg's value where it has the key, else the
    // default. Options that match no entry, and values of another kind, keep the control as
    // it is; numbers are clamped to their ranges; other keys are ignored.
    void set_config(const Json& cfg);
    void reset();

    ColorPicker* th_bg;
    ColorPicker* th_text;
    QSpinBox* th_font_size;
    QComboBox* th_font;
    ColorPicker* td_bg;
    ColorPicker* td_alt_bg;
    ColorPicker* td_text;
    QSpinBox* td_font_size;
    ColorPicker* border_color;
    QSpinBox* border_width;
    QSpinBox* border_radius;

signals:
    void changed();

private:
    void _build();
    static QLabel* _section_label(const QString& text);
};
