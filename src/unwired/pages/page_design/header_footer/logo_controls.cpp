/*
 * Lets the user choose a logo file and set how it is drawn, and exchanges the result as a flat
 * JSON map. The controls hold their own values, while the file is held in logo_path, which _pick
 * and set_config write and get_config reads. Spin boxes, list and check box are tied to `changed`
 * when they are created; _pick emits it itself because no control stands for the path. reset loads
 * an empty map, so defaults() decides what a cleared panel holds.
 */
#include "unwired/pages/page_design/header_footer/logo_controls.h"

#include "pages/page_design/header_footer/design_image.h"
#include "ui/widgets/buttons.h"
#include "unwired/pages/page_design/body_styling/styling_panel_kit.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace body_styling;

LogoControls::LogoControls(QWidget* parent) : QWidget(parent) { _build(); }

const Json& LogoControls::defaults()
{
    // Built once and returned by reference, so set_config can hold references into it. The start
    // values in _build repeat these numbers (80, 60, 0, "Left" as first entry); change both
    // together, or a new panel will differ from one that was reset.
    static const Json values = {
        {"logo_path", nullptr}, {"width", 80},        {"height", 60},
        {"position", "Left"},   {"border_radius", 0}, {"shadow", false},
    };
    return values;
}

void LogoControls::_build()
{
    constexpr auto announce = &LogoControls::changed;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto* upload_row = new QHBoxLayout;
    upload_btn = new PrimaryButton(QStringLiteral("📤 Upload Logo"));
    upload_btn->setFixedHeight(36);
    connect(upload_btn, &QPushButton::clicked, this, &LogoControls::_pick);
    preview_label = new QLabel(QStringLiteral("No logo"));
    preview_label->setFixedSize(50, 50);
    preview_label->setAlignment(Qt::AlignCenter);
    preview_label->setObjectName(QStringLiteral("LogoPreview"));
    upload_row->addWidget(upload_btn);
    upload_row->addWidget(preview_label);
    upload_row->addStretch();
    layout->addLayout(upload_row);

    logo_w = linked_spin(this, announce, 20, 400, 80);
    logo_h = linked_spin(this, announce, 20, 400, 60);
    auto* size_row = new QHBoxLayout;
    size_row->addWidget(new QLabel(QStringLiteral("Width:")));
    size_row->addWidget(logo_w);
    size_row->addSpacing(12);
    size_row->addWidget(new QLabel(QStringLiteral("Height:")));
    size_row->addWidget(logo_h);
    size_row->addStretch();
    layout->addLayout(size_row);

    logo_pos = linked_list(this, announce, {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")});
    border_radius = linked_spin(this, announce, 0, 50, 0);
    auto* position_row = new QHBoxLayout;
    position_row->addWidget(new QLabel(QStringLiteral("Position:")));
    position_row->addWidget(logo_pos);
    position_row->addSpacing(12);
    position_row->addWidget(new QLabel(QStringLiteral("Radius:")));
    position_row->addWidget(border_radius);
    position_row->addStretch();
    layout->addLayout(position_row);

    shadow_on = linked_check(this, announce, QStringLiteral("Enable Logo Shadow"), false);
    layout->addWidget(shadow_on);
}

void LogoControls::_show_thumbnail(const QString& stored_path)
{
    const QPixmap picture = design_pixmap(stored_path);
    if (picture.isNull()) return;
    // Scaling to 46 inside the 50 px label leaves a margin of 2 px, and the proportions are kept:
    // a 200 x 100 picture becomes 46 x 23.
    preview_label->setPixmap(picture.scaled(46, 46, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void LogoControls::_pick()
{
    const std::optional<QString> stored =
        pick_design_image(this, QStringLiteral("Select Logo"),
                          QStringLiteral("Images (*.png *.jpg *.jpeg *.svg *.bmp)"), QStringLiteral("logo"));
    // No result means that nothing was chosen or stored: the former path and thumbnail stay and no
    // signal is sent.
    if (!stored) return;
    // The path is set before `changed` goes out, so a listener that calls get_config at once reads
    // the new file.
    logo_path = *stored;
    _show_thumbnail(*stored);
    emit changed();
}

Json LogoControls::get_config() const
{
    // A path that was never set is written as null, while an empty string that was loaded comes
    // back as an empty string.
    return {
        {"logo_path", logo_path ? Json(logo_path->toStdString()) : Json(nullptr)},
        {"width", logo_w->value()},
        {"height", logo_h->value()},
        {"position", logo_pos->currentText().toStdString()},
        {"border_radius", border_radius->value()},
        {"shadow", shadow_on->isChecked()},
    };
}

void LogoControls::set_config(const Json& cfg)
{
    // Yields a reference into `cfg` or into the static defaults; both outlive this call, so
    // nothing is copied.
    const auto value = [&](const char* key) -> const Json& { return chosen_value(cfg, defaults(), key); };
    const Json& path = value("logo_path");
    // Null, the default, is no string and so clears the path.
    logo_path = path.is_string() ? std::optional(QString::fromStdString(path.get<std::string>())) : std::nullopt;
    if (logo_path && !logo_path->isEmpty()) _show_thumbnail(*logo_path);
    // The spin box ranges from _build bound these: a width of 1000 becomes 400, a height of 5
    // becomes 20.
    apply_size(logo_w, value("width"));
    apply_size(logo_h, value("height"));
    apply_option(logo_pos, value("position"));
    apply_size(border_radius, value("border_radius"));
    apply_flag(shadow_on, value("shadow"));
}

void LogoControls::reset()
{
    logo_path.reset();
    // The caption is put back here because set_config touches the label only for a path that is
    // not empty.
    preview_label->clear();
    preview_label->setText(QStringLiteral("No logo"));
    set_config(Json::object());
}
