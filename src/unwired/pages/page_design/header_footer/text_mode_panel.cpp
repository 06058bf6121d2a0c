/*
 * Gathers the settings of a text design from four sub-panels and a layout list into one JSON map
 * with five keys. The sub-panels convert their own group, and this class only hands the groups out
 * and collects them. Their change signals and the layout list's all lead to settings_changed,
 * which carries no values, so a listener calls get_config to read them.
 */
#include "unwired/pages/page_design/header_footer/text_mode_panel.h"

#include "unwired/pages/page_design/body_styling/styling_panel_kit.h"
#include "unwired/pages/page_design/header_footer/background_options.h"
#include "unwired/pages/page_design/header_footer/logo_controls.h"
#include "unwired/pages/page_design/header_footer/modern_effects.h"
#include "unwired/pages/page_design/header_footer/text_design_controls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <stdexcept>

using namespace body_styling;

// The first entry is the default in three places: the list's start, set_config's fallback and
// reset's index 0. Moving another entry to the front changes all three. The texts are also what is
// saved under "layout".
const QStringList TextModePanel::LAYOUTS = {QStringLiteral("Left Logo + Right Text"), QStringLiteral("Centered Design"),
                                            QStringLiteral("3 Column Layout"), QStringLiteral("Minimal Modern"),
                                            QStringLiteral("Bold Professional")};

TextModePanel::TextModePanel(const QString& label, QWidget* parent) : QWidget(parent), section_label(label)
{
    _build();
}

void TextModePanel::_build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Adds a titled box to the panel and returns the layout inside it, ready for a widget or a
    // row. Boxes appear in the order of the calls, so the calls below fix the order on screen.
    const auto group = [&](const QString& title) {
        auto* box = new QGroupBox(title);
        box->setObjectName(QStringLiteral("DesignGroupSmall"));
        layout->addWidget(box);
        return new QVBoxLayout(box);
    };

    background = new BackgroundOptions;
    text_controls = new TextDesignControls;
    // option_list takes no signal, unlike the linked helpers in the sub-panels, so the list is
    // connected by hand below.
    layout_combo = option_list(LAYOUTS);
    logo = new LogoControls;
    effects = new ModernEffects;

    group(QStringLiteral("🎨 Background Options"))->addWidget(background);
    group(QStringLiteral("✍️ Text Design Controls"))->addWidget(text_controls);
    auto* layout_row = new QHBoxLayout;
    layout_row->addWidget(new QLabel(QStringLiteral("Layout:")));
    layout_row->addWidget(layout_combo, 1);
    group(QStringLiteral("🧱 Layout Style"))->addLayout(layout_row);
    group(QStringLiteral("🖼 Logo Controls"))->addWidget(logo);
    group(QStringLiteral("🌊 Modern Effects"))->addWidget(effects);

    // Wired after the controls have been built and filled, so construction does not emit
    // settings_changed.
    connect(background, &BackgroundOptions::changed, this, &TextModePanel::settings_changed);
    connect(text_controls, &TextDesignControls::changed, this, &TextModePanel::settings_changed);
    connect(layout_combo, &QComboBox::currentTextChanged, this, &TextModePanel::settings_changed);
    connect(logo, &LogoControls::changed, this, &TextModePanel::settings_changed);
    connect(effects, &ModernEffects::changed, this, &TextModePanel::settings_changed);
}

Json TextModePanel::get_config() const
{
    return {
        {"background", background->get_config()},
        {"text", text_controls->get_config()},
        {"layout", layout_combo->currentText().toStdString()},
        {"logo", logo->get_config()},
        {"effects", effects->get_config()},
    };
}

void TextModePanel::set_config(const Json& cfg)
{
    // Checked before a control is touched, so a refused value leaves the panel's settings as they
    // were.
    if (!cfg.is_object()) throw std::invalid_argument("The text design is not a map.");
    // Static because the lookup below returns references into it. A missing group becomes an empty
    // map, which makes the sub-panel use its own defaults: {"logo": {"width": 120}} gives a logo
    // 120 wide and 60 high, and text at size 14.
    static const Json empty_groups = {{"background", Json::object()},
                                      {"text", Json::object()},
                                      {"layout", LAYOUTS.first().toStdString()},
                                      {"logo", Json::object()},
                                      {"effects", Json::object()}};
    const auto value = [&](const char* key) -> const Json& { return chosen_value(cfg, empty_groups, key); };
    background->set_config(value("background"));
    text_controls->set_config(value("text"));
    // The layout is a plain string, so it goes to the list directly; a name that matches no entry
    // keeps the current choice.
    apply_option(layout_combo, value("layout"));
    logo->set_config(value("logo"));
    effects->set_config(value("effects"));
}

// Calls the sub-panels' own reset instead of loading an empty map, since a reset can do more than
// a load: the logo's also puts back its "No logo" caption.
void TextModePanel::reset()
{
    background->reset();
    text_controls->reset();
    layout_combo->setCurrentIndex(0);
    logo->reset();
    effects->reset();
}
