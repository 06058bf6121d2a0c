/*
 * Edits a list of parameters together with the settings that shape their inputs. The ticked
 * families decide which words each row's expected-normal combo offers, and the two switches decide
 * which columns show. A change to either is pushed to the rows already in the list, while a new
 * row takes the current state as it is added. Loading a config sets the boxes first and then
 * refreshes columns and word lists once; it neither adds nor removes rows.
 */
#include "pages/diagnostic_tests/report_type_sections/pos_neg_section.h"

#include "operations/diagnostic_tests/section_settings.h"
#include "pages/diagnostic_tests/report_type_sections/pos_neg_row.h"
#include "pages/diagnostic_tests/report_type_sections/section_kit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace report_type_sections;

namespace {

struct Family {
    const char* key;
    const char* label;
    const char* negative;
    const char* positive;
};

// The order matters twice: opt_checks is filled in it and later matched to this table by index,
// and the first ticked family's negative word heads the list, which makes it the value a blank row
// starts with.
constexpr Family kFamilies[] = {
    {"positive_negative", "Positive / Negative", "Negative", "Positive"},
    {"reactive_nonreactive", "Reactive / Non-Reactive", "Non-Reactive", "Reactive"},
    {"detected_notdetected", "Detected / Not Detected", "Not Detected", "Detected"},
    {"present_absent", "Present / Absent", "Absent", "Present"},
};

const QStringList kNewSectionFamilies = {QStringLiteral("positive_negative"), QStringLiteral("reactive_nonreactive")};

}  // namespace

PosNegSection::PosNegSection(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto* switches = new QHBoxLayout;
    switches->setSpacing(16);
    chk_expected = new QCheckBox(QStringLiteral("Show 'Expected Normal' Column"));
    chk_method = new QCheckBox(QStringLiteral("Show 'Method' Column"));
    for (QCheckBox* box : {chk_expected, chk_method}) {
        // Ticked before the signal is connected, because _toggle_columns uses the column captions,
        // which are created further down.
        box->setChecked(true);
        box->setProperty("look", QStringLiteral("section_switch"));
        connect(box, &QCheckBox::toggled, this, &PosNegSection::_toggle_columns);
        switches->addWidget(box);
    }
    switches->addStretch();
    layout->addLayout(switches);
    layout->addSpacing(4);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(8);
    lbl_name = _caption(QStringLiteral("Parameter Name"));
    lbl_expected = _caption(QStringLiteral("Expected Normal"));
    lbl_method = _caption(QStringLiteral("Method"));
    // The fixed widths, the stretch of 2 and the spacing of 8 repeat those of a PosNegRow line,
    // with 28 for its delete button, so the captions stand over their inputs. Change them
    // together.
    lbl_method->setFixedWidth(140);
    auto* over_delete = new QLabel;
    over_delete->setFixedWidth(28);
    header->addWidget(lbl_name, 2);
    header->addWidget(lbl_expected, 2);
    header->addWidget(lbl_method);
    header->addWidget(over_delete);
    layout->addLayout(header);

    // Creates rows_layout, so it has to run before the first add_row.
    place_rows(
        this, layout, QStringLiteral("+ Add Parameter"), [this] { add_row(); }, 8);

    QLabel* options_caption = _caption(QStringLiteral("Result Options Available"));
    options_caption->setContentsMargins(0, 10, 0, 0);
    layout->addWidget(options_caption);
    auto* options = new QHBoxLayout;
    for (const Family& family : kFamilies) {
        auto* box = new QCheckBox(QString::fromLatin1(family.label));
        box->setProperty("look", QStringLiteral("section_option_check"));
        box->setChecked(kNewSectionFamilies.contains(QLatin1String(family.key)));
        connect(box, &QCheckBox::stateChanged, this, &PosNegSection::_on_options_changed);
        opt_checks.append({QString::fromLatin1(family.key), box});
        options->addWidget(box);
    }
    options->addStretch();
    layout->addLayout(options);
}

QStringList PosNegSection::_get_dynamic_expected_options() const
{
    QStringList words;
    for (int i = 0; i < opt_checks.size(); ++i) {
        if (!opt_checks[i].second->isChecked()) continue;
        // Index i is valid in both lists because the constructor appends one box per family. The
        // first two families give "Negative", "Positive", "Non-Reactive", "Reactive".
        words << QString::fromLatin1(kFamilies[i].negative) << QString::fromLatin1(kFamilies[i].positive);
    }
    // With no family ticked, "-" comes first and so becomes the start value of a blank row. The
    // extras below then skip their own "-", as it is already listed.
    if (words.isEmpty()) {
        words = {QStringLiteral("-"), QStringLiteral("Negative"), QStringLiteral("Non-Reactive"),
                 QStringLiteral("Not Detected"), QStringLiteral("Absent")};
    }
    for (const QString& extra : {QStringLiteral("Normal"), QStringLiteral("Abnormal"), QStringLiteral("-"),
                                 QStringLiteral("Compatible"), QStringLiteral("Incompatible")}) {
        if (!words.contains(extra)) words << extra;
    }
    return words;
}

PosNegRow* PosNegSection::add_row(const TestParameterRow& stored)
{
    auto* row = new PosNegRow(stored, nullptr, _get_dynamic_expected_options());
    // Later toggles reach the rows in the list at that time, so a new row has to be given the
    // current column state here.
    row->update_visibility(chk_expected->isChecked(), chk_method->isChecked());
    return append_row(this, row);
}

QList<TestParameterRow> PosNegSection::get_parameters() const { return _numbered_parameters(row_data()); }

Json PosNegSection::get_config() const
{
    QStringList options;
    for (const auto& [key, box] : opt_checks) {
        if (box->isChecked()) options << key;
    }
    return settings_json(PosNegSettings{options, chk_expected->isChecked(), chk_method->isChecked()});
}

void PosNegSection::_tick_families(const QStringList& keys)
{
    for (const auto& [key, box] : opt_checks) {
        // Keeps each changed box from refilling every row's list; the caller refreshes once when
        // all boxes are set.
        const QSignalBlocker blocker(box);
        box->setChecked(keys.contains(key));
    }
}

void PosNegSection::load_config(const Json& config)
{
    const PosNegSettings settings = pos_neg_settings_from(config);
    // The default applies when the setting is absent. A list that is present but empty ticks no
    // family.
    _tick_families(settings.result_options.value_or(kNewSectionFamilies));
    chk_expected->setChecked(settings.show_expected);
    chk_method->setChecked(settings.show_method);
    // Both are called directly: setChecked emits toggled on a change alone, and the family boxes
    // were set with their signals blocked.
    _toggle_columns();
    _on_options_changed();
}

void PosNegSection::_toggle_columns()
{
    const bool show_expected = chk_expected->isChecked();
    const bool show_method = chk_method->isChecked();
    lbl_expected->setVisible(show_expected);
    lbl_method->setVisible(show_method);
    for (PosNegRow* row : rows) row->update_visibility(show_expected, show_method);
}

void PosNegSection::_on_options_changed()
{
    const QStringList options = _get_dynamic_expected_options();
    for (PosNegRow* row : rows) row->update_expected_options(options);
}
