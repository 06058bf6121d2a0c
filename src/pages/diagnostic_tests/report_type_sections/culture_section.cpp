/*
 * Builds the culture editor and converts between its widgets, its settings document and the test's
 * parameter list. Base parameters live in the rows of ParameterRows, antibiotics in
 * antibiotic_rows; get_parameters joins both, while get_config writes the antibiotic names and the
 * settings but no base rows. The preview is rebuilt from the same widgets by _update_preview,
 * which the add, remove and load paths call once their lists are up to date. load_config empties
 * both lists first, so base rows have to be added after it.
 */
#include "pages/diagnostic_tests/report_type_sections/culture_section.h"

#include "operations/diagnostic_tests/diagnostic_test.h"
#include "operations/diagnostic_tests/section_settings.h"
#include "pages/diagnostic_tests/report_type_sections/descriptive_row.h"
#include "pages/diagnostic_tests/report_type_sections/section_kit.h"
#include "ui/icon_combo_box.h"
#include "ui/theme.h"
#include "ui/widgets/color_tint.h"
#include "ui/widgets/inputs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace report_type_sections;

namespace {

// The first entry is the fallback for a document without a sample type. The length also matters:
// _select_sample_type treats each combo item beyond it as a leftover from an earlier document.
const QStringList kSampleTypes = {QStringLiteral("Urine"),      QStringLiteral("Blood"),       QStringLiteral("Sputum"),
                                  QStringLiteral("Wound Swab"), QStringLiteral("Throat Swab"), QStringLiteral("CSF"),
                                  QStringLiteral("Stool"),      QStringLiteral("Other")};
// These keys are what the document stores. Their order has to match the labels in the constructor,
// which are picked by the same index, and it sets the order in which ticked options are saved and
// previewed.
const QStringList kSensitivityKeys = {QStringLiteral("S"), QStringLiteral("R"), QStringLiteral("I")};

QLabel* _styled(const QString& text, const char* look)
{
    auto* label = new QLabel(text);
    label->setProperty("look", QLatin1String(look));
    return label;
}

// One preview line of fixed height: a name label (stretch 3) and a detail label (stretch 1).
QWidget* _preview_line(QLabel* name, QLabel* detail)
{
    auto* line = new QWidget;
    line->setFixedHeight(24);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(name, 3);
    layout->addWidget(detail, 1);
    return line;
}

}  // namespace

CultureSection::CultureSection(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* settings = new QGridLayout;
    settings->setHorizontalSpacing(20);
    settings->setVerticalSpacing(10);
    settings->addWidget(_caption(QStringLiteral("Sample Type")), 0, 0);
    settings->addWidget(_caption(QStringLiteral("Show Colony Count?")), 0, 1);
    settings->addWidget(_caption(QStringLiteral("Sensitivity Options")), 0, 2);

    sample_combo = new IconComboBox;
    sample_combo->setStyleSheet(_combo_style());
    sample_combo->setFixedHeight(36);
    sample_combo->addItems(kSampleTypes);
    settings->addWidget(sample_combo, 1, 0);

    auto* colony = new QWidget;
    auto* colony_layout = new QHBoxLayout(colony);
    colony_yes = new QRadioButton(QStringLiteral("Yes"));
    colony_no = new QRadioButton(QStringLiteral("No"));
    // Checking one button clears the other, so load_config checks just the one it wants and
    // get_config needs to read only colony_yes.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* button : {colony_yes, colony_no}) {
        button->setProperty("look", QStringLiteral("section_option"));
        group->addButton(button);
        colony_layout->addWidget(button);
    }
    colony_layout->addStretch();
    colony_yes->setChecked(true);
    settings->addWidget(colony, 1, 1);

    auto* sensitivity = new QWidget;
    auto* sensitivity_layout = new QVBoxLayout(sensitivity);
    const QStringList labels = {QStringLiteral("Sensitive (S)"), QStringLiteral("Resistant (R)"),
                                QStringLiteral("Intermediate (I)")};
    for (int i = 0; i < kSensitivityKeys.size(); ++i) {
        auto* box = new QCheckBox(labels[i]);
        box->setProperty("look", QStringLiteral("section_option"));
        box->setChecked(true);
        // The key travels with its box, so saving, loading and the preview work from the pair and
        // not from the label text.
        sens_checks.append({kSensitivityKeys[i], box});
        sensitivity_layout->addWidget(box);
    }
    settings->addWidget(sensitivity, 1, 2);
    layout->addLayout(settings);

    QLabel* base_caption = _caption(QStringLiteral("Culture Base Parameters"));
    base_caption->setContentsMargins(0, 10, 0, 0);
    layout->addWidget(base_caption);
    auto* header = new QHBoxLayout;
    header->addWidget(_caption(QStringLiteral("Parameter Name")), 2);
    header->addWidget(_caption(QStringLiteral("Default Text / Result")), 2);
    header->addSpacing(28);
    layout->addLayout(header);

    place_rows(this, layout, QStringLiteral("+ Add Base Parameter"), [this] { add_row(); });

    QLabel* ab_caption = _caption(QStringLiteral("Antibiotic List"));
    ab_caption->setContentsMargins(0, 6, 0, 0);
    layout->addWidget(ab_caption);
    // Holds only the antibiotic lines, so a new one added at its end still lands above the add
    // button.
    ab_layout = new QVBoxLayout;
    ab_layout->setContentsMargins(0, 0, 0, 0);
    ab_layout->setSpacing(4);
    layout->addLayout(ab_layout);
    QPushButton* add_ab = _add_btn(QStringLiteral("+ Add Antibiotic"));
    connect(add_ab, &QPushButton::clicked, this, [this] { add_antibiotic(); });
    layout->addWidget(add_ab, 0, Qt::AlignLeft);

    layout->addWidget(_styled(QStringLiteral("\U0001F4CB Generated Parameters Preview"), "culture_preview_title"));
    preview_frame = new QFrame;
    // Named, so the frame rule does not reach the preview's labels (a QLabel is a QFrame too).
    preview_frame->setObjectName(QStringLiteral("CulturePreview"));
    preview_layout = new QVBoxLayout(preview_frame);
    preview_layout->setContentsMargins(8, 4, 8, 4);
    preview_layout->setSpacing(2);
    // Stands here until the first _update_preview, which takes out everything in this layout, this
    // label included.
    preview_layout->addWidget(
        _styled(QStringLiteral("Add antibiotics to see generated parameters"), "culture_preview_empty"));
    layout->addWidget(preview_frame);

    auto* note =
        new QLabel(QStringLiteral("\U0001F9EB Report will show: Organism name + Colony count + Antibiotic grid "
                                  "(S=green / R=red / I=amber)"));
    note->setStyleSheet(_note_style());
    note->setWordWrap(true);
    layout->addWidget(note);
}

DescriptiveRow* CultureSection::add_row(const TestParameterRow& stored)
{
    // Passes the preview refresh along, since base rows appear in the preview just as antibiotics
    // do.
    return append_row(this, new DescriptiveRow(stored), [this] { _update_preview(); });
}

void CultureSection::add_antibiotic(const QString& name)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* input = new ModernInput;
    input->setPlaceholderText(QStringLiteral("Antibiotic name"));
    input->setText(name);
    input->setFixedHeight(32);
    layout->addWidget(input, 1);
    QPushButton* remove = _del_btn();
    remove->setFixedSize(26, 26);
    layout->addWidget(remove);
    // Connected after setText, so filling in the name does not refresh the preview while the row
    // is still missing from antibiotic_rows. The call at the end does it once, with the row in
    // place.
    connect(input, &QLineEdit::textChanged, this, &CultureSection::_update_preview);
    connect(remove, &QPushButton::clicked, this, [this, row] { _remove_ab(row); });
    antibiotic_rows.append({row, input});
    ab_layout->addWidget(row);
    _update_preview();
}

void CultureSection::_remove_ab(QWidget* row)
{
    // The pair goes before the refresh below; otherwise the preview would still read the name of
    // the removed row.
    antibiotic_rows.removeIf([row](const std::pair<QWidget*, ModernInput*>& pair) { return pair.first == row; });
    ab_layout->removeWidget(row);
    // Deletion is deferred because this runs inside the clicked signal of a button that is a child
    // of the row; deleting at once would destroy the sender while it is still emitting.
    row->deleteLater();
    _update_preview();
}

void CultureSection::clear_all()
{
    for (const auto& [row, input] : QList(antibiotic_rows)) {
        ab_layout->removeWidget(row);
        row->deleteLater();
    }
    // Emptied before clear_rows, so whatever reads the antibiotic list from here on finds no row
    // that is waiting for deletion.
    antibiotic_rows.clear();
    clear_rows();
}

// The one reading of the antibiotic inputs, shared by the document, the parameters and the preview
// so that they agree. Blank names are skipped and repeated names are kept, in row order.
QStringList CultureSection::_antibiotic_names() const
{
    QStringList names;
    for (const auto& [row, input] : antibiotic_rows) {
        const QString name = input->text().trimmed();
        if (!name.isEmpty()) names << name;
    }
    return names;
}

Json CultureSection::get_config() const
{
    QStringList options;
    for (const auto& [key, box] : sens_checks) {
        if (box->isChecked()) options << key;
    }
    return settings_json(
        CultureSettings{sample_combo->currentText(), colony_yes->isChecked(), _antibiotic_names(), options});
}

void CultureSection::_select_sample_type(const QString& sample_type)
{
    // A type kept from an earlier document is not one of the list's own.
    while (sample_combo->count() > kSampleTypes.size()) sample_combo->removeItem(sample_combo->count() - 1);
    // Case counts in the match, so a stored "urine" is not taken for "Urine" but gets an item of
    // its own and is saved back in its own spelling. An empty type matches nothing, adds nothing
    // and leaves the selection as it is.
    int index = sample_combo->findText(sample_type, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 && !sample_type.isEmpty()) {
        sample_combo->addItem(sample_type);
        index = sample_combo->count() - 1;
    }
    if (index >= 0) sample_combo->setCurrentIndex(index);
}

// Replaces the whole content, base rows included, although the document holds none of them.
void CultureSection::load_config(const Json& config)
{
    clear_all();
    const CultureSettings settings = culture_settings_from(config);
    _select_sample_type(settings.sample_type.value_or(kSampleTypes[0]));
    (settings.show_colony_count ? colony_yes : colony_no)->setChecked(true);
    for (const QString& name : settings.antibiotics) add_antibiotic(name);
    // A missing list ticks all three boxes, while a list that is present but empty unticks them
    // all.
    const QStringList options = settings.sensitivity_options.value_or(kSensitivityKeys);
    for (const auto& [key, box] : sens_checks) box->setChecked(options.contains(key));
    // Needed although each add_antibiotic has refreshed the preview already: the boxes are set
    // after those calls, and a document without antibiotics makes none of them.
    _update_preview();
}

QList<TestParameterRow> CultureSection::get_parameters() const
{
    QList<TestParameterRow> parameters = _numbered_parameters(row_data(QStringLiteral("CULTURE")));
    const QStringList names = _antibiotic_names();
    for (int i = 0; i < names.size(); ++i) {
        // Numbering starts at the count of all base rows, blank ones included, so it does not
        // depend on how many of them are named. With three base rows, one of them blank, two
        // antibiotics get 3 and 4. Blank antibiotics leave no gap, as they are already gone from
        // names.
        parameters.append({.parameter_name = names[i],
                           .parameter_group = QStringLiteral("ANTIBIOTIC SENSITIVITY"),
                           .display_order = rows.size() + i});
    }
    return parameters;
}

void CultureSection::_update_preview()
{
    const Theme& t = current_theme;
    // takeAt hands over only the layout item, which has to be deleted here. The widget still
    // belongs to the frame and would stay visible in it, so it is removed separately.
    while (preview_layout->count() > 0) {
        QLayoutItem* item = preview_layout->takeAt(0);
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    const QStringList antibiotics = _antibiotic_names();
    QStringList options;
    for (const auto& [key, box] : sens_checks) {
        if (box->isChecked()) options << key;
    }
    QList<std::pair<QString, QString>> base;
    for (const DescriptiveRow* row : rows) {
        const TestParameterRow parameter = row->get_data();
        // Unnamed rows are left out, as get_parameters does, so the preview's count matches what
        // is saved.
        if (!parameter.parameter_name.isEmpty())
            base.append({parameter.parameter_name, _text_of(parameter.reference_low)});
    }

    preview_layout->addWidget(_styled(QStringLiteral("PARAMETER NAME") + QString(32, u' ') + QStringLiteral("DEFAULT"),
                                      "culture_preview_head"));
    // Counts parameter lines only, not the heading or the group title: two named base rows and
    // three antibiotics give 5.
    int total = 0;
    for (const auto& [name, default_text] : base) {
        preview_layout->addWidget(_preview_line(
            _styled(QStringLiteral("  \U0001F3E5 ") + name, "culture_preview_name"),
            _styled(default_text.isEmpty() ? QStringLiteral("\u2014") : default_text, "culture_preview_default")));
        ++total;
    }
    if (!antibiotics.isEmpty()) {
        preview_layout->addWidget(
            _styled(QStringLiteral("  \u2500\u2500 Antibiotic Sensitivity \u2500\u2500"), "culture_preview_group"));
        for (int i = 0; i < antibiotics.size(); ++i) {
            QWidget* line = _preview_line(
                _styled(QStringLiteral("  \U0001F48A ") + antibiotics[i], "culture_preview_antibiotic"),
                _styled(QStringLiteral("Options: ") + options.join(QStringLiteral(", ")), "culture_preview_options"));
            // Tints the second, fourth and further even lines, as i starts at 0.
            if (i % 2 == 1) {
                line->setStyleSheet(
                    QStringLiteral("background: %1; border-radius: 3px;").arg(color_tint(t.primary, 0x08)));
            }
            preview_layout->addWidget(line);
            ++total;
        }
    }
    preview_layout->addWidget(_styled(QStringLiteral("\u2713 Total: %1 parameters (%2 base + %3 antibiotics)")
                                          .arg(total)
                                          .arg(base.size())
                                          .arg(antibiotics.size()),
                                      "culture_preview_total"));
}
