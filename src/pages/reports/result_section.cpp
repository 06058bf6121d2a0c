/*
 * Turns the selected tests into result cards and carries typed results across a rebuild. A load
 * collects what is typed, clears the section, fills a Build and makes the first card at once; a
 * zero-interval timer makes one more per turn of the event loop, and _end_build adds the stored
 * results left without a row. While build_ is set, cards are still to come, so code that needs the
 * whole section finishes the build first. The rest snapshot grows with the cards, which lets
 * changes be detected without building everything.
 */
#include "pages/reports/result_section.h"

#include "data/connection.h"
#include "operations/reports/stored_result_design.h"
#include "pages/reports/collapse_toggle.h"
#include "pages/reports/parameter_result_row.h"
#include "pages/reports/result_choices.h"
#include "pages/reports/result_key.h"
#include "pages/reports/result_rows_block.h"
#include "pages/reports/select_test_dialog.h"
#include "pages/reports/test_result_card.h"
#include "pages/reports/titration_result_table.h"
#include "permissions/guards.h"
#include "render/results/result_design.h"
#include "render/results/result_row.h"
#include "ui/widgets/inputs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// A hand-added row's content, taken out of its widget before _clear_parameters deletes that. It
// comes back when a card with the same test id is built.
struct CustomRow {
    ResultRow data;
    QVariant test_id;
    QString parameter_group;
};

// Holds the window's painting while the old rows go and the first card comes, however that ends.
class PaintingPaused {
public:
    explicit PaintingPaused(QWidget* window) : window_(window) { window_->setUpdatesEnabled(false); }
    ~PaintingPaused() { window_->setUpdatesEnabled(true); }

private:
    QWidget* window_;
};

// The busy cursor, while cards are still to come.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Override cursors form a stack, so each one set needs exactly one restore; a copied object
    // would restore twice.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

QString report_type_of(const DiagnosticTest& test)
{
    return test.report_type.isEmpty() ? QStringLiteral("reference_range") : test.report_type;
}

// What a test without catalogue parameters is entered with.
QList<ResultRow> fallback_parameters(const QString& report_type, const ResultDesign& design)
{
    auto parameter = [](const QString& name, const QString& value, const QString& group) {
        ResultRow row;
        row.parameter_name = name;
        row.result_value = value.isNull() ? QLatin1String("") : value;
        row.parameter_group = group;
        return row;
    };
    if (report_type == QLatin1String("titration")) {
        // The defaults stand in only for a list the design does not have; a list that is there but
        // empty yields no rows here and ends in the single "Test (1/80)" row. Antigens O and H
        // with the default dilutions give six rows, from "O (1/20)" to "H (1/80)".
        const QStringList antigens = design.antigens.value_or(QStringList{QStringLiteral("Antigen")});
        const QStringList dilutions = design.dilutions.value_or(
            QStringList{QStringLiteral("1/20"), QStringLiteral("1/40"), QStringLiteral("1/80")});
        QList<ResultRow> made;
        for (const QString& antigen : antigens) {
            if (antigen.isEmpty()) continue;
            for (const QString& dilution : dilutions) {
                if (!dilution.isEmpty())
                    made.append(parameter(antigen + QStringLiteral(" (") + dilution + QLatin1Char(')'),
                                          QStringLiteral("-"), antigen));
            }
        }
        if (made.isEmpty())
            made.append(parameter(QStringLiteral("Test (1/80)"), QStringLiteral("-"), QStringLiteral("Test")));
        return made;
    }
    return {parameter(
        report_type == QLatin1String("descriptive") ? QStringLiteral("Description") : QStringLiteral("Result"),
        QString(), QString())};
}

// Titration parameters make a grid only when they name their antigen in the group; the rows of
// an older catalogue, one per antigen without dilutions, leave the grid to the configuration.
bool names_antigens(const QList<ResultRow>& params)
{
    return std::any_of(params.begin(), params.end(),
                       [](const ResultRow& param) { return !param.parameter_group.trimmed().isEmpty(); });
}

// Groups keep the order of their first appearance, even when their parameters are scattered: A, B,
// A gives A with two rows, then B with one. Blank group names fall together under the empty name.
SubGroups group_parameters(const QList<ResultRow>& params)
{
    SubGroups groups;
    for (const ResultRow& param : params) {
        const QString name = param.parameter_group.trimmed();
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& group) { return group.first == name; });
        if (it == groups.end()) {
            groups.append({name, {}});
            // Appending may move the list's storage, so the iterator is taken afresh before it is
            // used below.
            it = groups.end() - 1;
        }
        it->second.append(param);
    }
    return groups;
}

// Returns a pointer into the caller's list, valid only while that list lives unchanged; null for a
// null id or one that is not in the list.
const DiagnosticTest* test_with_id(const QList<DiagnosticTest>& tests, const QVariant& test_id)
{
    for (const DiagnosticTest& test : tests) {
        if (!test_id.isNull() && test.id == test_id.toLongLong()) return &test;
    }
    return nullptr;
}

}  // namespace

// The cards still to come, and what their rows are seeded with.
struct ResultSection::Build {
    // Used up from the front by _build_next_card; taking the last one ends the build.
    QList<DiagnosticTest> tests;
    QHash<qint64, QList<ResultRow>> catalogue;
    QHash<QString, QString> existing_results;
    QSet<QString> flagged_results;
    QList<CustomRow> custom_params;
    bool can_correct = false;
    // Decides in _end_build whether the hint about missing parameters is shown.
    bool built_any = false;
    // Tied to the Build's life, so resetting build_ gives the cursor back whether the build was
    // finished or thrown away.
    WaitCursor busy;
};

ResultSection::ResultSection(ReportsService& reports_service, std::function<QList<qint64>()> selected_test_ids,
                             QWidget* parent)
    : QWidget(parent), reports(reports_service), selected_test_ids_(std::move(selected_test_ids)),
      build_timer_(new QTimer(this))
{
    params_layout = new QVBoxLayout(this);
    params_layout->setContentsMargins(0, 8, 0, 0);
    params_layout->setSpacing(12);
    build_timer_->setSingleShot(true);
    // A zero interval fires once the waiting events are handled, so painting and typing get their
    // turn between two cards.
    build_timer_->setInterval(0);
    connect(build_timer_, &QTimer::timeout, this, [this] {
        if (build_) _build_next_card(true);
    });
}

// Defined here because the unique_ptr to Build can only be destroyed where Build is a complete
// type.
ResultSection::~ResultSection() = default;

QList<DiagnosticTest> ResultSection::_get_checked_tests() const { return reports.tests_of(selected_test_ids_()); }

QHash<qint64, QString> ResultSection::_report_types() const
{
    QHash<qint64, QString> types;
    for (const DiagnosticTest& test : _get_checked_tests()) types.insert(test.id, report_type_of(test));
    return types;
}

// Empties the section and abandons a running build. Stored results not yet placed are dropped as
// well, so load_results has to come after the load it belongs to.
void ResultSection::_clear_parameters()
{
    build_.reset();
    build_timer_->stop();
    stored_.clear();
    // Only stops the snapshot from growing: rest_ itself stays, and is_at_rest compares the
    // rebuilt section with it until mark_at_rest is called again.
    rest_open_ = false;
    while (QLayoutItem* item = params_layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            // Deletion waits for the event loop, as the call may come from a signal of one of
            // these widgets; hiding takes the widget off the screen until then. The layout item
            // has no such owner after takeAt and is deleted directly.
            widget->deleteLater();
        }
        delete item;
    }
    parameter_rows_.clear();
    test_cards_.clear();
}

// Rebuilds all cards for the current selection. What is typed has to be copied out before
// _clear_parameters, which discards the widgets holding it; with any carry other than Typed it is
// simply dropped.
void ResultSection::_load_all_checked_test_parameters(CarryOver carry)
{
    // What is typed in the cards still to come is their seed: they are built to be read.
    if (carry == CarryOver::Typed) finish_building();
    const PaintingPaused paused(window());
    QHash<QString, QString> existing_results;
    QSet<QString> flagged_results;
    QList<CustomRow> custom_params;
    if (carry == CarryOver::Typed) {
        for (QWidget* entry : std::as_const(parameter_rows_)) {
            // A titration table is one entry with many results, so each cell is carried under its
            // own key.
            if (const auto* table = qobject_cast<TitrationResultTable*>(entry)) {
                for (const ResultRow& cell : table->get_data()) {
                    existing_results.insert(
                        result_key(table->test_id, cell.parameter_name, cell.parameter_group.trimmed()),
                        cell.result_value);
                }
                continue;
            }
            auto* row = qobject_cast<ParameterResultRow*>(entry);
            // The list also holds cards and the hint label, which carry no result of their own.
            if (!row) continue;
            const ResultRow result = row->get_data();
            if (row->is_custom) {
                custom_params.append({result, row->test_id, row->parameter_group});
            } else {
                const QString key = result_key(row->test_id, result.parameter_name, result.parameter_group);
                // Two rows of one test whose name and group differ only in case or outer blanks
                // share a key, and the later one wins.
                existing_results.insert(key, result.result_value);
                if (row->is_flagged()) flagged_results.insert(key);
            }
        }
    }
    _clear_parameters();
    const QList<DiagnosticTest> tests = _get_checked_tests();
    if (tests.isEmpty()) {
        emit rows_changed();
        return;
    }

    build_ = std::make_unique<Build>();
    QList<qint64> ids;
    for (const DiagnosticTest& test : tests) {
        // A test without an id gets no card. If that leaves none, the build ends at once and shows
        // the hint.
        if (test.id == 0) continue;
        ids.append(test.id);
        build_->tests.append(test);
    }
    if (!ids.isEmpty()) {
        // A failed read is logged and not passed on: the catalogue stays empty, and
        // _build_next_card gives each test its fallback parameters.
        try {
            for (const ResultRow& row : reports.catalogue_parameters_of(ids))
                build_->catalogue[row.test_id.toLongLong()].append(row);
        } catch (const std::exception& error) {
            std::printf("[ERROR] Batch fetch parameters failed: %s\n", error.what());
            std::fflush(stdout);
        }
    }
    build_->existing_results = std::move(existing_results);
    build_->flagged_results = std::move(flagged_results);
    build_->custom_params = std::move(custom_params);
    build_->can_correct = can_update(this, QStringLiteral("diagnostic_tests"));
    if (build_->tests.isEmpty()) {
        _end_build(false);
    } else {
        // The first card is made within this call, while painting is held, so the window goes from
        // the old rows straight to the new card.
        _build_next_card(false);
    }
}

// Makes one card with its rows. Needs a running build with at least one test left; came_later is
// only passed on to rows_changed and tells a card made after the load from the first one.
void ResultSection::_build_next_card(bool came_later)
{
    Build& build = *build_;
    // Taken out by value, since the list entry is gone afterwards; test_name below refers to this
    // copy.
    const DiagnosticTest test = build.tests.takeFirst();
    build.built_any = true;
    const qint64 test_id = test.id;
    const QString& test_name = test.name;
    const QString report_type = report_type_of(test);
    const ResultDesign design = stored_result_design(test.report_config);
    QList<ResultRow> params = build.catalogue.value(test_id);
    if (params.isEmpty() || (report_type == QLatin1String("titration") && !names_antigens(params))) {
        params = fallback_parameters(report_type, design);
    }
    // Marks where this test's entries begin, so that only they are added to the rest snapshot
    // below.
    const int first_entry = static_cast<int>(parameter_rows_.size());
    const RowsBlockContext context{&parameter_rows_, &reports, build.can_correct};

    // Everything is made in place: a finished card moved into the section would have its
    // looks worked out again for all it holds.
    auto* card = new TestResultCard(test_name, test_id, this);
    QWidget* body = card->body_layout->parentWidget();
    const SubGroups sub_groups = group_parameters(params);
    if (report_type == QLatin1String("titration")) {
        auto* table = new TitrationResultTable(sub_groups, test_id, test_name, build.existing_results, body);
        card->body_layout->addWidget(table);
        parameter_rows_.append(table);
    } else {
        for (const auto& [grp_name, grp_params] : sub_groups) {
            QWidget* block = build_result_rows_widget(grp_params, test_id, test_name, grp_name, report_type, design,
                                                      build.existing_results, build.flagged_results, context, body);
            // Parameters without a group go straight into the card, with no bar and nothing to
            // fold.
            if (grp_name.isEmpty()) {
                card->body_layout->addWidget(block);
                continue;
            }
            const auto [header, toggle] = create_subgroup_header(grp_name, body);
            card->body_layout->addWidget(header);
            block->setContentsMargins(8, 4, 0, 6);
            card->body_layout->addWidget(block);
            install_collapse_toggle(toggle, block);
        }
    }
    params_layout->addWidget(card);
    test_cards_.append(card);
    // Joins the list after the rows inside it and before the custom rows, which sit below the card
    // in the section's own layout.
    parameter_rows_.append(card);

    for (const CustomRow& custom : std::as_const(build.custom_params)) {
        if (custom.test_id.toLongLong() != test_id) continue;
        auto* row = new ParameterResultRow(custom.data, true, test_id, test_name, custom.parameter_group, report_type,
                                           {}, this);
        _connect_remove(row);
        parameter_rows_.append(row);
        params_layout->addWidget(row);
    }
    // Runs when all rows of the test exist, the custom ones included, so a stored result can be
    // matched against each of them.
    stored_.write_into(test_id, parameter_rows_, card);
    // Taken after the stored results are written in, so that filling them in does not count as a
    // change by the user.
    if (rest_open_) rest_.append(held_results_of(parameter_rows_.mid(first_entry), {card}));

    if (build.tests.isEmpty()) {
        // This destroys the Build that `build` refers to, so nothing may use it after the call.
        _end_build(came_later);
        return;
    }
    // Started before the signal, so that a slot which finishes the build also stops the timer
    // through _end_build.
    build_timer_->start();
    // Last: a slot that reads the section finishes the build here.
    emit rows_changed(came_later);
}

// Closes the build: shows the hint if no card was made, places the leftover stored results and
// announces the end.
void ResultSection::_end_build(bool came_later)
{
    const bool built_any = build_->built_any;
    // Has to be null before rows_changed goes out: a slot reading the section would otherwise call
    // _build_next_card with no test left to take.
    build_.reset();
    build_timer_->stop();
    const int first_entry = static_cast<int>(parameter_rows_.size());
    if (!built_any) {
        auto* hint = new QLabel(
            QStringLiteral("No parameters defined for selected tests. Use '+ Add Custom Parameter' to add results."),
            this);
        hint->setWordWrap(true);
        hint->setProperty("look", QStringLiteral("result-no-parameters"));
        params_layout->addWidget(hint);
        parameter_rows_.append(hint);
    }
    _add_left_results();
    // Covers the hint and the leftover rows added above, which belong to no card.
    if (rest_open_) rest_.append(held_results_of(parameter_rows_.mid(first_entry), {}));
    emit rows_changed(came_later);
}

// Gives each stored result that found no place a row of its own, and tells the caller whether any
// were added; emitting rows_changed is left to the caller.
bool ResultSection::_add_left_results()
{
    const QList<std::pair<qint64, ResultRow>> left = stored_.take_left(parameter_rows_);
    if (left.isEmpty()) return false;
    // Run on a later turn too, with nothing above to catch: a failed read of the tests still
    // shows every stored result, as a plain row.
    QList<DiagnosticTest> tests;
    try {
        tests = _get_checked_tests();
    } catch (const std::exception& error) {
        std::printf("[ERROR] Reading the tests of stored results failed: %s\n", error.what());
        std::fflush(stdout);
    }
    for (const auto& [test_id, stored] : left) {
        const DiagnosticTest* test = test_with_id(tests, test_id);
        // Added as a custom row, so it is wired for removal. A test that is no longer selected, or
        // could not be read, leaves the name kept with the result.
        _append_row(tests, stored, true, test_id, test ? test->name : stored.test_name, stored.parameter_group)
            ->show_stored(stored);
    }
    return true;
}

bool ResultSection::is_building() const { return build_ != nullptr; }

// Each pass takes one test and the last one resets build_, so the loop ends. A slot of
// rows_changed may call this again from within; the outer loop then finds build_ already null.
void ResultSection::finish_building()
{
    while (build_) _build_next_card(true);
}

// Lets const readers see the whole section. The price is that such a call may create widgets and
// emit rows_changed.
ResultSection* ResultSection::_built() const
{
    auto* self = const_cast<ResultSection*>(this);
    self->finish_building();
    return self;
}

const QList<QWidget*>& ResultSection::parameter_rows() const { return _built()->parameter_rows_; }

const QList<TestResultCard*>& ResultSection::test_cards() const { return _built()->test_cards_; }

void ResultSection::_connect_remove(QWidget* row)
{
    // The cast is unchecked: callers may pass nothing but a ParameterResultRow.
    auto* result_row = static_cast<ParameterResultRow*>(row);
    if (!result_row->remove_btn) return;
    connect(result_row->remove_btn, &QPushButton::clicked, this, [this, row] { remove_parameter_row(row); });
}

void ResultSection::add_parameter_row(const ResultRow& param_data, bool is_custom, const QVariant& test_id,
                                      const QString& test_name, const QString& parameter_group)
{
    // The remaining cards come first, so that the new row lands below them and not between two.
    finish_building();
    _append_row(_get_checked_tests(), param_data, is_custom, test_id, test_name, parameter_group);
    emit rows_changed();
}

// Adds one row at the end, without a signal, so that several can be added under one. A test not
// found in `tests` gives a reference-range row with the default design.
ParameterResultRow* ResultSection::_append_row(const QList<DiagnosticTest>& tests, const ResultRow& param_data,
                                               bool is_custom, const QVariant& test_id, const QString& test_name,
                                               const QString& parameter_group)
{
    const DiagnosticTest* test = test_with_id(tests, test_id);
    const QString report_type = test ? report_type_of(*test) : QStringLiteral("reference_range");
    const ResultDesign design = test ? stored_result_design(test->report_config) : ResultDesign();
    auto* row =
        new ParameterResultRow(param_data, is_custom, test_id, test_name, parameter_group, report_type, design, this);
    if (is_custom) _connect_remove(row);
    parameter_rows_.append(row);
    params_layout->addWidget(row);
    return row;
}

void ResultSection::add_custom_parameter()
{
    finish_building();
    const QList<DiagnosticTest> tests = _get_checked_tests();
    if (tests.size() > 1) {
        SelectTestDialog dialog(tests, this);
        // Cancelling leaves the section as it was and emits no signal for a new row.
        if (dialog.exec() != QDialog::Accepted) return;
        const QVariant chosen_id = dialog.chosen_test_id();
        const DiagnosticTest* test = test_with_id(tests, chosen_id);
        const DiagnosticTest chosen = test ? *test : DiagnosticTest();
        // A layout position, found before the row is inserted. The row goes directly under its
        // test's card, while in parameter_rows_ it stands last.
        const int position = _find_test_section_end(dialog.chosen_test_name());
        auto* row = new ParameterResultRow({}, true, chosen_id, dialog.chosen_test_name(), QString(),
                                           report_type_of(chosen), stored_result_design(chosen.report_config), this);
        _connect_remove(row);
        parameter_rows_.append(row);
        if (position >= 0) {
            params_layout->insertWidget(position, row);
        } else {
            params_layout->addWidget(row);
        }
    } else {
        if (tests.isEmpty()) {
            add_parameter_row({}, true);
        } else {
            add_parameter_row({}, true, tests.first().id, tests.first().name);
        }
    }
    // Both ways of adding append to parameter_rows_, so the new row is the last entry wherever the
    // layout shows it. Selecting the line's text lets typing replace it.
    if (auto* row = parameter_rows_.isEmpty() ? nullptr : qobject_cast<ParameterResultRow*>(parameter_rows_.last())) {
        const QList<QWidget*> inputs = row->get_editable_inputs();
        if (!inputs.isEmpty()) {
            inputs.first()->setFocus();
            if (auto* line = qobject_cast<QLineEdit*>(inputs.first())) line->selectAll();
        }
    }
    emit rows_changed();
}

// Returns the layout position just after the card that has a label with this text, ignoring case:
// a card at position 1 gives 2. Without a match it returns -1, and the caller appends at the end.
int ResultSection::_find_test_section_end(const QString& test_name) const
{
    _built();
    const QString wanted = test_name.toUpper();
    for (int i = 0; i < params_layout->count(); ++i) {
        QWidget* widget = params_layout->itemAt(i)->widget();
        if (!widget || !widget->objectName().startsWith(QLatin1String("testContainer_"))) continue;
        for (const QLabel* label : widget->findChildren<QLabel*>()) {
            if (label->text().toUpper() == wanted) return i + 1;
        }
    }
    return -1;
}

void ResultSection::remove_parameter_row(QWidget* row)
{
    // Taken off the list first, so that slots of rows_changed no longer read it. The row itself is
    // deleted later, because the click that leads here comes from a button inside it.
    parameter_rows_.removeAll(row);
    params_layout->removeWidget(row);
    row->hide();
    row->deleteLater();
    emit rows_changed();
}

QList<QWidget*> ResultSection::editable_inputs() const { return _built()->built_inputs(); }

// Looks only at what is built, in list order and not in screen order: a custom row inserted under
// the first card comes last. editable_inputs finishes the build before asking.
QList<QWidget*> ResultSection::built_inputs() const
{
    QList<QWidget*> inputs;
    for (QWidget* entry : parameter_rows_) {
        if (auto* row = qobject_cast<ParameterResultRow*>(entry)) {
            inputs += row->get_editable_inputs();
        } else if (auto* table = qobject_cast<TitrationResultTable*>(entry)) {
            inputs += table->get_editable_inputs();
        }
    }
    return inputs;
}

QList<TestResults> ResultSection::test_groups() const
{
    const ResultSection* section = _built();
    return grouped_results(held_results_of(section->parameter_rows_, section->test_cards_), _report_types());
}

// Can be called during a build: what stands now is recorded, and each later card and the end of
// the build append their own results.
void ResultSection::mark_at_rest()
{
    rest_ = held_results_of(parameter_rows_, test_cards_);
    rest_open_ = true;
}

bool ResultSection::is_at_rest() const
{
    // Taken as the cards come, the rest grows with them: while what is built reads as it came,
    // the cards still to come can change nothing, and none need be built to know it.
    if (rest_open_ && held_results_of(parameter_rows_, test_cards_) == rest_) return true;
    // A difference in the flat lists does not settle it, so both sides are grouped by the same
    // report types and compared again. Finishing the build has to come first, as it still appends
    // to rest_ while the snapshot is open.
    const ResultSection* section = _built();
    const QHash<qint64, QString> types = _report_types();
    return grouped_results(held_results_of(section->parameter_rows_, section->test_cards_), types)
           == grouped_results(rest_, types);
}

// Cards already built are filled at once; those to come take their share from stored_ in
// _build_next_card.
void ResultSection::load_results(const QList<TestResults>& stored_groups)
{
    stored_.add(stored_groups);
    for (TestResultCard* card : std::as_const(test_cards_))
        stored_.write_into(card->_test_id.toLongLong(), parameter_rows_, card);
    // During a build, leftovers cannot be known yet, since a later card may still take them;
    // _end_build places them then.
    if (!build_ && _add_left_results()) emit rows_changed();
}
