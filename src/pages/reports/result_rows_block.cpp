/*
 * Builds one block of result rows: the caption header, the rows beneath it and the bar above a
 * named sub-group. The container is made first and handed to the header, whose edit toggle
 * searches it for rows when clicked, so the header can be built before the rows exist. Switching
 * the toggle on opens the ranges for editing; switching it off checks the permission and writes
 * them back through ReportsService. Rows are owned by their container and also appended to the
 * caller's list in the context, through which they are read later.
 */
#include "pages/reports/result_rows_block.h"

#include "pages/reports/parameter_result_row.h"
#include "pages/reports/range_correction_rows.h"
#include "pages/reports/result_key.h"
#include "render/results/result_design.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/save_error_text.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/color_tint.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Pairs each caption with its layout stretch, a share and not a width: a reference-range header
// divides its room 3:3:2:2. A type not named here gets the parameter and result captions alone.
QList<std::pair<QString, int>> captions_for(const QString& report_type, const ResultDesign& design)
{
    const std::pair<QString, int> parameter{QStringLiteral("Parameter"), 3};
    const std::pair<QString, int> result{QStringLiteral("Result"), 3};
    if (report_type == QLatin1String("descriptive")) return {parameter, {QStringLiteral("Description"), 7}};
    if (report_type == QLatin1String("reference_range")) {
        return {parameter, result, {QStringLiteral("Ref. Range"), 2}, {QStringLiteral("Unit"), 2}};
    }
    if (report_type == QLatin1String("pos_neg")) {
        QList<std::pair<QString, int>> captions{parameter, result};
        if (design.show_expected) captions.append({QStringLiteral("Expected Normal"), 2});
        if (design.show_method) captions.append({QStringLiteral("Method"), 2});
        return captions;
    }
    if (report_type == QLatin1String("titration")) return {parameter, result, {QStringLiteral("Pattern"), 7}};
    return {parameter, result};
}

QPushButton* edit_toggle_button(QWidget* parent)
{
    const Theme& t = current_theme;
    auto* button = new QPushButton(QStringLiteral("✏ Edit"), parent);
    button->setFixedHeight(26);
    button->setMinimumWidth(72);
    button->setCursor(Qt::PointingHandCursor);
    button->setCheckable(true);
    // %1 is the theme's primary colour, %2 its tint for hovering while checked, and %3 the text
    // colour on a filled button; one arg call fills all the places of each marker.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: %1; border: 1.5px solid %1; border-radius: 5px; "
                       "padding: 0px 10px; font-size: 11px; font-weight: 700; }"
                       "QPushButton:hover { background: %1; color: %3; border-color: %1; }"
                       "QPushButton:checked { background: %1; color: %3; border-color: %1; }"
                       "QPushButton:checked:hover { background: %2; color: %3; }")
            .arg(t.primary, color_tint(t.primary, 0xdd), ON_ACCENT));
    return button;
}

// Sets the caption and the rows' edit mode together, so the button and the fields agree both after
// a click and when a failed save reopens editing.
void show_edit_state(QPushButton* button, const QList<ParameterResultRow*>& rows, bool editing)
{
    button->setText(editing ? QStringLiteral("✔ Done") : QStringLiteral("✏ Edit"));
    for (ParameterResultRow* row : rows) row->enable_edit_mode(editing);
}

void toggle_edit(QPushButton* button, QWidget* rows_container, ReportsService* reports, bool checked)
{
    // Looked up at each click, because the header is made before the rows and could not be given
    // them.
    const QList<ParameterResultRow*> rows = rows_container->findChildren<ParameterResultRow*>();
    show_edit_state(button, rows, checked);
    // Switching on has nothing to save. Without a service the rows still leave edit mode, but
    // nothing is written.
    if (checked || !reports) return;
    // The right is asked for again at saving time, although the button is offered only to those
    // who had it when the block was built. On refusal the rows go to restore_shown_ranges and
    // nothing is written.
    if (!enforce_permission(rows_container, QStringLiteral("diagnostic_tests"), QStringLiteral("update"))) {
        restore_shown_ranges(rows);
        return;
    }
    try {
        write_back_ranges(*reports, rows);
    } catch (const std::exception& error) {
        show_error(rows_container, QStringLiteral("Error"),
                   QStringLiteral("Could not save parameter changes: ") + error_text(error));
        // The corrections stay typed and editable, to be fixed or tried again.
        const QSignalBlocker quiet(button);
        // With signals blocked, checking the button does not run toggle_edit again, so its caption
        // and the rows' edit mode have to be set by the next call.
        button->setChecked(true);
        show_edit_state(button, rows, true);
    }
}

}  // namespace

QWidget* create_type_header_row(const QString& report_type, const ResultDesign& design, QWidget* rows_container,
                                ReportsService* reports, bool can_correct_ranges)
{
    // Made inside the rows it heads, when it has them, as they are made inside their card.
    auto* header = new QWidget(rows_container);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(6);
    for (const auto& [text, stretch] : captions_for(report_type, design)) {
        // Made for the layout to take, as a result row's fields are.
        auto* caption = new QLabel(text);
        caption->setProperty("look", QStringLiteral("result-column-caption"));
        layout->addWidget(caption, stretch);
    }
    layout->addStretch(0);
    if (report_type == QLatin1String("reference_range") && rows_container && can_correct_ranges) {
        QPushButton* edit = edit_toggle_button(header);
        // rows_container is the connection's context object, so the connection ends with it and
        // the captured pointer is not used afterwards. The captured service is not tied to it and
        // has to outlive the block.
        QObject::connect(edit, &QPushButton::toggled, rows_container, [edit, rows_container, reports](bool checked) {
            toggle_edit(edit, rows_container, reports, checked);
        });
        layout->addWidget(edit);
    } else {
        // The room of the rows' flag column, and the header's height, held by a spacing: one
        // widget less in each header.
        layout->addSpacerItem(new QSpacerItem(layout->spacing() + 30, 30, QSizePolicy::Fixed, QSizePolicy::Fixed));
    }
    return header;
}

QWidget* build_result_rows_widget(const QList<ResultRow>& params, const QVariant& test_id, const QString& test_name,
                                  const QString& grp_name, const QString& report_type, const ResultDesign& design,
                                  const QHash<QString, QString>& existing_results, const QSet<QString>& flagged_results,
                                  const RowsBlockContext& context, QWidget* parent)
{
    auto* container = new QWidget(parent);
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // Other types get their rows without captions, and an empty parameter list leaves an empty
    // container.
    if ((report_type == QLatin1String("reference_range") || report_type == QLatin1String("pos_neg"))
        && !params.isEmpty()) {
        layout->addWidget(
            create_type_header_row(report_type, design, container, context.reports, context.can_correct_ranges));
    }
    for (const ResultRow& param : params) {
        // Uses the block's group name, which has to agree with the group a row reports when the
        // section reads it back; otherwise the carried result is not found.
        const QString key = result_key(test_id, param.parameter_name, grp_name);
        const QString earlier = existing_results.value(key);
        ResultRow data = param;
        // An empty carried text leaves the parameter's own value in place, and the flag below can
        // only be set here, not cleared.
        if (!earlier.isEmpty()) data.result_value = earlier;
        if (flagged_results.contains(key)) data.is_abnormal = true;
        auto* row = new ParameterResultRow(data, false, test_id, test_name, grp_name, report_type, design, container);
        // The list only borrows the row: the container, its parent, deletes it.
        context.parameter_rows->append(row);
        layout->addWidget(row);
    }
    return container;
}

// Only builds the bar; the returned button does nothing until the caller connects it to the block
// it folds.
std::pair<QFrame*, QPushButton*> create_subgroup_header(const QString& grp_name, QWidget* parent)
{
    const Theme& t = current_theme;
    auto* header = new QFrame(parent);
    // The style rule is bound to this name because QLabel is itself a QFrame: a plain QFrame rule
    // would draw the border and background around the label too.
    header->setObjectName(QStringLiteral("subGroupHeader"));
    header->setFixedHeight(34);
    header->setStyleSheet(
        QStringLiteral("QFrame#subGroupHeader { background: %1; border: 1px solid %2; border-radius: 6px; }")
            .arg(color_tint(t.primary, 0x15), color_tint(t.primary, 0x40)));
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(12, 4, 10, 4);
    layout->setSpacing(6);
    // The header's parts are made for its layout to take, as a result row's fields are.
    auto* toggle = new QPushButton(QStringLiteral("▼"));
    toggle->setFixedSize(20, 20);
    toggle->setCursor(Qt::PointingHandCursor);
    toggle->setProperty("look", QStringLiteral("result-group-arrow"));
    auto* label = new QLabel(grp_name.toUpper());
    // Shows a group name with markup characters as typed instead of letting the label interpret it
    // as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setProperty("look", QStringLiteral("result-group-name"));
    layout->addWidget(toggle);
    layout->addWidget(label, 1);
    return {header, toggle};
}
