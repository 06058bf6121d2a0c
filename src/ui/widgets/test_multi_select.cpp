/*
 * Shows the catalogue's tests as check boxes in a grid under a search field and reports the ticked
 * ids. The list of ids in grid order, the map from id to box and the grid cells describe the same
 * boxes and have to change together. Typing hides or shows the boxes at once, and after a pause it
 * looks in the catalogue for matching tests that have no box yet. A changed tick rewrites the
 * count line and emits the ids. Resizes of the scroll area reach an event filter, which works out
 * the column count and moves the boxes when it differs.
 */
#include "ui/widgets/test_multi_select.h"

#include "operations/diagnostic_tests/diagnostic_tests_service.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/elided_check_box.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace {

// Each edit starts this wait again, so the catalogue is read when typing rests and not at each
// key.
constexpr int kSearchPauseMs = 300;
// The test's name as stored, which the search matches; the box's text doubles its "&".
constexpr char kTestName[] = "test_name";

// The most columns a width may have before the names are measured: 349 gives 1, 350 gives 2 and
// 550 gives 3. _columns_that_fit may lower the result.
int columns_for_width(int width)
{
    if (width < 350) return 1;
    if (width < 550) return 2;
    return 3;
}

}  // namespace

TestMultiSelectWidget::TestMultiSelectWidget(const DiagnosticTestsService& tests, QWidget* parent)
    : QWidget(parent), _tests(tests)
{
    build();
}

TestMultiSelectWidget::~TestMultiSelectWidget() = default;

void TestMultiSelectWidget::build()
{
    // Single shot, so one pause in typing leads to one catalogue search.
    _search_timer.setSingleShot(true);
    connect(&_search_timer, &QTimer::timeout, this, [this] { _do_db_search(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    search_input = new QLineEdit;
    search_input->setPlaceholderText(QStringLiteral("Search tests..."));
    search_input->setFixedHeight(40);
    search_input->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: 6px; "
                       "padding: 8px 12px; color: %3; font-size: 14px; }"
                       "QLineEdit:focus { border-color: %4; }")
            .arg(current_theme.input_bg, current_theme.border, current_theme.text_primary, current_theme.primary));
    connect(search_input, &QLineEdit::textChanged, this, [this](const QString& text) {
        filter_tests(text);
        _search_timer.start(kSearchPauseMs);
    });
    layout->addWidget(search_input);

    scroll_area = new QScrollArea;
    scroll_area->setWidgetResizable(true);
    // The list takes the height its form gives it; a cap showed 3 or 4 of a full catalogue.
    scroll_area->setMinimumHeight(120);
    scroll_area->setFrameShape(QFrame::NoFrame);
    scroll_area->setStyleSheet(
        QStringLiteral("QScrollArea { background: %1; border: 1px solid %2; border-radius: 6px; }"
                       "QScrollBar:vertical { background: %3; width: 8px; border-radius: 4px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: %4; border-radius: 4px; min-height: 20px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }")
            .arg(current_theme.input_bg, current_theme.border, current_theme.bg_main, current_theme.text_secondary));
    checkbox_container = new QWidget;
    checkbox_grid = new QGridLayout(checkbox_container);
    checkbox_grid->setContentsMargins(10, 8, 10, 8);
    checkbox_grid->setHorizontalSpacing(16);
    checkbox_grid->setVerticalSpacing(6);
    // What a search leaves starts at the top, where a click expects the first row.
    checkbox_grid->setAlignment(Qt::AlignTop);
    // No box is ticked while loading, so update_selected_count, which writes to the label made
    // further down, does not run yet.
    load_tests();
    scroll_area->setWidget(checkbox_container);
    layout->addWidget(scroll_area, 1);

    selected_label = new QLabel(QStringLiteral("0 tests selected"));
    selected_label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px; padding: 2px 0px;").arg(current_theme.text_secondary));
    layout->addWidget(selected_label);

    // Watched only once the grid and its boxes exist, since the filter measures both.
    scroll_area->installEventFilter(this);
}

QString TestMultiSelectWidget::_get_checkbox_style() const
{
    const QString hover =
        current_theme.primary
        + (current_theme.name == QStringLiteral("light") ? QStringLiteral("15") : QStringLiteral("20"));
    return QStringLiteral(
               "QCheckBox { color: %1; font-size: 13px; padding: 6px 10px; border-radius: 6px; spacing: 8px; "
               "background: transparent; }"
               "QCheckBox:hover { background: %2; }"
               "QCheckBox::indicator { width: 18px; height: 18px; border: 2px solid %3; border-radius: 4px; "
               "background: %4; }"
               "QCheckBox::indicator:hover { border-color: %5; }"
               "QCheckBox::indicator:checked { background: %5; border-color: %5; }")
        .arg(current_theme.text_primary, hover, theme_colors(current_theme).control_border, current_theme.bg_surface,
             current_theme.primary);
}

// Puts a box in the next free cell, counted row by row: with 3 columns, the box at index 7 goes to
// row 2, column 1. The index is taken before the id joins box_order, so it equals the number of
// boxes already there. box_order and checkboxes must both gain the id, because the other methods
// look up the ids of box_order without a null check.
void TestMultiSelectWidget::add_box(qint64 id, const QString& name, const QString& style)
{
    auto* box = new ElidedCheckBox(name);
    box->setProperty(kTestName, name);
    box->setStyleSheet(style);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(box, &QCheckBox::stateChanged, this, [this] { update_selected_count(); });
    const int index = static_cast<int>(box_order.size());
    box_order << id;
    checkboxes.insert(id, box);
    checkbox_grid->addWidget(box, index / _num_columns, index % _num_columns);
    updateGeometry();
}

void TestMultiSelectWidget::load_tests()
{
    const QString style = _get_checkbox_style();
    for (const NamedChoice& test : _tests.choices()) add_box(test.id, test.name, style);
}

QList<qint64> TestMultiSelectWidget::get_selected_test_ids() const
{
    QList<qint64> ids;
    for (const qint64 id : box_order) {
        if (checkboxes.value(id)->isChecked()) ids << id;
    }
    return ids;
}

// A box whose state changes already runs update_selected_count through its signal, so
// selection_changed also goes out for the states in between: ticking two boxes from none emits one
// id, then two, then two again. The last call makes sure of one signal when no box changed.
void TestMultiSelectWidget::set_selected_test_ids(const QList<qint64>& test_ids)
{
    for (const qint64 id : box_order) checkboxes.value(id)->setChecked(test_ids.contains(id));
    update_selected_count();
}

void TestMultiSelectWidget::refresh_tests()
{
    // Read before the boxes go, because the ticks are kept nowhere else.
    const QList<qint64> ticked = get_selected_test_ids();
    for (QCheckBox* box : std::as_const(checkboxes)) {
        // Losing its parent takes the box out of the container and the grid at once, which frees
        // the cells for load_tests. The deletion itself waits for the event loop, in case a signal
        // of the box is still being handled.
        box->setParent(nullptr);
        box->deleteLater();
    }
    checkboxes.clear();
    box_order.clear();
    load_tests();
    set_selected_test_ids(ticked);
    // The new boxes follow the search still in the box.
    filter_tests(search_input->text());
}

// Compares without regard to case; an empty or blank search shows all boxes. Only visibility
// changes, so a hidden box keeps its tick and its cell.
void TestMultiSelectWidget::filter_tests(const QString& search_text)
{
    const QString needle = search_text.toLower().trimmed();
    for (const qint64 id : box_order) {
        QCheckBox* box = checkboxes.value(id);
        box->setVisible(needle.isEmpty() || box->property(kTestName).toString().toLower().contains(needle));
    }
}

// Counts boxes hidden by the search too, as get_selected_test_ids does. A count of 1 reads "1 test
// selected", while 0 and 2 take the plural.
void TestMultiSelectWidget::update_selected_count()
{
    const QList<qint64> ids = get_selected_test_ids();
    const auto count = ids.size();
    selected_label->setText(
        QStringLiteral("%1 test%2 selected").arg(count).arg(count == 1 ? QString() : QStringLiteral("s")));
    emit selection_changed(ids);
}

bool TestMultiSelectWidget::eventFilter(QObject* obj, QEvent* event)
{
    if (obj == scroll_area && event->type() == QEvent::Resize) {
        // The viewport still has its old size here; the frame is none, so the new width is the area's.
        _relayout_checkboxes(_columns_that_fit(static_cast<QResizeEvent*>(event)->size().width()));
    }
    // The resize is passed on, so the scroll area still handles it after the boxes have moved.
    return QWidget::eventFilter(obj, event);
}

namespace {

// Must stay equal to the scroll bar width written in the style sheet in build(), or the column
// sums are off.
constexpr int kScrollBarWidth = 8;

}  // namespace

int TestMultiSelectWidget::_widest_box() const
{
    // With no boxes the answer is 1, which keeps the measure positive for the callers' sums.
    int widest = 1;
    for (QCheckBox* box : checkboxes) {
        // A box not yet shown has no sheet applied, and its hint misses the padding and indicator.
        box->ensurePolished();
        widest = std::max(widest, box->sizeHint().width());
    }
    return widest;
}

int TestMultiSelectWidget::whole_names_width() const
{
    const QMargins margins = checkbox_grid->contentsMargins();
    // A widest box of 200 px gives 200 + 10 + 10 + 8 + 2 = 230 px, unless the picker's own minimum
    // is wider.
    const int one_column = _widest_box() + margins.left() + margins.right() + kScrollBarWidth + 2;
    return std::max(minimumSizeHint().width(), one_column);
}

int TestMultiSelectWidget::_columns_that_fit(int width) const
{
    // Never more columns than the widest name leaves room for, so none sits behind a scroll bar.
    const QMargins margins = checkbox_grid->contentsMargins();
    const int spacing = checkbox_grid->horizontalSpacing();
    const int widest = _widest_box();
    // A row of n boxes has n - 1 gaps, so one gap is added before dividing by box plus gap. At
    // width 600 with a widest box of 200: (600 - 8 - 10 - 10 + 16) / 216 = 2, though
    // columns_for_width would allow 3. A width too small for one box gives 0 or less, which the
    // clamp lifts to 1.
    const int fitting = (width - kScrollBarWidth - margins.left() - margins.right() + spacing) / (widest + spacing);
    return std::clamp(fitting, 1, columns_for_width(width));
}

// The boxes are all taken out before the first is put back, so none shares a cell with one still
// in its old place. They stay children of the container and keep their ticks.
void TestMultiSelectWidget::_relayout_checkboxes(int columns)
{
    if (columns == _num_columns) return;
    // Stored for add_box too, which places later boxes by the same count.
    _num_columns = columns;
    for (const qint64 id : box_order) checkbox_grid->removeWidget(checkboxes.value(id));
    for (int index = 0; index < box_order.size(); ++index) {
        checkbox_grid->addWidget(checkboxes.value(box_order.at(index)), index / columns, index % columns);
    }
}

// Uses the text as it is when the timer fires. Tests that already have a box are skipped, so an id
// gets only one, and the name is matched as in filter_tests, so both agree on what the search
// finds.
void TestMultiSelectWidget::_do_db_search()
{
    const QString needle = search_input->text().trimmed().toLower();
    if (needle.isEmpty()) return;
    const QString style = _get_checkbox_style();
    bool added = false;
    for (const NamedChoice& test : _tests.choices()) {
        if (checkboxes.contains(test.id) || !test.name.toLower().contains(needle)) continue;
        add_box(test.id, test.name, style);
        added = true;
    }
    if (added) filter_tests(search_input->text());
}
