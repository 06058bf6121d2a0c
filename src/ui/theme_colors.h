#pragma once

#include "ui/named_colours.h"
#include "ui/theme.h"

#include <QList>
#include <QString>

// Two stops of a left-to-right gradient.
struct GradientStops {
    QString from;
    QString to;
};

// The ribbon's network pill in one state: its dot, shade and outline.
struct StatusPillColors {
    QString dot;
    QString background;
    QString border;
};

// A badge's shade and text.
struct BadgeColors {
    QString background;
    QString text;
};

// Colours the widgets work out from the palette rather than read from it, in one place so that
// no widget file repeats their text. The light column serves a theme named "light", the dark
// column any other name, except the input borders, which take their dark column only for
// exactly "dark".
struct ThemeColors {
    QString scrollbar_handle;
    QString scrollbar_handle_hover;
    QString input_border_dark;
    QString input_hover_border_dark;
    QString input_focus_border_dark;
    QString disabled_text;
    QString disabled_bg;
    QString disabled_border;
    QString error_border;
    // A filled primary button under the pointer, and pressed.
    QString primary_hover;
    QString primary_active;
    // A flat button or link-like control under the pointer.
    QString hover_tint;
    // A menu entry, spin button or outlined button under the pointer.
    QString selected_bg;
    // The outline of a text field or an unticked box: the palette's input border, made only as
    // much stronger as it needs to reach 3 : 1 on the surfaces and the page behind them.
    QString control_border;
    // A check or radio box's outline, and any control's outline under the pointer.
    QString toggle_border;
    QString control_hover_border;
    // A spin box's arrow button while pressed.
    QString spin_button_pressed;
    // A status line that reports something working (connected, up to date, key accepted).
    QString status_good;
    // A status line that reports a failure, something under way, or nothing known; alike in both
    // themes.
    QString status_bad;
    QString status_pending;
    QString status_idle;
    // The filled part of a download's progress bar, alike in both themes.
    GradientStops progress_chunk;
    // The filled primary button's gradient: at rest, under the pointer, pressed.
    GradientStops primary_button;
    GradientStops primary_button_hover;
    GradientStops primary_button_pressed;
    // The outlined secondary button's fill.
    QString secondary_button_bg;
    // The success button under the pointer and pressed.
    QString success_button_hover;
    QString success_button_pressed;
    // The danger button: fill, text, under the pointer and pressed.
    QString danger_button_bg;
    QString danger_button_text;
    QString danger_button_hover;
    QString danger_button_pressed;
    // The ribbon: its action row's scroll handle, the top bar's icons and avatar circle, and the
    // far stop of the checked tab's gradient.
    QString ribbon_scroll_handle;
    QString ribbon_scroll_handle_hover;
    QString ribbon_icon;
    QString ribbon_avatar_bg;
    QString ribbon_tab_checked_end;
    // The network pill while the first probe runs, online and offline.
    QString net_checking_dot;
    QString net_checking_bg;
    StatusPillColors net_online;
    StatusPillColors net_offline;
    // The user list: its role and status badges and its row actions, alike in both themes.
    BadgeColors user_super_admin;
    BadgeColors user_staff;
    BadgeColors user_active;
    BadgeColors user_inactive;
    QString user_action_permissions;
    QString user_action_password;
    QString user_action_disable;
    QString user_action_enable;
    // The rights form's preset buttons: full access, read only, data entry and no access.
    BadgeColors rights_full;
    BadgeColors rights_read_only;
    BadgeColors rights_data_entry;
    BadgeColors rights_none;
    // The bulk bar's delete button: at rest, under the pointer, pressed, alike in both themes.
    QString bulk_delete_bg;
    QString bulk_delete_hover;
    QString bulk_delete_pressed;
    // The window's title bar: its shade, its bottom line (also a control button's shade under
    // the pointer), the mark between the product and the page, the control buttons' text and
    // the close button's shade under the pointer.
    QString title_bar_bg;
    QString title_bar_line;
    QString title_bar_mark;
    QString title_bar_button_text;
    QString title_bar_close_hover;
    // The sidebar: its shade, an entry or section under the pointer, and its toggle button under
    // the pointer.
    QString sidebar_bg;
    QString sidebar_hover;
    QString sidebar_toggle_hover;
    // The shortcuts page's key badge: its shade and outline.
    QString shortcut_key_bg;
    QString shortcut_key_border;

    // The receipts list: a receipt's payment status text, and its row actions, alike in both
    // themes.
    QString receipt_paid;
    QString receipt_unpaid;
    QString receipt_partial;
    QString receipt_action_pdf;
    QString receipt_action_print;
    QString receipt_action_whatsapp;
    // The new-receipt form: the advance deducted, the amount due, a report's "Receipted" mark and
    // the cancel button's outline under the pointer, alike in both themes.
    QString receipt_advance;
    QString receipt_due;
    QString receipted_mark;
    QString receipt_cancel_hover_border;
    // The advance form's cancel button's outline under the pointer, alike in both themes.
    QString advance_cancel_hover_border;

    // The test form, alike in both themes: the outline and icon of a row's or group's remove
    // button and its shade under the pointer, the add-group button's amber and its shade, and the
    // text of the notice on a kept design (shaded and outlined in the same amber pair).
    QString catalogue_remove;
    QString catalogue_remove_hover;
    QString catalogue_group_accent;
    QString catalogue_group_hover;
    QString catalogue_notice_text;
    // The closing note of a test design's section editor: text, shade and outline.
    QString section_note_text;
    QString section_note_bg;
    QString section_note_border;

    // The dashboard's advance-payment button: at rest, under the pointer, pressed, alike in both
    // themes.
    GradientStops advance_button;
    GradientStops advance_button_hover;
    QString advance_button_pressed;
    // A pick list's entry that stands for "none", alike in both themes.
    QString picker_placeholder_text;
    // The dashboard charts' grid lines: the divider, except in a theme named exactly "dark".
    QString chart_grid;
    // The culture design's preview: its antibiotics' heading and its closing count, alike in both
    // themes.
    QString culture_preview_antibiotics;
    QString culture_preview_total;

    // The sign-in screens' filled button under the pointer and pressed.
    QString sign_in_primary_hover;
    QString sign_in_primary_pressed;
    // The sign-in window's icon on the role button not chosen, alike in both themes.
    QString sign_in_role_icon;

    // The chevron painted over drop-down controls: its dark column only for exactly "dark".
    QString drop_chevron;
    // A sidebar entry under the pointer.
    QString sidebar_button_hover;
    // The table's column menu: an entry under the pointer.
    QString column_menu_selected;
    // A table row's delete action: its icon and its shade under the pointer.
    QString table_delete_action;
    QString table_delete_action_hover;
    // The commission table's download button under the pointer, alike in both themes.
    QString commission_download_hover;
};

ThemeColors theme_colors(const Theme& theme);

// An accent colour that an item picks by name, so that its look can live in the application sheet.
struct NamedAccent {
    const char* name;
    QString colour;
};

// The accents by name: "teal", "warning", "success", "primary", "error" and "amber".
QList<NamedAccent> named_accents(const Theme& theme);

// Text and icons drawn on a filled accent: primary buttons, selections, coloured title bars.
inline const QString ON_ACCENT = fixed_colours::white;

// The printed page's paper and its default ink, the same in every theme: editors of printed text
// show it as it will print.
inline const QString PRINTED_PAPER = fixed_colours::white;
inline const QString PRINTED_INK = fixed_colours::ink_black;

// The AI note's status line: at rest, while the note streams, once written, after a failure;
// alike in both themes.
inline const QString AI_NOTE_RESTING = fixed_colours::slate_400;
inline const QString AI_NOTE_STREAMING = fixed_colours::amber_500;
inline const QString AI_NOTE_WRITTEN = fixed_colours::green_500;
inline const QString AI_NOTE_FAILED = fixed_colours::red_500;

// The patients list's buttons of a patient's newest report, alike in both themes.
inline const QString REPORT_PDF_BUTTON = fixed_colours::blue_600;
inline const QString REPORT_PRINT_BUTTON = fixed_colours::gray_600;
inline const QString REPORT_SHARED_BUTTON = fixed_colours::emerald_500;
inline const QString REPORT_SHARE_BUTTON = fixed_colours::violet_500;

// A form's outlined Close button's border under the pointer, alike in both themes.
inline const QString FORM_CLOSE_HOVER_BORDER = fixed_colours::slate_300;

// A result card's header: the end of its accent gradient and its ticked Interpretation toggle's
// text, alike in both themes.
inline const QString RESULT_CARD_HEADER_END = fixed_colours::soft_blue;
inline const QString RESULT_CARD_TOGGLE_ON = fixed_colours::blue_700;

// The report designer's canvas, alike in both themes: the dashed outline of a picked item per
// kind (patient block, notes, signature, results, any other area) and a resize handle's fill.
inline const QString DESIGN_OUTLINE_PATIENT = fixed_colours::material_orange;
inline const QString DESIGN_OUTLINE_NOTES = fixed_colours::material_deep_orange;
inline const QString DESIGN_OUTLINE_SIGNATURE = fixed_colours::material_purple;
inline const QString DESIGN_OUTLINE_RESULTS = fixed_colours::material_green;
inline const QString DESIGN_OUTLINE_AREA = fixed_colours::material_blue;
inline const QString DESIGN_HANDLE_FILL = fixed_colours::white;

// A colour picker's swatch outline, alike in both themes.
inline const QString SWATCH_BORDER = fixed_colours::gray_300;

// A template card's delete button: its icon, outline and shade under the pointer, alike in both
// themes.
inline const QString TEMPLATE_DELETE_ICON = fixed_colours::red_500;
inline const QString TEMPLATE_DELETE_BORDER = fixed_colours::red_300;
inline const QString TEMPLATE_DELETE_HOVER = fixed_colours::red_100;

// The reports list's Generate button, alike in both themes.
inline const QString REPORT_GENERATE_BUTTON = fixed_colours::teal_600;

// A template card's button to its pictures' settings, alike in both themes.
inline const QString TEMPLATE_SETTINGS_BUTTON = fixed_colours::gray_600;
