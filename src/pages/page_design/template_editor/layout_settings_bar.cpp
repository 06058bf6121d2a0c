/*
 * Builds a row of page-level controls from small tables and reports each change the user makes as
 * a key and a value. The spin boxes are driven by entries that pair an option key with a
 * PageLayoutOptions field, so building and restoring use the same rows. The two section menus edit
 * lists of section keys kept in the bar and report the whole list each time. restore() goes the
 * other way: it takes over the stored values and sets the controls with their signals blocked, so
 * that showing a template does not count as editing it.
 */
#include "pages/page_design/template_editor/layout_settings_bar.h"

#include "operations/report_templates/page_layout_options.h"
#include "pages/page_design/designer_bars/layout_bar_pieces.h"
#include "ui/colour_chooser.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// One section as both menus offer it; `key` is what goes into the static and hidden section lists,
// the texts are only for display.
struct SectionEntry {
    QString key;
    QString repeat_text;  // empty: not offered for repeating
    QString show_text;
};

const QList<SectionEntry>& section_entries()
{
    // Built on the first call and kept, so the reference handed out stays valid. Both menus follow
    // this order.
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

// Ties a spin box to its option twice: `key` names it in option_changed, `field` points at the
// same value in a PageLayoutOptions. The two have to name the same option, or restore() would show
// one value and edits would report another.
struct SpinEntry {
    QString caption;
    QString key;
    int maximum;
    int PageLayoutOptions::*field;
};

const QList<SpinEntry> kPageSpins = {
    {QStringLiteral("T"), QStringLiteral("page_margin_top"), 100, &PageLayoutOptions::page_margin_top},
    {QStringLiteral("B"), QStringLiteral("page_margin_bottom"), 100, &PageLayoutOptions::page_margin_bottom},
    {QStringLiteral("L"), QStringLiteral("page_margin_left"), 100, &PageLayoutOptions::page_margin_left},
    {QStringLiteral("R"), QStringLiteral("page_margin_right"), 100, &PageLayoutOptions::page_margin_right},
    {QStringLiteral("Gap"), QStringLiteral("section_spacing"), 50, &PageLayoutOptions::section_spacing},
    {QStringLiteral("Pad"), QStringLiteral("section_padding"), 40, &PageLayoutOptions::section_padding},
};
const SpinEntry kBorderWidthSpin = {QStringLiteral("W"), QStringLiteral("global_border_width"), 5,
                                    &PageLayoutOptions::global_border_width};

const QStringList kBorderStyles = {QStringLiteral("solid"), QStringLiteral("dashed"), QStringLiteral("dotted"),
                                   QStringLiteral("dash-dot")};

// The sections a default PageLayoutOptions repeats are the ones whose Repeat entry is locked, so a
// change to that default also changes what the user can untick.
const QStringList kStartStaticSections = PageLayoutOptions().static_sections;

}  // namespace

LayoutSettingsBar::LayoutSettingsBar(QWidget* parent) : QScrollArea(parent)
{
    // A helper that lives only during construction; the controls appear in the order of the calls
    // on it, and finish() comes after the last of them.
    LayoutBarRow bar(this);
    bar.group(QStringLiteral("LAYOUT"));
    const PageLayoutOptions start;
    for (const SpinEntry& entry : kPageSpins)
        _add_spin(bar, entry.caption, entry.key, entry.maximum, start.*entry.field);
    bar.separator();
    bar.group(QStringLiteral("BORDER"));
    _add_spin(bar, kBorderWidthSpin.caption, kBorderWidthSpin.key, kBorderWidthSpin.maximum,
              start.*kBorderWidthSpin.field);
    bar.caption(QStringLiteral("Style"));
    _border_style_combo = bar.combo(kBorderStyles);
    _border_style_combo->setFixedWidth(78);
    // Connected after the combo has its styles, so the entry that becomes current while it fills
    // is not reported.
    connect(_border_style_combo, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { emit option_changed(QStringLiteral("global_border_style"), text); });
    _border_color_btn = bar.swatch(QStringLiteral("Pick Border Color"));
    _show_border_color(QStringLiteral("6px"));
    connect(_border_color_btn, &QPushButton::clicked, this, &LayoutSettingsBar::_pick_border_color);
    bar.separator();
    bar.group(QStringLiteral("CONTENT"));
    _repeat_btn = bar.menu_button(QStringLiteral("Repeat"), QStringLiteral("chevron_down"), 90);
    _visibility_btn = bar.menu_button(QStringLiteral("Show"), QStringLiteral("view"), 80);
    // The menus come after their buttons because each menu is parented to its button and set on
    // it.
    _build_repeat_menu();
    _build_visibility_menu();
    bar.finish();
}

// The key is captured by value in the connection, since the lambda outlives this call. The range
// starts at 0 for every spin box.
void LayoutSettingsBar::_add_spin(LayoutBarRow& bar, const QString& caption, const QString& key, int maximum, int start)
{
    QSpinBox* spin = bar.spin(caption, 0, maximum, start);
    // Connected after the start value is set, so building the bar reports nothing.
    connect(spin, &QSpinBox::valueChanged, this, [this, key](int v) { emit option_changed(key, v); });
    _spins.insert(key, spin);
}

void LayoutSettingsBar::_build_repeat_menu()
{
    _repeat_menu = new QMenu(_repeat_btn);
    LayoutBarRow::use_menu_look(_repeat_menu);
    for (const SectionEntry& entry : section_entries()) {
        if (entry.repeat_text.isEmpty()) continue;
        auto* action = new QAction(entry.repeat_text, _repeat_menu);
        action->setCheckable(true);
        // Set before the connection below, so the starting ticks do not run the toggle handler.
        action->setChecked(_static_sections.contains(entry.key));
        // Header and footer are on every page whatever the template says.
        if (kStartStaticSections.contains(entry.key)) {
            // Being disabled also serves as the mark by which restore() skips this entry, so it
            // stays ticked whatever list is loaded.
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

void LayoutSettingsBar::_build_visibility_menu()
{
    _visibility_menu = new QMenu(_visibility_btn);
    LayoutBarRow::use_menu_look(_visibility_menu);
    for (const SectionEntry& entry : section_entries()) {
        auto* action = new QAction(entry.show_text, _visibility_menu);
        action->setCheckable(true);
        // Everything starts visible, which agrees with the empty _hidden_sections the bar begins
        // with.
        action->setChecked(true);
        connect(action, &QAction::toggled, this,
                [this, key = entry.key](bool checked) { _on_section_visibility_toggled(key, checked); });
        _visibility_menu->addAction(action);
        _visibility_actions.insert(entry.key, action);
    }
    _visibility_btn->setMenu(_visibility_menu);
}

// Reports the full list, not the one change: ticking Notes on a new bar sends header, footer,
// notes. The check before appending keeps a key from being listed twice, and removeAll also clears
// repeats that came in with a restored list.
void LayoutSettingsBar::_on_static_section_toggled(const QString& key, bool checked)
{
    if (checked && !_static_sections.contains(key)) _static_sections.append(key);
    if (!checked) _static_sections.removeAll(key);
    emit option_changed(QStringLiteral("static_sections"), _static_sections);
}

// The tick means shown while the list holds what is hidden, so ticking removes the key and
// unticking adds it.
void LayoutSettingsBar::_on_section_visibility_toggled(const QString& key, bool checked)
{
    if (checked) _hidden_sections.removeAll(key);
    if (!checked && !_hidden_sections.contains(key)) _hidden_sections.append(key);
    emit option_changed(QStringLiteral("hidden_sections"), _hidden_sections);
}

void LayoutSettingsBar::_pick_border_color()
{
    const QColor picked = colour_chooser()(this, QColor(_border_color), QStringLiteral("Pick Border Color"), QString());
    // An invalid colour means none was chosen; the current colour stays and nothing is reported.
    if (!picked.isValid()) return;
    // name() gives the #rrggbb form, so any transparency in the picked colour is not kept.
    _border_color = picked.name();
    _show_border_color(QStringLiteral("4px"));
    emit option_changed(QStringLiteral("global_border_color"), _border_color);
}

// Reads _border_color, so the member has to be set before this is called.
void LayoutSettingsBar::_show_border_color(const QString& radius)
{
    _border_color_btn->setStyleSheet(LayoutBarRow::swatch_style(_border_color, radius));
}

// Signals are blocked control by control rather than on the bar, so the bar's own option_changed
// keeps working; without the blocks each stored value would be reported as a user's change.
void LayoutSettingsBar::restore(const PageLayoutOptions& layout_options)
{
    for (const SpinEntry& entry : kPageSpins + QList<SpinEntry>{kBorderWidthSpin}) {
        // The constructor made a spin box for each of these keys. An entry added to this loop but
        // not built there would give a null pointer here.
        QSpinBox* spin = _spins.value(entry.key);
        const QSignalBlocker quiet(spin);
        // setValue keeps to the spin box's range: a stored margin of 120 is shown as 100, and no
        // change is reported for it.
        spin->setValue(layout_options.*entry.field);
    }
    const int style_index = _border_style_combo->findText(layout_options.global_border_style, Qt::MatchExactly);
    if (style_index >= 0) {
        const QSignalBlocker quiet(_border_style_combo);
        _border_style_combo->setCurrentIndex(style_index);
    }
    _border_color = layout_options.global_border_color;
    _show_border_color(QStringLiteral("4px"));

    // The list is taken over whole before the ticks are set from it. A key with no menu entry
    // therefore stays in it and goes out with the next report.
    _static_sections = layout_options.static_sections;
    for (auto it = _repeat_actions.cbegin(); it != _repeat_actions.cend(); ++it) {
        // The locked header and footer entries keep their tick even when the stored list leaves
        // them out.
        if (!it.value()->isEnabled()) continue;
        const QSignalBlocker quiet(it.value());
        it.value()->setChecked(_static_sections.contains(it.key()));
    }
    _hidden_sections = layout_options.hidden_sections;
    for (auto it = _visibility_actions.cbegin(); it != _visibility_actions.cend(); ++it) {
        const QSignalBlocker quiet(it.value());
        // The reverse of the Repeat menu: a section found in the list is unticked.
        it.value()->setChecked(!_hidden_sections.contains(it.key()));
    }
}
