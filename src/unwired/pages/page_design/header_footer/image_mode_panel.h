#pragma once

#include "data/json_text.h"

#include <QWidget>

#include <optional>

class PrimaryButton;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// A header or footer band that is one picture: the file, its height, alignment, padding and
// margin. A picked file is copied into the uploads and its stored path kept; the preview shows
// it 110 px high. `settings_changed` follows every control whose value changes (set_config and
// reset included), a picked file and a removal; the picture part of set_config emits nothing.
class ImageModePanel : public QWidget {
    Q_OBJECT

public:
    explicit ImageModePanel(const QString& section_label = QStringLiteral("Header"), QWidget* parent = nullptr);

    static const Json& defaults();

    // image_path, height, alignment, padding {top, right, bottom, left}, margin {...}.
    Json get_config() const;
    // Missing keys take the defaults; alignments that match no item (case counts) and values of
    // another kind keep the control as it is; sizes are clamped. A path that does not decode
    // is kept but leaves the preview as it was. Throws std::invalid_argument, changing nothing,
    // when cfg is not a map.
    void set_config(const Json& cfg);
    void reset();

    QString section_label;
    std::optional<QString> image_path;
    PrimaryButton* upload_btn;
    QPushButton* remove_btn;
    QLabel* preview_label;
    QSpinBox* height_spin;
    QComboBox* align_combo;
    QSpinBox* pad_t;
    QSpinBox* pad_r;
    QSpinBox* pad_b;
    QSpinBox* pad_l;
    QSpinBox* mar_t;
    QSpinBox* mar_r;
    QSpinBox* mar_b;
    QSpinBox* mar_l;

signals:
    void settings_changed();

private:
    void _build_ui();
    QSpinBox* _spin(int val, int lo = 0, int hi = 200);
    static QLabel* _bold_label(const QString& text);
    void _pick_file();
    void _remove_image();
    // Shows the picture when it decodes; otherwise leaves the preview as it was.
    void _show_picture(const QString& stored_path);
};
