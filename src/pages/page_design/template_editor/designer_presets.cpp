/*
 * Turns a preset's name into a flat set of section settings, and works back from a section's
 * settings to the preset they show. The forward functions compare the entry with fixed names, so a
 * name in a list and its branch have to change together. The backward functions walk the same
 * list, build each preset through the forward function and return the first one the section holds
 * in full. Nothing here records which preset was chosen.
 */
#include "pages/page_design/template_editor/designer_presets.h"

#include "render/print_palette.h"

namespace {

// A subset test: settings that the preset does not name are ignored, while a named setting that is
// absent fails it.
bool holds(const DesignSettings& section, const DesignSettings& preset)
{
    for (auto it = preset.begin(); it != preset.end(); ++it) {
        const QVariant value = section.value(it.key());
        if (!value.isValid()) return false;
        // The type of the preset's value picks the comparison, not the type of the stored one.
        if (it.value().typeId() == QMetaType::QString) {
            if (value.toString().compare(it.value().toString(), Qt::CaseInsensitive) != 0) return false;
        } else if (it.value().typeId() == QMetaType::Bool) {
            // A flag has to be stored as a flag: a stored number 1 does not pass for true.
            if (value.typeId() != QMetaType::Bool || value.toBool() != it.value().toBool()) return false;
        } else if (!value.canConvert<double>() || value.toDouble() != it.value().toDouble()) {
            // Numbers meet as doubles, so a row height stored as 24.0 still equals the preset's
            // 24.
            return false;
        }
    }
    return true;
}

// Every listed entry needs a branch that gives settings: an empty preset leaves holds() nothing to
// check, so it would match any section and hide the entries after it.
int applied(const QStringList& entries, DesignSettings (*preset)(const QString&), const DesignSettings& section)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (holds(section, preset(entries.at(i)))) return i;
    }
    return -1;
}

}  // namespace

// The position in the list is the index that applied_patient_preset() returns, so a box filled
// from this list can use it directly.
const QStringList PATIENT_LAYOUT_PRESETS = {QStringLiteral("Default (Horizontal)"), QStringLiteral("Compact Table"),
                                            QStringLiteral("3-Column Modern"), QStringLiteral("Vertical List")};

const QStringList RESULT_TABLE_PRESETS = {QStringLiteral("Classic Table"), QStringLiteral("Modern Minimalist"),
                                          QStringLiteral("Compact Rows")};

DesignSettings patient_layout_preset(const QString& entry)
{
    if (entry == QLatin1String("Default (Horizontal)"))
        return {{"layout", "Horizontal"}, {"column_count", 2}, {"border_bottom", true}, {"bg_color", PRINT_SHADE}};
    if (entry == QLatin1String("Compact Table"))
        return {{"layout", "Table"},
                {"column_count", 2},
                {"table_cell_pad_h", 4},
                {"bg_color", PRINT_PAPER},
                {"border_bottom", false}};
    // Neither column_count nor border_bottom is named here, so merging this look keeps whatever an
    // earlier one set for them.
    if (entry == QLatin1String("3-Column Modern"))
        return {{"layout", "3-Column"}, {"divider_show", true}, {"bg_color", PRINT_ALT_ROW}};
    if (entry == QLatin1String("Vertical List")) return {{"layout", "Vertical"}, {"bg_color", PRINT_PAPER}};
    return {};
}

DesignSettings result_table_preset(const QString& entry)
{
    if (entry == QLatin1String("Classic Table"))
        return {{"table_header_color", PRINT_TEAL},
                {"table_header_text_color", PRINT_PAPER},
                {"table_row_border_width", 1},
                {"table_row_alt_color", PRINT_GREY_50},
                {"table_row_height", 24}};
    if (entry == QLatin1String("Modern Minimalist"))
        return {{"table_header_color", PRINT_PAPER},
                {"table_header_text_color", PRINT_BLACK},
                {"table_row_border_width", 0},
                {"table_row_alt_color", PRINT_PAPER},
                {"table_row_height", 26}};
    // No colours are named, so this look can sit on top of another: after Classic Table it leaves
    // the teal header but changes the row height from 24 to 18, which makes Classic Table fail and
    // index 2 the answer.
    if (entry == QLatin1String("Compact Rows"))
        return {{"table_row_height", 18}, {"table_row_pad_v", 0}, {"table_header_height", 20}};
    return {};
}

int applied_patient_preset(const DesignSettings& section)
{
    return applied(PATIENT_LAYOUT_PRESETS, patient_layout_preset, section);
}

int applied_result_table_preset(const DesignSettings& section)
{
    return applied(RESULT_TABLE_PRESETS, result_table_preset, section);
}
