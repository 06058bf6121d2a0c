#pragma once

#include <QObject>
#include <QString>

// One palette: the name, 42 colours as style-sheet colour text (named in ui/named_colours.h) and
// 19 pixel metrics. The live palette `current_theme` is overwritten in place on a switch, so the
// fields stay mutable.
struct Theme {
    QString name;
    QString bg_app;
    QString bg_main;
    QString bg_surface;
    QString bg_sidebar;
    QString text_primary;
    QString text_secondary;
    QString primary;
    QString secondary;
    QString success;
    QString warning;
    QString error;
    QString border;
    QString input_bg;
    QString accent_1;
    QString accent_2;
    QString accent_3;
    QString accent_4;
    QString ribbon_bg;
    QString ribbon_tab_active;
    QString ribbon_tab_hover;
    QString ribbon_separator;
    QString ribbon_group_label;
    int spacing_xs = 4;
    int spacing_sm = 8;
    int spacing_md = 16;
    int spacing_lg = 24;
    int spacing_xl = 32;
    int spacing_sidebar_gap = 0;
    int spacing_card_padding = 24;
    int spacing_between_cards = 12;
    int spacing_page_padding = 16;
    int font_size_h1 = 22;
    int font_size_h2 = 18;
    int font_size_h3 = 15;
    int font_size_body = 14;
    int font_size_small = 12;
    int font_size_caption = 11;
    int card_border_radius = 12;
    int card_shadow_blur = 16;
    int card_shadow_offset = 2;
    QString bg_hover;
    QString bg_zebra;
    QString text_muted;
    QString badge_pending_bg;
    QString badge_pending_fg;
    QString badge_success_bg;
    QString badge_success_fg;
    QString badge_error_bg;
    QString badge_error_fg;
    QString badge_info_bg;
    QString badge_info_fg;
    QString badge_neutral_bg;
    QString badge_neutral_fg;
    QString table_header_bg;
    QString table_header_text;
    QString hover_light_blue;
    int content_max_width = 1400;
    QString divider;
    QString soft_section_bg;
    QString link_text;
    QString input_focus_glow;
    QString input_border;
    QString input_focus_border;

    bool operator==(const Theme&) const = default;
};

extern const Theme LIGHT_THEME;
extern const Theme DARK_THEME;

// The one live palette every widget reads when it is built; its identity never changes.
extern Theme current_theme;

// Carries the switch announcement; one instance, made by ThemeManager::signal().
class ThemeSignal : public QObject {
    Q_OBJECT
signals:
    // Emits theme_changed when the active theme switches.
    void theme_changed();
};

class ThemeManager {
public:
    ThemeManager() = delete;

    // The palette itself (not a copy): dark only for exactly "dark", light for anything else.
    static const Theme& get_theme(const QString& name);
    // Copies the chosen palette into the live object and emits theme_changed when the signal
    // object exists. Emits even when the palette was already in force.
    static void set_theme(const QString& name);
    static Theme& current();
    // Lazy-create and return the singleton signal object.
    static ThemeSignal* signal();
};

// Load persisted theme preference from DB on first access. Called once.
// Reads app_settings.theme_mode from the program's database file without ever creating it;
// any failure leaves the theme as it is.
void _ensure_theme_loaded();
