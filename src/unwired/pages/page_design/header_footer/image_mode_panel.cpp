/*
 * Edits the settings of a single-picture band and converts them to and from a JSON map. The
 * picture's path lives in image_path, while the other settings live in their controls, which
 * get_config reads directly. Picking, removing or changing a value ends in settings_changed, on
 * which a listener can call get_config. set_config fills the same state from a map, falling back
 * on defaults(), and reset is a removal followed by set_config with an empty map.
 */
#include "unwired/pages/page_design/header_footer/image_mode_panel.h"

#include "pages/page_design/header_footer/design_image.h"
#include "ui/widgets/buttons.h"
#include "unwired/pages/page_design/body_styling/styling_panel_kit.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <stdexcept>

using namespace body_styling;

namespace {

// Adds "T:", "R:", "B:", "L:" before the four boxes of one side row.
QHBoxLayout* sides_row(QSpinBox* top, QSpinBox* right, QSpinBox* bottom, QSpinBox* left)
{
    // The row has no parent yet; the addLayout call in _build_ui takes it over. The arguments run
    // top, right, bottom, left, and swapping two would put a box behind the wrong caption.
    auto* row = new QHBoxLayout;
    const std::pair<const char*, QSpinBox*> sides[] = {{"T:", top}, {"R:", right}, {"B:", bottom}, {"L:", left}};
    for (const auto& [caption, spin] : sides) {
        row->addWidget(new QLabel(QString::fromLatin1(caption)));
        row->addWidget(spin);
    }
    row->addStretch();
    return row;
}

}  // namespace

// section_label has to be set before _build_ui runs, because the upload button's text is made from
// it.
ImageModePanel::ImageModePanel(const QString& label, QWidget* parent) : QWidget(parent), section_label(label)
{
    _build_ui();
}

// _build_ui creates its controls with these same numbers. Change both together, or a new panel
// would differ from one that has been reset.
const Json& ImageModePanel::defaults()
{
    static const Json values = {
        {"image_path", nullptr},
        {"height", 100},
        {"alignment", "Center"},
        {"padding", {{"top", 10}, {"right", 10}, {"bottom", 10}, {"left", 10}}},
        {"margin", {{"top", 0}, {"right", 0}, {"bottom", 20}, {"left", 0}}},
    };
    return values;
}

QSpinBox* ImageModePanel::_spin(int val, int lo, int hi)
{
    // Mind the order: linked_spin takes the range before the value, while _spin takes the value
    // first so that its range can default to 0 to 200.
    return linked_spin(this, &ImageModePanel::settings_changed, lo, hi, val);
}

QLabel* ImageModePanel::_bold_label(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFont(QFont(QStringLiteral("Segoe UI"), 9, QFont::Bold));
    // The application sheet sets every label's font, so this one's rule there sets its own too.
    label->setObjectName(QStringLiteral("ImagePanelCaption"));
    return label;
}

void ImageModePanel::_build_ui()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto* upload_row = new QHBoxLayout;
    upload_btn = new PrimaryButton(QStringLiteral("📤 Upload ") + section_label + QStringLiteral(" Image"));
    upload_btn->setFixedHeight(40);
    connect(upload_btn, &QPushButton::clicked, this, &ImageModePanel::_pick_file);
    remove_btn = new QPushButton(QStringLiteral("🗑 Remove"));
    remove_btn->setFixedHeight(40);
    // Stays hidden until _show_picture has a picture to show.
    remove_btn->hide();
    remove_btn->setObjectName(QStringLiteral("ImageRemoveButton"));
    connect(remove_btn, &QPushButton::clicked, this, &ImageModePanel::_remove_image);
    upload_row->addWidget(upload_btn);
    upload_row->addWidget(remove_btn);
    upload_row->addStretch();
    layout->addLayout(upload_row);

    preview_label = new QLabel(QStringLiteral("No image selected"));
    preview_label->setAlignment(Qt::AlignCenter);
    preview_label->setFixedHeight(120);
    preview_label->setObjectName(QStringLiteral("ImagePanelPreview"));
    layout->addWidget(preview_label);

    auto* size_row = new QHBoxLayout;
    // The range also limits stored values: a height of 20 is shown as 30, and one of 600 as 500.
    height_spin = _spin(100, 30, 500);
    align_combo = linked_list(this, &ImageModePanel::settings_changed,
                              {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")},
                              QStringLiteral("Center"));
    align_combo->setFixedWidth(100);
    size_row->addWidget(new QLabel(QStringLiteral("Height:")));
    size_row->addWidget(height_spin);
    size_row->addSpacing(20);
    size_row->addWidget(new QLabel(QStringLiteral("Alignment:")));
    size_row->addWidget(align_combo);
    size_row->addStretch();
    layout->addLayout(size_row);

    layout->addWidget(_bold_label(QStringLiteral("Padding")));
    pad_t = _spin(10);
    pad_r = _spin(10);
    pad_b = _spin(10);
    pad_l = _spin(10);
    layout->addLayout(sides_row(pad_t, pad_r, pad_b, pad_l));

    layout->addWidget(_bold_label(QStringLiteral("Margin")));
    mar_t = _spin(0);
    mar_r = _spin(0);
    mar_b = _spin(20);
    mar_l = _spin(0);
    layout->addLayout(sides_row(mar_t, mar_r, mar_b, mar_l));
}

void ImageModePanel::_show_picture(const QString& stored_path)
{
    const QPixmap picture = design_pixmap(stored_path);
    if (picture.isNull()) return;
    // Scaling to a height keeps the proportions, so a 400 x 220 picture becomes 200 x 110. The
    // result must stay within the label's fixed 120 px.
    preview_label->setPixmap(picture.scaledToHeight(110, Qt::SmoothTransformation));
    remove_btn->show();
}

void ImageModePanel::_pick_file()
{
    const std::optional<QString> stored =
        pick_design_image(this, QStringLiteral("Select ") + section_label + QStringLiteral(" Image"),
                          QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.svg)"), section_label.toLower());
    // Without a stored path the present picture stays and nothing is signalled.
    if (!stored) return;
    // Set before the signal, so a listener that calls get_config gets the new path.
    image_path = *stored;
    _show_picture(*stored);
    emit settings_changed();
}

// Forgets the path and clears the preview; the stored file itself is not touched here. The signal
// is sent even if no picture was set.
void ImageModePanel::_remove_image()
{
    image_path.reset();
    preview_label->clear();
    preview_label->setText(QStringLiteral("No image selected"));
    remove_btn->hide();
    emit settings_changed();
}

Json ImageModePanel::get_config() const
{
    // No picture is written as null, not as an empty string. The alignment is saved as the item's
    // own text, which has to match an item again when it is loaded.
    return {
        {"image_path", image_path ? Json(image_path->toStdString()) : Json(nullptr)},
        {"height", height_spin->value()},
        {"alignment", align_combo->currentText().toStdString()},
        {"padding",
         {{"top", pad_t->value()}, {"right", pad_r->value()}, {"bottom", pad_b->value()}, {"left", pad_l->value()}}},
        {"margin",
         {{"top", mar_t->value()}, {"right", mar_r->value()}, {"bottom", mar_b->value()}, {"left", mar_l->value()}}},
    };
}

void ImageModePanel::set_config(const Json& cfg)
{
    // Checked before anything is assigned, so a refused map leaves the panel unchanged.
    if (!cfg.is_object()) throw std::invalid_argument("The image settings are not a map.");
    const Json& d = defaults();
    const Json& path = chosen_value(cfg, d, "image_path");
    // Assigned before the controls, since their signals may make a listener read get_config while
    // the later boxes still hold old values. Anything but a string counts as no picture.
    image_path = path.is_string() ? std::optional(QString::fromStdString(path.get<std::string>())) : std::nullopt;
    if (image_path && !image_path->isEmpty()) _show_picture(*image_path);
    apply_size(height_spin, chosen_value(cfg, d, "height"));
    apply_option(align_combo, chosen_value(cfg, d, "alignment"));
    // Sides fall back one by one: a padding of {"top": 5} gives 5 at the top and the default 10 on
    // the other three.
    const Json& padding = chosen_value(cfg, d, "padding");
    const Json& pad_d = d.at("padding");
    apply_size(pad_t, chosen_value(padding, pad_d, "top"));
    apply_size(pad_r, chosen_value(padding, pad_d, "right"));
    apply_size(pad_b, chosen_value(padding, pad_d, "bottom"));
    apply_size(pad_l, chosen_value(padding, pad_d, "left"));
    const Json& margin = chosen_value(cfg, d, "margin");
    const Json& mar_d = d.at("margin");
    apply_size(mar_t, chosen_value(margin, mar_d, "top"));
    apply_size(mar_r, chosen_value(margin, mar_d, "right"));
    apply_size(mar_b, chosen_value(margin, mar_d, "bottom"));
    apply_size(mar_l, chosen_value(margin, mar_d, "left"));
}

void ImageModePanel::reset()
{
    // Must be called as well as set_config, which drops the path for an empty map but does not
    // clear a picture already shown or hide the remove button.
    _remove_image();
    set_config(Json::object());
}
