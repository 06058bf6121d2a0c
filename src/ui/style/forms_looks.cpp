/*
 * Appends the form and commission tree rules to the sheet passed in, through one helper per area.
 * Widgets are matched either by object name, for a single known widget, or by the "look" property,
 * for a look that several widgets can share. No selector occurs in two helpers, so the order in
 * which add_forms_looks calls them does not matter.
 */
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QColor>

namespace {

// A record form's see-through body.
void add_record_form_looks(StyleSheetText& sheet)
{
    sheet.add(QStringLiteral("QWidget[look=\"record-form\"] { background: transparent; }"));
}

// The doctors' commission tree: its header bar with the title and Refresh, the tree, and the
// tree's column header.
void add_commission_looks(StyleSheetText& sheet, const Theme& t)
{
    // The general border would wipe a bottom line set before it, so in rules that use both, as the
    // column header's below does, "border: none" has to stay ahead of "border-bottom".
    sheet.add(QStringLiteral("#CommissionHeader { background: %1; border-bottom: 1px solid %2; }")
                  .arg(t.bg_surface, t.border));
    sheet.add(QStringLiteral("QLabel#CommissionHeaderIcon { background: transparent; border: none; }"));
    sheet.add(QStringLiteral("QLabel#CommissionHeaderTitle { color: %1; background: transparent; border: none; }")
                  .arg(t.text_primary));
    // Placeholders are filled by number, not by where they stand: %3 is the text colour though it
    // appears before %2, the hover fill.
    sheet.add(QStringLiteral("QPushButton#CommissionRefresh { background: %1; color: %3; border-radius: 7px; "
                             "padding: 0px 16px; font-weight: bold; border: none; }"
                             "QPushButton#CommissionRefresh:hover { background: %2; }")
                  .arg(t.primary, t.secondary, ON_ACCENT));
    // The selected row's fill is the primary colour at alpha 0x18, which is 24 of 255 or about 9
    // percent, so the row's text in full primary stays readable on it.
    QColor tint(t.primary);
    tint.setAlpha(0x18);
    // HexArgb writes the alpha first, so a primary of #336699 becomes #18336699; the default
    // name() would drop the alpha and give a solid fill. The hover and selected rules are equally
    // specific, so the later one wins and a selected row keeps its tint under the pointer. The
    // alternate colour shows only if the tree has alternating rows switched on.
    sheet.add(QStringLiteral("QTreeWidget#CommissionTree { background: %1; border: none; font-family: 'Segoe UI'; "
                             "font-size: 13px; color: %2; outline: none; alternate-background-color: %3; }"
                             "QTreeWidget#CommissionTree::item { padding: 10px 8px; border-bottom: 1px solid %4; }"
                             "QTreeWidget#CommissionTree::item:hover { background: %5; }"
                             "QTreeWidget#CommissionTree::item:selected { background: %6; color: %7; }")
                  .arg(t.bg_surface, t.text_primary, t.bg_zebra, t.divider, t.accent_1, tint.name(QColor::HexArgb),
                       t.primary));
    sheet.add(QStringLiteral("QHeaderView#CommissionTreeHeader::section { background: %1; color: %2; "
                             "font-weight: 700; font-size: 11px; border: none; border-bottom: 2px solid %3; "
                             "padding: 10px 8px; }")
                  .arg(t.bg_main, t.text_secondary, t.primary));
}

// The recovery code dialog's note and its code, read-only in a monospace field.
void add_recovery_code_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QLabel#recoveryNote { color: %1; font-size: 13px; background: transparent; border: none; }")
                  .arg(t.text_secondary));
    sheet.add(QStringLiteral("QLineEdit#recoveryCode { background-color: %1; color: %2; border: 1px solid %3; "
                             "border-radius: 6px; padding: 10px 14px; font-size: 14px; font-family: monospace; }")
                  .arg(t.input_bg, t.text_primary, t.border));
}

// A form's 20 px bold title over its fields.
void add_form_header_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QLabel[look=\"form-header\"] { font-size: 20px; font-weight: bold; color: %1; }")
                  .arg(t.text_primary));
}

}  // namespace

void add_forms_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    add_record_form_looks(sheet);
    add_commission_looks(sheet, in.theme);
    add_recovery_code_looks(sheet, in.theme);
    add_form_header_looks(sheet, in.theme);
}
