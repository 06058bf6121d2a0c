/*
 * Builds Qt style sheet text for dialogs and the splash by filling rule templates with colours
 * through QString::arg. The sheet functions gather rules in a local StyleSheetText and return its
 * text for a window to carry, while add_dialog_looks appends to a sheet its caller owns. Named
 * rules (#Name) outrank bare type rules such as QFrame by specificity, and several sheets rest on
 * that: a broad rule paints everything, then named rules take parts back. Nothing is kept between
 * calls, so text built from one Theme does not follow a later theme change; it has to be built and
 * set again.
 */
#include "ui/style/dialog_looks.h"

#include "ui/dialog_shell.h"
#include "ui/popup_list_look.h"
#include "ui/style/style_sheet_text.h"
#include "ui/style/toolkit_colours.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/color_tint.h"

#include <utility>

QString modern_dialog_card_sheet(const Theme& t)
{
    StyleSheetText sheet;
    // In Qt a type selector also matches subclasses, so this reaches QLabel and QScrollArea as
    // well as plain frames. That is why the named labels and the scroll area below switch its fill
    // or corners off again for themselves; a new label added to the card gets the surface fill
    // unless it does the same.
    sheet.add(QStringLiteral("QFrame { background-color: %1; border-radius: 8px; border: none; }").arg(t.bg_surface));
    // A drop-down's list is a frame too; the rule above would take its border.
    sheet.add(popup_list_rules(QStringLiteral("QComboBox QAbstractItemView"), t));
    // The radius is reset because the catch-all would otherwise round the header's corners by 8
    // px.
    sheet.add(QStringLiteral("QFrame#ModernDialogHeader { background-color: %1; border: none; border-radius: 0px; }")
                  .arg(t.primary));
    // The square corners are the header's: the title sits inside it.
    sheet.add(QStringLiteral("QLabel#ModernDialogTitle { font-size: 16px; font-weight: 700; color: %1; border: none; "
                             "background: transparent; border-radius: 0px; }")
                  .arg(ON_ACCENT));
    // A QPushButton is no QFrame, so the catch-all does not touch it and the rule states its whole
    // look.
    sheet.add(
        QStringLiteral("QPushButton#ModernDialogClose { background: transparent; border: none; "
                       "border-radius: 18px; padding: 0; }"));
    // Only the background changes on hover; the border and the 18 px radius still come from the
    // rule above, so the highlight keeps the same round shape.
    sheet.add(QStringLiteral("QPushButton#ModernDialogClose:hover { background: rgba(255, 255, 255, 0.2); }"));
    sheet.add(QStringLiteral("QScrollArea#ModernDialogScroll { background: transparent; border: none; }"));
    // The footer has a fill of its own, so it repeats the card's 8 px radius at the bottom; square
    // corners there would stick out past the card's rounded ones.
    sheet.add(QStringLiteral("QFrame#ModernDialogFooter { background-color: %1; border-bottom-left-radius: 8px; "
                             "border-bottom-right-radius: 8px; border: none; }")
                  .arg(t.bg_surface));
    return sheet.text();
}

QString dialog_icon_sheet(const Theme& t)
{
    // The first member of a pair is the exact string the label's "accent" property must hold. A
    // label with another value, or none, matches no rule here and gets no circle.
    const std::pair<const char*, QString> accents[] = {
        {"primary", t.primary}, {"warning", t.warning}, {"error", t.error}};
    StyleSheetText sheet;
    // Two rules come out per accent, one for each icon size. Property selectors are matched when
    // the widget is polished, so a label whose accent changes later has to be polished again
    // before its colour follows.
    for (const auto& [accent, colour] : accents) {
        sheet.add(QStringLiteral("QLabel#dialogIcon[accent=\"%1\"] { background-color: %2; border-radius: 12px; }")
                      .arg(QLatin1String(accent), tint(colour, 0x18)));
        sheet.add(QStringLiteral("QLabel#dialogLargeIcon[accent=\"%1\"] { background-color: %2; border-radius: 26px; }")
                      .arg(QLatin1String(accent), tint(colour, 0x15)));
    }
    return sheet.text();
}

QString focus_ring_declarations(const Theme& t)
{
    // There is no selector and no brace in the result, so the caller has to wrap it in a rule. The
    // clip keeps the fill inside the 2 px border and 2 px padding, 4 px in from each edge: a
    // button 100 by 32 px, without a margin, is filled over 92 by 24.
    return QStringLiteral("border: 2px solid %1; border-radius: 6px; padding: 2px; background-clip: content;")
        .arg(theme_colors(t).input_focus_border_dark);
}

QString header_footer_question_sheet(const Theme& t)
{
    StyleSheetText sheet;
    // These are bare type selectors, so they reach any dialog or label under the widget the sheet
    // is set on, not just one by name.
    sheet.add(QStringLiteral("QDialog { background-color: %1; border: 1px solid %2; }").arg(t.bg_surface, t.border));
    sheet.add(QStringLiteral("QLabel { color: %1; font-size: 14px; }").arg(t.text_primary));
    return sheet.text();
}

// The rules go by object name alone, which lets the same text be used as a sheet of its own or be
// joined to a larger one, as add_dialog_looks does, without touching other widgets. A change here
// shows in both uses.
QString template_preview_bar_rules(const Theme& t)
{
    StyleSheetText sheet;
    sheet.add(QStringLiteral("QWidget#PreviewButtonBar { background: %1; border-top: 1px solid %2; }")
                  .arg(t.bg_surface, t.border));
    sheet.add(QStringLiteral("QPushButton#PreviewClose { background: %1; border: 1px solid %2; border-radius: 6px; "
                             "padding: 6px 18px; color: %3; }")
                  .arg(t.bg_main, t.border, t.text_primary));
    sheet.add(QStringLiteral("QPushButton#PreviewClose:hover { background: %1; }").arg(t.bg_hover));
    return sheet.text();
}

void add_dialog_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    sheet.add(QStringLiteral("QDialog#TemplatePreviewFrame { background: %1; }").arg(t.bg_main));
    sheet.add(QStringLiteral("QLabel#TemplatePreviewInfo { color: %1; background: transparent; }").arg(t.text_primary));
    sheet.add(template_preview_bar_rules(t));
    // The file dialog's folder and type combos (Qt's own names for them) are outlined as the
    // program's form combos are.
    sheet.add(QStringLiteral("QComboBox#lookInCombo, QComboBox#fileTypeCombo { border-color: %1; }"
                             " QComboBox#lookInCombo:hover, QComboBox#fileTypeCombo:hover { border-color: %2; }")
                  .arg(t.border, t.primary));
}

QString splash_sheet()
{
    // Bare declarations shared by the rules below, which insert them between their own braces. The
    // closing semicolon matters if a declaration is ever added after them.
    const QString bare = QStringLiteral("background: transparent; border: none;");
    StyleSheetText sheet;
    sheet.add(QStringLiteral("QWidget#SplashCard { background: white; border-radius: 24px; }"));
    sheet.add(QStringLiteral("QLabel#SplashAnimation, QLabel#SplashLogo { %1 }").arg(bare));
    // This matches the same label as the rule before it and adds only size and colour, so the
    // transparent background and missing border still hold in the fallback state.
    sheet.add(QStringLiteral("QLabel#SplashAnimation[fallback=\"true\"] { font-size: 18px; color: %1; }")
                  .arg(SPLASH_LOADING));
    sheet.add(QStringLiteral("QWidget#SplashNameRow { background: transparent; }"));
    sheet.add(QStringLiteral("QLabel#SplashName { color: %1; %2 }").arg(SPLASH_TITLE, bare));
    sheet.add(QStringLiteral("QLabel#SplashStatus { color: %1; %2 }").arg(SPLASH_STATUS, bare));
    return sheet.text();
}

QString select_test_dialog_sheet(const Theme& t)
{
    StyleSheetText sheet;
    // The theme's surface (white in the light theme): a fixed white card left the dark theme's
    // light text unreadable.
    sheet.add(QStringLiteral("QFrame { background-color: %1; }").arg(t.bg_surface));
    // A label is a QFrame too, so without its own transparent background it would be painted by
    // the catch-all.
    sheet.add(QStringLiteral("QLabel#SelectTestTitle { color: %1; font-size: 16px; font-weight: 700; border: none; "
                             "background: transparent; }")
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("QLabel#SelectTestQuestion { color: %1; font-size: 13px; border: none; "
                             "background: transparent; }")
                  .arg(t.text_secondary));
    sheet.add(QStringLiteral("QComboBox#SelectTestCombo { background-color: %1; border: 1px solid %2; "
                             "border-radius: 6px; padding: 8px 12px; color: %3; font-size: 14px; }")
                  .arg(t.input_bg, t.border, t.text_primary));
    // Only the colour is replaced; the 1 px solid line comes from the base rule, so the field does
    // not change size under the pointer.
    sheet.add(QStringLiteral("QComboBox#SelectTestCombo:hover { border-color: %1; }").arg(t.primary));
    // The pop-up list is also a QFrame. Naming the combo in the selector makes this rule outrank
    // the catch-all and keeps it off other lists.
    sheet.add(QStringLiteral("QComboBox#SelectTestCombo QAbstractItemView { background-color: %1; color: %2; "
                             "selection-background-color: %3; border: 1px solid %4; border-radius: 6px; }")
                  .arg(t.bg_surface, t.text_primary, color_tint(t.primary, 0x20), t.border));
    sheet.add(QStringLiteral("QPushButton#SelectTestCancel { background: transparent; color: %1; border: 1px solid %2; "
                             "border-radius: 6px; font-weight: 600; font-size: 13px; }")
                  .arg(t.text_secondary, t.border));
    sheet.add(QStringLiteral("QPushButton#SelectTestCancel:hover { background-color: %1; color: %2; }")
                  .arg(t.input_bg, t.text_primary));
    // Both states share one rule, so the button looks the same under the pointer.
    sheet.add(QStringLiteral("QPushButton#SelectTestAdd, QPushButton#SelectTestAdd:hover { background-color: %1; "
                             "color: white; border: none; border-radius: 6px; font-weight: 600; font-size: 13px; }")
                  .arg(t.primary));
    return sheet.text();
}

QString share_report_dialog_sheet(const Theme& t)
{
    StyleSheetText sheet;
    // The universal selector has the lowest specificity, so any rule below overrides it. What a
    // named rule leaves out still comes from here: the title sets its own text colour but keeps
    // this background.
    sheet.add(QStringLiteral("* { background: %1; color: %2; }").arg(t.bg_main, t.text_primary));
    sheet.add(
        QStringLiteral("QLabel#ShareReportTitle { font-size: 16px; font-weight: bold; color: %1; }").arg(t.primary));
    sheet.add(QStringLiteral("QPushButton#ShareReportCopy, QPushButton#ShareReportClose { background: %1; color: %2; "
                             "border: 1px solid %3; border-radius: 6px; }")
                  .arg(t.bg_surface, t.text_primary, t.border));
    // The fill is a constant and the text is white, so this button does not vary with the theme.
    sheet.add(QStringLiteral("QPushButton#ShareReportWhatsApp { background: %1; color: white; border: none; "
                             "border-radius: 6px; font-weight: bold; }")
                  .arg(SHARE_WHATSAPP_BUTTON));
    return sheet.text();
}
