#pragma once

class StyleSheetText;
struct StyleInputs;

// The application sheet's rules, one function per kind of widget, each adding its rules to
// `sheet`. build_global_style_sheet calls them in this order: of two rules of the same weight,
// the later one wins.

// The window, plain widgets and labels.
void add_base_rules(StyleSheetText& sheet, const StyleInputs& in);
// Line and text edits.
void add_line_edit_rules(StyleSheetText& sheet, const StyleInputs& in);
// Combo boxes and their pop-up lists.
void add_combo_box_rules(StyleSheetText& sheet, const StyleInputs& in);
// Date edits.
void add_date_edit_rules(StyleSheetText& sheet, const StyleInputs& in);
// The date edit's calendar pop-up.
void add_calendar_rules(StyleSheetText& sheet, const StyleInputs& in);
// Check boxes and radio buttons.
void add_toggle_rules(StyleSheetText& sheet, const StyleInputs& in);
// Push buttons.
void add_push_button_rules(StyleSheetText& sheet, const StyleInputs& in);
// Scroll bars.
void add_scroll_bar_rules(StyleSheetText& sheet, const StyleInputs& in);
// Tables and their headers.
void add_table_rules(StyleSheetText& sheet, const StyleInputs& in);
// Dialogs and frames.
void add_dialog_rules(StyleSheetText& sheet, const StyleInputs& in);
// Tool tips.
void add_tool_tip_rules(StyleSheetText& sheet, const StyleInputs& in);
// Spin boxes.
void add_spin_box_rules(StyleSheetText& sheet, const StyleInputs& in);
// Group boxes.
void add_group_box_rules(StyleSheetText& sheet, const StyleInputs& in);
// Scroll areas.
void add_scroll_area_rules(StyleSheetText& sheet, const StyleInputs& in);
// Context menus.
void add_menu_rules(StyleSheetText& sheet, const StyleInputs& in);
// The content area and the form dialog panel.
void add_content_area_rules(StyleSheetText& sheet, const StyleInputs& in);
// Tree views.
void add_tree_view_rules(StyleSheetText& sheet, const StyleInputs& in);

// The looks of the program's own widgets, chosen by object name or by the "look" property.

// Cards, framed previews and the sign-in card.
void add_card_looks(StyleSheetText& sheet, const StyleInputs& in);

// The report entry form's title and captions.
void add_report_form_looks(StyleSheetText& sheet, const StyleInputs& in);

// The report form's result cards and rows, and the report dialogs.
void add_report_entry_looks(StyleSheetText& sheet, const StyleInputs& in);

// The sample, patient and new-report forms.
void add_entry_form_looks(StyleSheetText& sheet, const StyleInputs& in);

// The record forms' bodies, titles and captions, and the new-report wizard's fields.
void add_forms_looks(StyleSheetText& sheet, const StyleInputs& in);

// Top bars, dialog headers and footers.
void add_bar_looks(StyleSheetText& sheet, const StyleInputs& in);

// The backgrounds of pages and of the forms and stacks inside them.
void add_page_looks(StyleSheetText& sheet, const StyleInputs& in);

// The reference-data pages' own widgets: the pathologist form's picker and flag, the cells of
// the pathologists list, and a record's picked image.
void add_reference_data_looks(StyleSheetText& sheet, const StyleInputs& in);

// The window's title bar: its labels and control buttons.
void add_title_bar_looks(StyleSheetText& sheet, const StyleInputs& in);

// The sidebar's frame, brand row, scroll area and section headers.
void add_sidebar_looks(StyleSheetText& sheet, const StyleInputs& in);

// The shortcuts page's scroll area and cards, one set of card rules per named accent.
void add_shortcut_looks(StyleSheetText& sheet, const StyleInputs& in);

// The ribbon's top bar: its action row, search box, round buttons and user block.
void add_ribbon_looks(StyleSheetText& sheet, const StyleInputs& in);

// The test catalogue's form: its captions, design tabs, parameter rows and groups.
void add_catalogue_looks(StyleSheetText& sheet, const StyleInputs& in);

// The settings page's cards.
void add_settings_looks(StyleSheetText& sheet, const StyleInputs& in);

// The account pages: the user list's pills, the account forms, the permission grid and the profile.
void add_account_looks(StyleSheetText& sheet, const StyleInputs& in);

// The home page's own looks.
void add_dashboard_looks(StyleSheetText& sheet, const StyleInputs& in);

// The template libraries and their designers.
void add_designer_looks(StyleSheetText& sheet, const StyleInputs& in);

// The looks of the widgets the program keeps beside its own but does not show: the header bar,
// page header, list rows, figure cards, and the template and report designers' panels.
void add_unwired_looks(StyleSheetText& sheet, const StyleInputs& in);

// The sign-in, registration and password reset windows and their fields and buttons.
void add_sign_in_looks(StyleSheetText& sheet, const StyleInputs& in);

// The report and template pages' own widgets: the template cards and their header's button.
void add_report_pages_looks(StyleSheetText& sheet, const StyleInputs& in);

// The ribbon's parts that change look while it is shown: the network pill, the signed-in
// avatar and the tabs.
void add_ribbon_state_looks(StyleSheetText& sheet, const StyleInputs& in);

// The toasts, the backup notice, and the list pages' bulk bar and date filter.
void add_toolkit_looks(StyleSheetText& sheet, const StyleInputs& in);

// The template previews' frame, caption and button bar, and the file dialog's combos.
void add_dialog_looks(StyleSheetText& sheet, const StyleInputs& in);

// The toolkit's own widgets: the ribbon's page buttons, the list tables' column menu and
// tick-all box, and the rows of action buttons.
void add_widget_looks(StyleSheetText& sheet, const StyleInputs& in);
