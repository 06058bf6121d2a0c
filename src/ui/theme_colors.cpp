/*
 * Derives the finer colours of controls, buttons, badges and charts from a palette, which itself
 * carries only the general ones. theme_colors fills one large struct, and named_accents gives a
 * short list of accents by name. Both choose by the palette's name and keep no state, so a result
 * is a snapshot: after a theme switch they have to be called again with the new palette.
 */
#include "ui/theme_colors.h"

#include "ui/named_colours.h"
#include "ui/readable_colours.h"

namespace {

// Surface and page are both light or both dark, so moving away from one moves away from both.
QString control_border(const Theme& theme)
{
    // The minimum contrast, 3 : 1, asked for against both backgrounds a control can stand on.
    constexpr double kControlContrast = 3.0;
    // QColor has to be able to parse the border, surface and page colours. It reads names and
    // forms such as #RRGGBB, but not rgba() text, which would give an invalid colour here.
    const QColor on_surface = readable_on(QColor(theme.input_border), QColor(theme.bg_surface), kControlContrast);
    // The second step starts from the first one's result, not from the palette's border, so the
    // contrast gained on the surface carries over to the page. The result is written as upper-case
    // #RRGGBB without alpha: #a1b2c3 comes out as #A1B2C3.
    return readable_on(on_surface, QColor(theme.bg_main), kControlContrast).name(QColor::HexRgb).toUpper();
}

}  // namespace

// Values come from three sources: fields of `theme`, which follow any change to the palette; light
// and dark pairs, chosen by name; and fixed_colours, which are the same in both themes. Changing a
// palette field therefore moves only the entries that read it, such as error_border, and leaves an
// entry like status_bad as it is.
ThemeColors theme_colors(const Theme& theme)
{
    // This and the next test are not opposites. A palette named neither "light" nor "dark" takes
    // the dark half wherever `light` decides, but the second choice wherever `dark_inputs`
    // decides: scrollbar_handle would be the dark slate_600, while input_border_dark would be the
    // palette's own border.
    const bool light = theme.name == QLatin1String("light");
    // Where this flag decides, the dark colour is listed first, the reverse of the pairs chosen by
    // `light`. Swapping the flag without swapping the colours would turn the themes around.
    const bool dark_inputs = theme.name == QLatin1String("dark");
    // Returns a copy, so a temporary may be passed. Both arguments are worked out whichever is
    // chosen, which means control_border(theme) also runs for toggle_border in the dark theme,
    // where its result is dropped.
    auto pick = [](bool first, const QString& a, const QString& b) { return first ? a : b; };
    // The initialisers must keep the field order of ThemeColors. Button gradients step through
    // their states together: in the dark theme the primary button runs from blue_600 to blue_700,
    // under the mouse from blue_700 to blue_800, and pressed from blue_800 to blue_900. A new
    // state or shade should keep that progression, or the change under the mouse becomes hard to
    // see.
    return {
        .scrollbar_handle = pick(light, light_colours::steel_grey_pale, dark_colours::slate_600),
        .scrollbar_handle_hover = pick(light, light_colours::steel_grey_light, dark_colours::slate_500),
        .input_border_dark = pick(dark_inputs, dark_colours::gold, theme.border),
        .input_hover_border_dark = pick(dark_inputs, dark_colours::gold_light, theme.input_border),
        .input_focus_border_dark = pick(dark_inputs, dark_colours::blue_500, theme.primary),
        .disabled_text = pick(light, light_colours::steel_grey_light, dark_colours::slate_500),
        .disabled_bg = theme.bg_main,
        .disabled_border = pick(light, light_colours::steel_line, dark_colours::slate_600),
        .error_border = theme.error,
        .primary_hover = pick(light, light_colours::brand_blue_hover, dark_colours::blue_600),
        .primary_active = pick(light, light_colours::brand_blue_pressed, dark_colours::blue_700),
        .hover_tint = pick(light, light_colours::brand_blue_wash, dark_colours::blue_500_tint_12),
        .selected_bg = pick(light, light_colours::brand_blue_wash, dark_colours::night_raised),
        .control_border = control_border(theme),
        // An unticked box's outline reads at 3 : 1 on the light surface too.
        .toggle_border = pick(light, control_border(theme), dark_colours::slate_400),
        .control_hover_border = pick(light, light_colours::steel_grey_light, dark_colours::slate_300),
        .spin_button_pressed = pick(light, light_colours::steel_line, dark_colours::slate_700),
        .status_good = fixed_colours::green_500,
        .status_bad = fixed_colours::red_500,
        .status_pending = fixed_colours::amber_500,
        .status_idle = fixed_colours::slate_400,
        .progress_chunk = GradientStops{fixed_colours::blue_600, fixed_colours::blue_500},
        .primary_button = light ? GradientStops{light_colours::brand_blue, light_colours::blue_600}
                                : GradientStops{dark_colours::blue_600, dark_colours::blue_700},
        .primary_button_hover = light ? GradientStops{light_colours::brand_blue_hover, light_colours::blue_700}
                                      : GradientStops{dark_colours::blue_700, dark_colours::blue_800},
        .primary_button_pressed = light ? GradientStops{light_colours::brand_blue_pressed, light_colours::blue_800}
                                        : GradientStops{dark_colours::blue_800, dark_colours::blue_900},
        .secondary_button_bg = pick(light, light_colours::white, dark_colours::slate_800),
        .success_button_hover = pick(light, light_colours::leaf_green_hover, dark_colours::leaf_green_dark_hover),
        .success_button_pressed = pick(light, light_colours::leaf_green_pressed, dark_colours::leaf_green_dark_pressed),
        .danger_button_bg = pick(light, light_colours::red_600, dark_colours::red_900),
        .danger_button_text = pick(light, light_colours::white, dark_colours::red_400),
        .danger_button_hover = pick(light, light_colours::red_700, dark_colours::red_800),
        .danger_button_pressed = pick(light, light_colours::red_800, dark_colours::red_900),
        .ribbon_scroll_handle = fixed_colours::slate_300,
        .ribbon_scroll_handle_hover = fixed_colours::slate_400,
        .ribbon_icon = pick(light, theme.text_primary, dark_colours::slate_300),
        .ribbon_avatar_bg = pick(light, theme.bg_hover, dark_colours::slate_700),
        .ribbon_tab_checked_end = fixed_colours::blue_500,
        .net_checking_dot = fixed_colours::slate_400,
        .net_checking_bg = pick(light, light_colours::slate_100, dark_colours::slate_800),
        .net_online =
            light ? StatusPillColors{light_colours::green_600, light_colours::green_50, light_colours::green_200}
                  : StatusPillColors{dark_colours::green_400, dark_colours::green_900, dark_colours::green_800},
        .net_offline =
            light ? StatusPillColors{light_colours::amber_600, light_colours::amber_50, light_colours::amber_200}
                  : StatusPillColors{dark_colours::amber_400, dark_colours::amber_950, dark_colours::amber_900},
        .user_super_admin = {fixed_colours::blue_100, fixed_colours::blue_700},
        .user_staff = {fixed_colours::green_50, fixed_colours::green_600},
        .user_active = {fixed_colours::green_100, fixed_colours::green_800},
        .user_inactive = {fixed_colours::red_100, fixed_colours::red_800},
        .user_action_permissions = fixed_colours::blue_500,
        .user_action_password = fixed_colours::amber_500,
        .user_action_disable = fixed_colours::red_500,
        .user_action_enable = fixed_colours::emerald_500,
        .rights_full = {fixed_colours::green_100, fixed_colours::green_600},
        .rights_read_only = {fixed_colours::blue_100, fixed_colours::blue_600},
        .rights_data_entry = {fixed_colours::amber_100, fixed_colours::amber_700},
        .rights_none = {fixed_colours::red_100, fixed_colours::red_600},
        .bulk_delete_bg = fixed_colours::red_600,
        .bulk_delete_hover = fixed_colours::red_700,
        .bulk_delete_pressed = fixed_colours::red_800,
        .title_bar_bg = pick(light, light_colours::white, dark_colours::slate_800),
        .title_bar_line = pick(light, light_colours::slate_200, dark_colours::slate_700),
        .title_bar_mark = pick(light, light_colours::slate_300, dark_colours::slate_500),
        .title_bar_button_text = fixed_colours::slate_500,
        .title_bar_close_hover = fixed_colours::red_500,
        .sidebar_bg = pick(light, theme.bg_sidebar, dark_colours::night_sidebar_deep),
        .sidebar_hover = pick(light, light_colours::brand_blue_haze, dark_colours::blue_500_tint_10),
        .sidebar_toggle_hover = pick(light, light_colours::brand_blue_haze, dark_colours::blue_500_tint_12),
        .shortcut_key_bg = pick(light, light_colours::steel_paper, theme.input_bg),
        .shortcut_key_border = pick(light, light_colours::slate_300, dark_colours::graphite),
        .receipt_paid = fixed_colours::green_600,
        .receipt_unpaid = fixed_colours::red_600,
        .receipt_partial = fixed_colours::amber_500,
        .receipt_action_pdf = fixed_colours::blue_600,
        .receipt_action_print = fixed_colours::windows_blue,
        .receipt_action_whatsapp = fixed_colours::whatsapp_green,
        .receipt_advance = fixed_colours::green_600,
        .receipt_due = fixed_colours::red_600,
        .receipted_mark = fixed_colours::green_600,
        .receipt_cancel_hover_border = fixed_colours::slate_400,
        .advance_cancel_hover_border = fixed_colours::slate_300,
        .catalogue_remove = fixed_colours::red_500,
        .catalogue_remove_hover = fixed_colours::red_100,
        .catalogue_group_accent = fixed_colours::amber_500,
        .catalogue_group_hover = fixed_colours::amber_100,
        .catalogue_notice_text = fixed_colours::amber_800,
        .section_note_text = fixed_colours::blue_600,
        .section_note_bg = fixed_colours::blue_50,
        .section_note_border = fixed_colours::blue_200,
        .advance_button = {fixed_colours::violet_600, fixed_colours::purple_500},
        .advance_button_hover = {fixed_colours::violet_700, fixed_colours::purple_600},
        .advance_button_pressed = fixed_colours::violet_800,
        .picker_placeholder_text = fixed_colours::gray_400,
        .chart_grid = theme.name == QLatin1String("dark") ? dark_colours::slate_700 : theme.divider,
        .culture_preview_antibiotics = fixed_colours::amber_500,
        .culture_preview_total = fixed_colours::green_600,
        .sign_in_primary_hover = pick(light, light_colours::brand_blue_hover, dark_colours::blue_500),
        .sign_in_primary_pressed = pick(light, light_colours::brand_blue_pressed, dark_colours::blue_600),
        .sign_in_role_icon = fixed_colours::slate_600,
        .drop_chevron = pick(dark_inputs, dark_colours::slate_300, light_colours::gray_700),
        .sidebar_button_hover = pick(light, light_colours::brand_blue_haze, dark_colours::blue_500_tint_10),
        .column_menu_selected = pick(light, theme.hover_light_blue, dark_colours::night_raised),
        .table_delete_action = pick(light, light_colours::red_600, dark_colours::red_400),
        .table_delete_action_hover = pick(light, light_colours::red_100, dark_colours::red_400_tint_12),
        .commission_download_hover = fixed_colours::brand_blue_deep,
    };
}

// Pairs each accent name with its colour in the given palette, in a fixed order. Four names pass
// the palette's own field through; "teal" and "amber" have colours of their own only in the light
// theme.
QList<NamedAccent> named_accents(const Theme& theme)
{
    const bool light = theme.name == QLatin1String("light");
    // Outside the light theme two pairs coincide: "teal" equals "success" and "amber" equals
    // "warning", so with DARK_THEME they are emerald_400 and amber_400. A caller that needs six
    // distinct colours cannot count on this list, and finding a name from a colour is ambiguous
    // there.
    return {
        {"teal", light ? light_colours::teal_bright : theme.success},
        {"warning", theme.warning},
        {"success", theme.success},
        {"primary", theme.primary},
        {"error", theme.error},
        {"amber", light ? light_colours::amber_600 : theme.warning},
    };
}
