#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <utility>

namespace {

void add_user_list(StyleSheetText& sheet)
{
    for (const char* name : {"#UserManagementPageMain", "#UserMgmtStackedWidget", "#UserManagementTableView"})
        sheet.add(QStringLiteral("%1 { background: transparent; }").arg(QLatin1String(name)));
    sheet.add(QStringLiteral("QWidget[look=\"account_badge_cell\"] { background: transparent; }"));
}

void add_account_forms(StyleSheetText& sheet, const Theme& t, const ThemeColors& d)
{
    sheet.add(QStringLiteral("QScrollArea[look=\"account_scroll\"] { border: none; background: transparent; }"));
    sheet.add(QStringLiteral("QWidget[look=\"account_clear\"] { background: transparent; }"));
    sheet.add(QStringLiteral("QFrame[look=\"permission_group\"] { background: %1; border: 1px solid %2; "
                             "border-radius: 10px; }")
                  .arg(t.bg_main, t.border));
    sheet.add(QStringLiteral("QLabel[look=\"permission_group_title\"] { font-weight: bold; color: %1; font-size: 15px; "
                             "border: none; background: transparent; margin-bottom: 10px; }")
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("QLabel[look=\"permission_column\"] { font-size: 12px; font-weight: 700; color: %1; "
                             "border: none; background: transparent; }")
                  .arg(t.text_secondary));
    sheet.add(QStringLiteral("QFrame[look=\"permission_line\"] { background: %1; max-height: 1px; border: none; }")
                  .arg(t.border));
    sheet.add(QStringLiteral("QLabel[look=\"permission_module\"] { color: %1; font-weight: 500; font-size: 14px; "
                             "border: none; background: transparent; }")
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("QWidget[look=\"permission_box_cell\"] { background: transparent; border: none; }"));
    sheet.add(QStringLiteral("QCheckBox[look=\"permission_box\"] { background: transparent; border: none; }"
                             "QCheckBox[look=\"permission_box\"]::indicator { width: 18px; height: 18px; border: 2px "
                             "solid %1; border-radius: 4px; background: %2; }"
                             "QCheckBox[look=\"permission_box\"]::indicator:checked { background: %3; "
                             "border-color: %3; }")
                  .arg(d.control_border, t.input_bg, t.primary));
}

void add_profile(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QLabel[look=\"profile_avatar\"] { background: %1; border-radius: 35px; padding: 10px; }")
                  .arg(t.input_bg));
    sheet.add(QStringLiteral("QLabel[look=\"profile_field_name\"] { font-weight: bold; font-size: 13px; color: %1; }")
                  .arg(t.text_secondary));
    sheet.add(
        QStringLiteral("QLabel[look=\"profile_field_value\"] { font-size: 14px; color: %1; }").arg(t.text_primary));
    sheet.add(QStringLiteral("QLabel[look=\"profile_card_title\"] { color: %1; font-size: 16px; font-weight: bold; }")
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("QLabel[look=\"profile_full_access\"] { color: %1; font-size: 13px; font-weight: 600; }")
                  .arg(t.success));
    sheet.add(
        QStringLiteral("QLabel[look=\"profile_permission\"] { color: %1; font-size: 13px; }").arg(t.text_primary));
    sheet.add(
        QStringLiteral("QLabel[look=\"profile_no_modules\"] { color: %1; font-style: italic; }").arg(t.text_secondary));
}

// The permission form's four preset buttons, each in the badge colours of the rights it gives.
void add_permission_presets(StyleSheetText& sheet, const ThemeColors& d)
{
    for (const auto& [rights, colours] : {std::pair{"full", d.rights_full}, std::pair{"read_only", d.rights_read_only},
                                          std::pair{"data_entry", d.rights_data_entry}, std::pair{"none", d.rights_none}})
        sheet.add(QStringLiteral("QPushButton[look=\"permission_preset\"][rights=\"%1\"] { background: %2; color: %3; "
                                 "border-radius: 6px; font-weight: 600; padding: 6px 14px; font-size: 12px; "
                                 "border: 1px solid %3; }")
                      .arg(QLatin1String(rights), colours.background, colours.text));
}

// The role chooser: the forms' combo, its padding fitted to its 38 px height.
void add_role_combo(StyleSheetText& sheet)
{
    sheet.add(QStringLiteral("QComboBox#AccountRoleCombo { padding: 8px 28px 8px 12px; }"));
}

}  // namespace

void add_account_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    add_user_list(sheet);
    add_account_forms(sheet, in.theme, in.colors);
    add_profile(sheet, in.theme);
    add_permission_presets(sheet, in.colors);
    add_role_combo(sheet);
}
