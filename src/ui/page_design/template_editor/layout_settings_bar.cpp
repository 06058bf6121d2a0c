/*
 * Builds the strip of page-wide layout controls and reports each user edit as one option_changed
 * with a settings key and its new value. The tables below drive both the constructor, which
 * creates and connects the controls, and restore, which loads a template's options into them. Spin
 * boxes and menu actions are kept in maps by key so that restore can find them. Restoring reports
 * nothing, since it blocks each control's signals, so loading a template does not look like an
 * edit. The repeat and visibility menus each keep a list of section keys that must agree with
 * their ticks.
 */
#include "ui/page_design/template_editor/layout_settings_bar.h"

#include "ui/colour_chooser.h"
#include "ui/icon_loader.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// One section as both menus know it: `key` is what goes into the option lists, the two texts are
// only shown.
struct SectionEntry {
    QString key;
    QString repeat_text;  // empty: not offered for repeating
    QString show_text;
};

// The order here is the order in both menus. The visibility menu offers all six sections, the
// repeat menu the five that have a repeat text.
const QList<SectionEntry>& section_entries()
{
    static const QList<SectionEntry> entries = {
        {QStringLiteral("header"), QStringLiteral("Header"), QStringLiteral("Header")},
        {QStringLiteral("footer"), QStringLiteral("Footer"), QStringLiteral("Footer")},
        {QStringLiteral("patient"), QStringLiteral("Patient Info"), QStringLiteral("Patient Info")},
        {QStringLiteral("content"), QString(), QStringLiteral("Test Data (Content)")},
        {QStringLiteral("notes"), QStringLiteral("Notes"), QStringLiteral("Notes")},
        {QStringLiteral("pathologist"), QStringLiteral("Pathologist"), QStringLiteral("Pathologist")},
    };
    return entries;
}

// `start` serves twice: as the value when the bar is built and as the fallback in restore when a
// template lacks the key. The minimum is 0 for every entry.
struct SpinEntry {
    QString caption;
    QString key;
    int maximum;
    int start;
};

// A spin box added here is built, connected and restored with no further code, as both loops run
// over this list.
const QList<SpinEntry> kPageSpins = {
    {QStringLiteral("T"), QStringLiteral("page_margin_top"), 100, 20},
    {QStringLiteral("B"), QStringLiteral("page_margin_bottom"), 100, 20},
    {QStringLiteral("L"), QStringLiteral("page_margin_left"), 100, 20},
    {QStringLiteral("R"), QStringLiteral("page_margin_right"), 100, 20},
    {QStringLiteral("Gap"), QStringLiteral("section_spacing"), 50, 6},
    {QStringLiteral("Pad"), QStringLiteral("section_padding"), 40, 8},
};
const SpinEntry kBorderWidthSpin = {QStringLiteral("W"), QStringLiteral("global_border_width"), 5, 1};

// These texts are the stored option values as well as the entries shown, so renaming one makes
// templates that hold the old text match nothing in restore.
const QStringList kBorderStyles = {QStringLiteral("solid"), QStringLiteral("dashed"), QStringLiteral("dotted"),
                                   QStringLiteral("dash-dot")};

// Used both as the fallback for a template without the option and as the set of repeat actions
// that cannot be unticked.
const QStringList kStartStaticSections = {QStringLiteral("header"), QStringLiteral("footer")};

QLabel* caption_label(const QString& text, const QString& style)
{
    auto* label = new QLabel(text);
    label->setStyleSheet(style);
    label->setAlignment(Qt::AlignVCenter);
    return label;
}

void add_separator(QHBoxLayout* row)
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFixedHeight(24);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(current_theme.border));
    row->addWidget(line);
}

// Tells a missing option from an empty one: no value gives `absent`, while a stored empty list
// stays empty. A single text becomes a list of one, so "notes" gives {"notes"}.
QStringList text_list(const QVariant& value, const QStringList& absent)
{
    if (!value.isValid() || value.isNull()) return absent;
    return value.toStringList();
}

}  // namespace

// The order of the steps counts: the style members are set before the helpers that read them, and
// both menu buttons exist before their menus are built.
LayoutSettingsBar::LayoutSettingsBar(QWidget* parent) : QScrollArea(parent)
{
    const Theme& t = current_theme;
    // The inner widget grows with the view, and the stretch at the row's end takes up the spare
    // width. In a view narrower than the row's minimum, the strip scrolls.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The 28-high controls and the 6 px margins above and below make 40; the 1 px border and the 4
    // px scroll bar bring it to 45, which just fits.
    setFixedHeight(46);
    setStyleSheet(QStringLiteral("QScrollArea { background: %1; border-bottom: 1px solid %2; }"
                                 "QScrollBar:horizontal { height: 4px; background: transparent; }"
                                 "QScrollBar::handle:horizontal { background: %2; border-radius: 2px; }"
                                 "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }")
                      .arg(t.bg_surface, t.border));

    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(6);

    const QString group_style = QStringLiteral("color: %1; font-weight: 700; font-size: 11px;").arg(t.text_primary);
    const QString caption_style = QStringLiteral("color: %1; font-size: 11px; font-weight: 500;").arg(t.text_secondary);
    // Kept as a member because _add_spin applies it. With 2 px padding and a 1 px border on both
    // sides, the 22 px minimum height comes to 28, the height of the menu buttons.
    _spin_style = QStringLiteral(
                      "QSpinBox { background: %1; border: 1px solid %2; border-radius: 6px; "
                      "padding: 2px 4px; color: %3; font-size: 11px; min-width: 48px; "
                      "max-width: 58px; min-height: 22px; } QSpinBox:focus { border-color: %4; }")
                      .arg(t.bg_main, t.border, t.text_primary, t.primary);
    const QString combo_style =
        QStringLiteral(
            "QComboBox { background: %1; border: 1px solid %2; border-radius: 6px; padding: 2px 6px; "
            "color: %3; font-size: 11px; min-height: 22px; } QComboBox:focus { border-color: %4; }"
            "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; "
            "width: 20px; border: none; }"
            "QComboBox::down-arrow { image: url(%5); width: 12px; height: 12px; margin-right: 2px; }")
            .arg(t.bg_main, t.border, t.text_primary, t.primary,
                 get_svg_data_uri(QStringLiteral("chevron-down"), t.text_secondary));
    const QString button_style =
        QStringLiteral(
            "QPushButton { background: %1; border: 1px solid %2; border-radius: 6px; padding: 2px 8px; "
            "color: %3; font-size: 11px; text-align: left; min-height: 22px; }"
            "QPushButton:hover { background: %4; } QPushButton::menu-indicator { width: 0px; }")
            .arg(t.bg_main, t.border, t.text_primary, t.primary + QStringLiteral("15"));
    // Both menu builders read this, so it must be set before they run.
    _menu_style = QStringLiteral(
                      "QMenu { background: %1; border: 1px solid %2; border-radius: 6px; padding: 4px; }"
                      "QMenu::item { padding: 6px 16px; color: %3; font-size: 12px; }"
                      "QMenu::item:selected { background: %4; }"
                      "QMenu::item:disabled { color: %5; }"
                      "QMenu::indicator { width: 16px; height: 16px; }")
                      .arg(t.bg_surface, t.border, t.text_primary, t.primary + QStringLiteral("20"), t.text_secondary);

    row->addWidget(caption_label(QStringLiteral("LAYOUT"), group_style));
    for (const SpinEntry& entry : kPageSpins) {
        row->addWidget(caption_label(entry.caption, caption_style));
        _add_spin(row, entry.caption, entry.key, 0, entry.maximum, entry.start);
    }
    add_separator(row);
    row->addWidget(caption_label(QStringLiteral("BORDER"), group_style));
    row->addWidget(caption_label(kBorderWidthSpin.caption, caption_style));
    // Apart from kPageSpins because it sits in the BORDER group; restore joins the two again.
    _add_spin(row, kBorderWidthSpin.caption, kBorderWidthSpin.key, 0, kBorderWidthSpin.maximum, kBorderWidthSpin.start);
    row->addWidget(caption_label(QStringLiteral("Style"), caption_style));
    _border_style_combo = new QComboBox;
    // Filling an empty combo selects its first entry, "solid", and signals the change; the
    // connection is made afterwards, so this is not reported.
    _border_style_combo->addItems(kBorderStyles);
    _border_style_combo->setFixedWidth(78);
    _border_style_combo->setStyleSheet(combo_style);
    connect(_border_style_combo, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { emit option_changed(QStringLiteral("global_border_style"), text); });
    row->addWidget(_border_style_combo);
    _border_color_btn = new QPushButton;
    _border_color_btn->setFixedSize(24, 24);
    _border_color_btn->setToolTip(QStringLiteral("Pick Border Color"));
    // Reads _border_color, which must therefore hold a colour before the constructor's body runs.
    _show_border_color(QStringLiteral("6px"));
    connect(_border_color_btn, &QPushButton::clicked, this, &LayoutSettingsBar::_pick_border_color);
    row->addWidget(_border_color_btn);
    add_separator(row);
    row->addWidget(caption_label(QStringLiteral("CONTENT"), group_style));
    _repeat_btn = _add_menu_button(row, QStringLiteral("Repeat"), QStringLiteral("chevron_down"), 90);
    _repeat_btn->setStyleSheet(button_style);
    _visibility_btn = _add_menu_button(row, QStringLiteral("Show"), QStringLiteral("view"), 80);
    _visibility_btn->setStyleSheet(button_style);
    _build_repeat_menu();
    _build_visibility_menu();
    row->addStretch(1);
    // Handed over once the row is complete; the scroll area then owns the inner widget and,
    // through it, the controls.
    setWidget(inner);
}

// Creates one spin box and files it under `key` in _spins, where restore looks it up. The lambda
// copies the key, since the reference does not outlive the call. Needs _spin_style to be set.
QSpinBox* LayoutSettingsBar::_add_spin(QHBoxLayout* row, const QString& caption, const QString& key, int minimum,
                                       int maximum, int value)
{
    auto* spin = new QSpinBox;
    // The object name is the short caption, such as "T", and not the settings key.
    spin->setObjectName(caption);
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    spin->setSuffix(QStringLiteral("px"));
    spin->setStyleSheet(_spin_style);
    // Connected after the start value is set, so building the bar reports nothing.
    connect(spin, &QSpinBox::valueChanged, this, [this, key](int v) { emit option_changed(key, v); });
    row->addWidget(spin);
    _spins.insert(key, spin);
    return spin;
}

// Sets icon and size only; the caller applies the style sheet and attaches the menu.
QPushButton* LayoutSettingsBar::_add_menu_button(QHBoxLayout* row, const QString& text, const QString& icon,
                                                 int min_width)
{
    auto* button = new QPushButton(text);
    button->setIcon(get_icon(icon, current_theme.text_secondary));
    button->setIconSize(QSize(14, 14));
    button->setMinimumWidth(min_width);
    button->setFixedHeight(28);
    row->addWidget(button);
    return button;
}

// Creates one tickable action per repeatable section and files it in _repeat_actions for restore.
// The ticks start from _static_sections.
void LayoutSettingsBar::_build_repeat_menu()
{
    // setMenu does not take ownership, so the button is made the parent here; each action likewise
    // has the menu as its parent.
    _repeat_menu = new QMenu(_repeat_btn);
    _repeat_menu->setStyleSheet(_menu_style);
    for (const SectionEntry& entry : section_entries()) {
        // Skips `content`, the one entry with an empty repeat text.
        if (entry.repeat_text.isEmpty()) continue;
        auto* action = new QAction(entry.repeat_text, _repeat_menu);
        action->setCheckable(true);
        // Set before the connection below, so the starting tick does not run the handler.
        action->setChecked(_static_sections.contains(entry.key));
        // Header and footer are on every page whatever the template says.
        if (kStartStaticSections.contains(entry.key)) {
            action->setEnabled(false);
        } else {
            connect(action, &QAction::toggled, this,
                    [this, key = entry.key](bool checked) { _on_static_section_toggled(key, checked); });
        }
        _repeat_menu->addAction(action);
        _repeat_actions.insert(entry.key, action);
    }
    _repeat_btn->setMenu(_repeat_menu);
}

// Works as the repeat menu does, except that each section gets an action and each action can be
// changed.
void LayoutSettingsBar::_build_visibility_menu()
{
    _visibility_menu = new QMenu(_visibility_btn);
    _visibility_menu->setStyleSheet(_menu_style);
    for (const SectionEntry& entry : section_entries()) {
        auto* action = new QAction(entry.show_text, _visibility_menu);
        action->setCheckable(true);
        // A tick means shown, so all ticks on goes with an empty _hidden_sections.
        action->setChecked(true);
        connect(action, &QAction::toggled, this,
                [this, key = entry.key](bool checked) { _on_section_visibility_toggled(key, checked); });
        _visibility_menu->addAction(action);
        _visibility_actions.insert(entry.key, action);
    }
    _visibility_btn->setMenu(_visibility_menu);
}

// Reports the whole list, not just the change. New keys go to the end, so with {header, footer}
// ticking Notes and then Patient Info gives {header, footer, notes, patient}.
void LayoutSettingsBar::_on_static_section_toggled(const QString& key, bool checked)
{
    // The check keeps a key from entering twice, and removeAll below also clears duplicates that
    // came with a template.
    if (checked && !_static_sections.contains(key)) _static_sections.append(key);
    if (!checked) _static_sections.removeAll(key);
    emit option_changed(QStringLiteral("static_sections"), _static_sections);
}

// The reverse of the repeat handler: the list holds what is unticked. Unticking Notes adds
// `notes`, ticking it again removes it, and the whole list is reported each time.
void LayoutSettingsBar::_on_section_visibility_toggled(const QString& key, bool checked)
{
    if (checked) _hidden_sections.removeAll(key);
    if (!checked && !_hidden_sections.contains(key)) _hidden_sections.append(key);
    emit option_changed(QStringLiteral("hidden_sections"), _hidden_sections);
}

void LayoutSettingsBar::_pick_border_color()
{
    const QColor picked = colour_chooser()(this, QColor(_border_color), QStringLiteral("Pick Border Color"), QString());
    // An invalid colour means that nothing was picked: the old colour stays and nothing is
    // reported.
    if (!picked.isValid()) return;
    // name() gives lower-case #rrggbb without alpha, so pure red is stored as "#ff0000".
    _border_color = picked.name();
    _show_border_color(QStringLiteral("4px"));
    emit option_changed(QStringLiteral("global_border_color"), _border_color);
}

// Rebuilds the swatch's whole style sheet from _border_color, so it must be called after each
// change of that member. It sends no signal.
void LayoutSettingsBar::_show_border_color(const QString& radius)
{
    _border_color_btn->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; "
                                                    "border-radius: %3; min-height: 0px; }")
                                         .arg(_border_color, current_theme.border, radius));
}

// Brings every control in line with a template's options, using a fallback for each absent one, so
// little of the previous template remains. Needs the finished bar, since it looks controls up by
// key.
void LayoutSettingsBar::restore(const QVariantMap& layout_options)
{
    for (const SpinEntry& entry : kPageSpins + QList<SpinEntry>{kBorderWidthSpin}) {
        QSpinBox* spin = _spins.value(entry.key);
        // Blocks the signal until the end of this pass; without it each setValue that changes the
        // number would come back as option_changed.
        const QSignalBlocker quiet(spin);
        // The spin box clamps the value: a stored top margin of 150 shows as 100, and a missing
        // one as 20. A text that is no number becomes 0.
        spin->setValue(layout_options.value(entry.key, entry.start).toInt());
    }
    const int style_index = _border_style_combo->findText(
        layout_options.value(QStringLiteral("global_border_style"), "solid").toString(), Qt::MatchExactly);
    // The match is exact, so "Solid" finds nothing; an unknown style leaves the combo at its
    // current entry.
    if (style_index >= 0) {
        const QSignalBlocker quiet(_border_style_combo);
        _border_style_combo->setCurrentIndex(style_index);
    }
    _border_color = layout_options.value(QStringLiteral("global_border_color"), "#E0E0E0").toString();
    _show_border_color(QStringLiteral("4px"));

    // Replaced before the loop, which sets the ticks from it. Keys that have no action stay in the
    // list and go out with the next report.
    _static_sections = text_list(layout_options.value(QStringLiteral("static_sections")), kStartStaticSections);
    for (auto it = _repeat_actions.cbegin(); it != _repeat_actions.cend(); ++it) {
        // The header and footer actions are disabled and keep their tick, even when the stored
        // list lacks them.
        if (!it.value()->isEnabled()) continue;
        const QSignalBlocker quiet(it.value());
        it.value()->setChecked(_static_sections.contains(it.key()));
    }
    // A template without this option hides nothing, so each action ends up ticked.
    _hidden_sections = text_list(layout_options.value(QStringLiteral("hidden_sections")), {});
    for (auto it = _visibility_actions.cbegin(); it != _visibility_actions.cend(); ++it) {
        const QSignalBlocker quiet(it.value());
        // Negated because the list names hidden sections: {"notes"} unticks Notes and ticks the
        // other five.
        it.value()->setChecked(!_hidden_sections.contains(it.key()));
    }
}
