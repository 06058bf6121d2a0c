#pragma once

#include "data/json_text.h"

#include <QWidget>

#include <optional>

class PrimaryButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

// The logo of a band designed in text mode: the file (copied into the uploads, its stored
// path kept), its size, position, corner radius and shadow, with a 50 x 50 px thumbnail.
// `changed` follows every control whose value changes and a picked file; the path and the
// thumbnail alone emit nothing.
class LogoControls : public QWidget {
    Q_OBJECT

public:
    explicit LogoControls(QWidget* parent = nullptr);

    static const Json& defaults();

    Json get_config() const;
    // Missing keys take the defaults; positions that match no item and values of another kind
    // keep the control as it is; sizes are clamped.
    void set_config(const Json& cfg);
    void reset();

    std::optional<QString> logo_path;
    PrimaryButton* upload_btn;
    QLabel* preview_label;
    QSpinBox* logo_w;
    QSpinBox* logo_h;
    QComboBox* logo_pos;
    QSpinBox* border_radius;
    QCheckBox* shadow_on;

signals:
    void changed();

private:
    void _build();
    void _pick();
    // Draws the thumbnail when the file decodes; otherwise leaves it as it was.
    void _show_thumbnail(const QString& stored_path);
};
