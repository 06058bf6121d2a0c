/*
 * Builds the report entry form and wires its parts together, while the searches, refreshes and
 * loading it calls are defined elsewhere in the class. Typing in a chooser starts that chooser's
 * timer, and the timeout runs its database search. Choosing a sample goes to _on_sample_changed,
 * and a changed test selection rebuilds the result cards. The cards' rows_changed signal then
 * renews _tab_order, the list of fields that Enter steps through. The constructor's order matters,
 * because slots and helpers use members that must have been made by the time they run.
 */
#include "pages/reports/report_form_widget.h"

#include "operations/common/services.h"
#include "pages/forms/ai_note_controller.h"
#include "pages/forms/searchable_combo.h"
#include "pages/reports/read_only_test_list_widget.h"
#include "pages/reports/report_field_highlight.h"
#include "pages/reports/report_form_parts.h"
#include "pages/reports/result_section.h"
#include "pages/samples/sample_combo_box.h"
#include "permissions/guards.h"
#include "ui/icon_combo_box.h"
#include "ui/icon_loader.h"
#include "ui/icon_menu_button.h"
#include "ui/theme.h"
#include "ui/widgets/color_tint.h"
#include "ui/theme_colors.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/icon_date_edit.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/rich_text_editor/rich_text_editor_widget.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using report_form::kNoPathologist;

constexpr int kFieldHeight = 42;
// Rows listed while a chooser's text is blank. A refresh called without a limit asks for up to 500
// instead.
constexpr int kShortList = 10;
constexpr int kSearchPauseMs = 300;
constexpr int kOpenListMs = 100;
constexpr int kFirstFocusMs = 150;

// Focuses the form's first field once it has settled, unless the user has pressed or typed in
// the form by then: focus moved under them would send the rest of their typing elsewhere.
class FirstFocusUnlessUserActs : public QObject {
public:
    // As a child of the form this object is destroyed with it, and the timer, which has it as
    // context, then never fires.
    FirstFocusUnlessUserActs(QWidget* form, int delay_ms, std::function<void()> focus)
        : QObject(form), form_(form), focus_(std::move(focus))
    {
        // Presses are delivered to the child widget under the mouse or with the focus, so a filter
        // on the form alone would miss them. The application's filter sees them all.
        qApp->installEventFilter(this);
        QTimer::singleShot(delay_ms, this, [this] {
            // deleteLater acts only once control is back in the event loop. Until then every event
            // of the application would still pass through this filter, so it is taken out first.
            qApp->removeEventFilter(this);
            if (!user_acted_) focus_();
            deleteLater();
        });
    }

    // Watches without interfering: it notes a press inside the form and returns false, so the
    // event still reaches its receiver. Objects that are not widgets, such as windows of type
    // QWindow, give a null cast and are ignored.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
            auto* widget = qobject_cast<QWidget*>(watched);
            // isAncestorOf is false for the form itself, hence the separate comparison. It is also
            // false for widgets in another window, so a press in a separate dialog does not count.
            if (widget && (widget == form_ || form_->isAncestorOf(widget))) user_acted_ = true;
        }
        return false;
    }

private:
    QWidget* form_;
    std::function<void()> focus_;
    bool user_acted_ = false;
};

QString popup_hover(const Theme& t) { return color_tint(t.primary, t.name == QStringLiteral("light") ? 0x25 : 0x40); }

// All six values go into one arg call, which fills the places in a single pass. %3 occurs twice
// and both get the text colour.
QString completer_style(const Theme& t)
{
    return QStringLiteral(
               "QListView { background: %1; border: 1px solid %2; border-radius: 6px; padding: 4px; color: %3; "
               "font-size: 13px; "
               "outline: none; }"
               "QListView::item { padding: 10px 14px; border-radius: 4px; color: %3; font-weight: 500; }"
               "QListView::item:hover { background: %4; }"
               "QListView::item:selected { background: %5; color: %6; }")
        .arg(t.bg_surface, t.border, t.text_primary, popup_hover(t), t.primary, ON_ACCENT);
}

// The label is returned without a parent; the form becomes its parent once the layout holding it
// is part of the form's own.
QLabel* field_label(const QString& text)
{
    auto* label = new QLabel(text);
    label->setProperty("look", QStringLiteral("report-field-caption"));
    return label;
}

}  // namespace

// The timers are made in the initialiser list because _connect_search configures them in the body.
// `today` supplies the date first shown, so a caller can pass a fixed day in place of the system
// clock.
ReportFormWidget::ReportFormWidget(Services& services, std::function<void()> on_save, std::function<void()> on_cancel,
                                   QWidget* parent, std::function<QDate()> today)
    : QWidget(parent), _services(services), on_save_callback(std::move(on_save)),
      on_cancel_callback(std::move(on_cancel)), _sample_search_timer(new QTimer(this)),
      _center_search_timer(new QTimer(this)), _doctor_search_timer(new QTimer(this)), _sample_search(this),
      _today(std::move(today))
{
    setObjectName(QStringLiteral("ReportFormWidgetInner"));
    const Theme& t = current_theme;
    _completer_popup_style = completer_style(t);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The frame is made from the outside in, each part inside its parent, so that no part built
    // is moved into place later and has its looks worked out again with all it holds.
    card = new FlatCard(this);
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(30, 30, 30, 30);
    card_layout->setSpacing(24);
    hdr = new QLabel(QStringLiteral("Report Details"), card);
    hdr->setProperty("look", QStringLiteral("report-form-title"));
    card_layout->addWidget(hdr);

    form_scroll = new QScrollArea(card);
    // Lets the body follow the width of the viewport; otherwise it would keep its own size and
    // leave a gap or scroll sideways.
    form_scroll->setWidgetResizable(true);
    form_scroll->setFrameShape(QFrame::NoFrame);
    form_scroll->setObjectName(QStringLiteral("ReportFormScroll"));
    auto* content = new QWidget(form_scroll->viewport());
    content->setObjectName(QStringLiteral("reportFormBody"));
    body_layout = new QVBoxLayout(content);
    form_scroll->setWidget(content);

    // Generic so that it hands back the concrete chooser type without a cast. lineEdit() is null
    // on a combo box that is not editable, so the box must be editable before the lines that set
    // up its edit field.
    const auto make_combo = [](auto* combo, const QString& placeholder) {
        setup_searchable_combo(combo);
        combo->setFixedHeight(kFieldHeight);
        combo->setProperty("look", QStringLiteral("report-pick"));
        combo->lineEdit()->setProperty("look", QStringLiteral("report-pick-edit"));
        combo->view()->setProperty("look", QStringLiteral("report-pick-list"));
        // A long entry must not widen the form.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(8);
        combo->lineEdit()->setPlaceholderText(placeholder);
        return combo;
    };
    sample_combo = make_combo(new SampleComboBox, QStringLiteral("Search patient..."));
    sample_combo->setObjectName(QStringLiteral("ReportSampleCombo"));
    center_combo = make_combo(new IconComboBox, QStringLiteral("Search center..."));
    doctor_combo = make_combo(new IconComboBox, QStringLiteral("Search doctor or hospital..."));
    // Filled before currentIndexChanged is connected, so the first fill cannot reach
    // _on_sample_changed while test_widget and result_section do not exist yet.
    refresh_samples(kShortList);
    connect(sample_combo, &QComboBox::currentIndexChanged, this, [this] { _on_sample_changed(); });
    _connect_search(sample_combo, _sample_search_timer, [this](int limit) { refresh_samples(limit); });
    connect(_sample_search_timer, &QTimer::timeout, this, [this] { _do_sample_search(); });
    // The focus lands on the inner edit field, not on the combo box, so that is the object
    // eventFilter has to watch.
    sample_combo->lineEdit()->installEventFilter(this);

    refresh_centers();
    _connect_search(center_combo, _center_search_timer, [this](int limit) { refresh_centers(limit); });
    connect(_center_search_timer, &QTimer::timeout, this, [this] { _do_center_search(); });

    test_widget = new ReadOnlyTestListWidget(_services.reports);
    test_widget->setMinimumHeight(60);
    connect(test_widget, &ReadOnlyTestListWidget::selection_changed, this, [this] {
        // Seeded values of the new cards count as untouched as long as nothing was typed before.
        const bool untouched = result_section->is_at_rest();
        _load_all_checked_test_parameters();
        // Example: with nothing typed, ticking a test adds seeded rows and the mark is renewed, so
        // the form still reads as unchanged. Once a result has been typed, the mark stays where it
        // was and the change remains visible. is_at_rest is therefore asked before the rebuild
        // alters the rows.
        if (untouched) result_section->mark_at_rest();
    });

    date_input = new IconDateEdit;
    date_input->setCalendarPopup(true);
    date_input->setDate(_today());
    date_input->setFixedHeight(kFieldHeight);

    refresh_doctors();
    _connect_search(doctor_combo, _doctor_search_timer, [this](int limit) { refresh_doctors(limit); });
    connect(_doctor_search_timer, &QTimer::timeout, this, [this] { _do_doctor_search(); });

    pathologist_btn = new IconMenuButton(kNoPathologist);
    pathologist_btn->setFixedHeight(kFieldHeight);
    pathologist_btn->setCursor(Qt::PointingHandCursor);
    pathologist_btn->setObjectName(QStringLiteral("ReportPathologistButton"));
    pathologist_menu = new QMenu(pathologist_btn);
    pathologist_menu->setObjectName(QStringLiteral("ReportPathologistMenu"));
    pathologist_btn->setMenu(pathologist_menu);
    refresh_pathologists();

    // Stacks a caption over a field. A null `quick_add` gives the field the full width, as for the
    // date; otherwise a "+" beside it calls that member function on this form.
    const auto wrapper = [this](const QString& label, QWidget* widget, void (ReportFormWidget::*quick_add)(),
                                const QString& module) {
        auto* column = new QVBoxLayout;
        column->setSpacing(6);
        column->addWidget(field_label(label));
        if (!quick_add) {
            column->addWidget(widget);
            return column;
        }
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(widget, 1);
        QPushButton* plus = _plus_btn_r([this, quick_add] { (this->*quick_add)(); });
        row->addWidget(plus);
        // Kept with its module name so that update_permissions can later decide for each button
        // whether it shows.
        _plus_buttons.append({plus, module});
        column->addLayout(row);
        return column;
    };
    // Four equal columns: sample and centre take two each in the first row; date and doctor take
    // one each and the pathologists two in the second. The test list spans all four.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(30);
    grid->setVerticalSpacing(20);
    grid->addLayout(wrapper(QStringLiteral("Sample *"), sample_combo, &ReportFormWidget::_quick_add_sample_r,
                            QStringLiteral("samples")),
                    0, 0, 1, 2);
    grid->addLayout(wrapper(QStringLiteral("Center"), center_combo, &ReportFormWidget::_quick_add_center_r,
                            QStringLiteral("collection_centers")),
                    0, 2, 1, 2);
    grid->addLayout(wrapper(QStringLiteral("Report Date"), date_input, nullptr, QString()), 1, 0, 1, 1);
    grid->addLayout(wrapper(QStringLiteral("Referral Doctor"), doctor_combo, &ReportFormWidget::_quick_add_doctor_r,
                            QStringLiteral("doctors")),
                    1, 1, 1, 1);
    grid->addLayout(wrapper(QStringLiteral("Pathologists"), pathologist_btn,
                            &ReportFormWidget::_quick_add_pathologist_r, QStringLiteral("pathologists")),
                    1, 2, 1, 2);
    grid->addWidget(test_widget, 2, 0, 1, 4);
    for (int column = 0; column < 4; ++column) grid->setColumnStretch(column, 1);
    body_layout->addLayout(grid);

    // The section gets a callback rather than a list, so each call reads the ids selected at that
    // moment.
    result_section = new ResultSection(_services.reports, [this] { return test_widget->get_selected_test_ids(); });
    connect(result_section, &ResultSection::rows_changed, this, [this](bool came_later) {
        // A card that comes by itself leaves the mark on the field Enter has reached since.
        if (came_later) {
            _update_navigation();
        } else {
            _rebuild_navigation();
        }
    });
    body_layout->addWidget(result_section);
    add_custom_btn = new SecondaryButton(QStringLiteral("+ Add Custom Parameter"));
    // Stays hidden until _update_navigation finds at least one selected test.
    add_custom_btn->hide();
    connect(add_custom_btn, &QPushButton::clicked, this, [this] { add_custom_parameter(); });
    body_layout->addWidget(add_custom_btn, 0, Qt::AlignLeft);

    remarks_input = new RichTextEditorWidget(QString(), nullptr, 180);
    remarks_input->setPlaceholderText(QStringLiteral("Overall remarks / Doctor's comments"));
    auto* remarks_header = new QHBoxLayout;
    auto* remarks_label = new QLabel(QStringLiteral("Notes / Remarks"));
    remarks_label->setProperty("look", QStringLiteral("report-remarks-caption"));
    remarks_header->addWidget(remarks_label);
    remarks_header->addStretch();
    btn_ai_note =
        new PrimaryButton(QStringLiteral(" AI Note"), load_svg_icon(QStringLiteral("sparkles"), ON_ACCENT, 16));
    btn_ai_note->setFixedHeight(28);
    btn_ai_note->setToolTip(
        QStringLiteral("Generate a clinical summary note from the current parameter values using AI."));
    ai_note_status_lbl = new QLabel;
    body_layout->addLayout(remarks_header);
    body_layout->addWidget(remarks_input);
    remarks_input->toolbar_layout->addWidget(ai_note_status_lbl);
    remarks_input->toolbar_layout->addWidget(btn_ai_note);

    // Only the fields scroll. The button row is added to the card below the scroll area, so Cancel
    // and Save stay in view however many result cards there are.
    card_layout->addWidget(form_scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 10, 0, 0);
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setFixedSize(120, kFieldHeight);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setProperty("look", QStringLiteral("entry-form-cancel"));
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (on_cancel_callback) on_cancel_callback();
    });
    save_btn = new PrimaryButton(QStringLiteral("Save"));
    save_btn->setFixedSize(160, kFieldHeight);
    // With both flags off, Enter inside a surrounding QDialog does not press Save and is left to
    // the field navigation.
    save_btn->setAutoDefault(false);
    save_btn->setDefault(false);
    buttons->addWidget(cancel);
    buttons->addWidget(save_btn);
    // Comes after the remarks editor, its button and its status label, whose pointers it is given.
    // The note's inputs are fetched through the callback, so they reflect the form when the
    // controller asks.
    ai_note =
        new AiNoteController(_services.settings,
                             {this, remarks_input, btn_ai_note, ai_note_status_lbl, QStringLiteral("AI Note Error")},
                             [this] { return _ai_note_inputs(); });
    // Saving while the note streams would store half a note.
    connect(ai_note, &AiNoteController::generating_changed, save_btn, &QWidget::setDisabled);
    card_layout->addLayout(buttons);
    outer->addWidget(card);

    // Needs the choosers, the test list, the result section and the custom parameter button, so it
    // runs once all of them exist.
    _rebuild_navigation();
    // No pointer is kept, since the object deletes itself after its 150 ms. If the first field is
    // the blank sample box, eventFilter opens its list 100 ms later, about 250 ms after this line.
    new FirstFocusUnlessUserActs(this, kFirstFocusMs, [this] { _focus_first_field(); });
}

// Links one chooser's typing to its timer; the caller connects the timeout to the search.
// textEdited fires for the user's edits but not for setText, so text put in by code starts no
// search.
void ReportFormWidget::_connect_search(QComboBox* combo, QTimer* timer, const std::function<void(int)>& reload)
{
    // Without this the timer would repeat the search every 300 ms after one edit.
    timer->setSingleShot(true);
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, [combo, timer, reload](const QString& text) {
        if (!text.trimmed().isEmpty()) {
            // start() on a running timer begins the wait again. Three letters typed 100 ms apart
            // lead to one search, 300 ms after the third.
            timer->start(kSearchPauseMs);
            return;
        }
        // Blank text, spaces included, has nothing to search for, so the short list is loaded at
        // once and opened.
        reload(kShortList);
        open_full_completion(combo);
    });
}

QPushButton* ReportFormWidget::_plus_btn_r(const std::function<void()>& callback)
{
    auto* button = new PrimaryButton(QString(), load_svg_icon(QStringLiteral("plus"), ON_ACCENT, 20));
    button->setFixedSize(kFieldHeight, kFieldHeight);
    button->setToolTip(QStringLiteral("Add new"));
    // The form is the context object, so a callback that captures the form is disconnected when
    // the form is destroyed.
    connect(button, &QPushButton::clicked, this, callback);
    return button;
}

// The constructor does not call this, so each "+" keeps its initial visibility until the host
// does. as_const keeps the loop from detaching the list and copying it.
void ReportFormWidget::update_permissions()
{
    for (const auto& [button, module] : std::as_const(_plus_buttons)) button->setVisible(can_create(this, module));
}

// Typed carries the user's entries into the rebuilt cards, so ticking one more test does not cost
// the results of the others.
void ReportFormWidget::_load_all_checked_test_parameters()
{
    result_section->_load_all_checked_test_parameters(ResultSection::CarryOver::Typed);
}

QList<DiagnosticTest> ReportFormWidget::_get_checked_tests() { return result_section->_get_checked_tests(); }

// Also forgets which sample the results belonged to. The mark is set after the removal, so the
// emptied section is the state that later counts as untouched.
void ReportFormWidget::_clear_parameters()
{
    result_section->_clear_parameters();
    _current_sample_id = QVariant();
    result_section->mark_at_rest();
    _rebuild_navigation();
}

void ReportFormWidget::add_custom_parameter() { result_section->add_custom_parameter(); }

// For changes after which the old mark no longer applies; _update_navigation alone leaves the
// marked field as it is.
void ReportFormWidget::_rebuild_navigation()
{
    _clear_highlight();
    _update_navigation();
}

// Replaces the whole order instead of adding to it, so inputs of removed cards drop out. With
// three result inputs built, the list has eight entries: the five header fields and then those
// three.
void ReportFormWidget::_update_navigation()
{
    _tab_order = {sample_combo, center_combo, date_input, doctor_combo, pathologist_btn};
    _tab_order += result_section->built_inputs();
    install_form_navigation();
    add_custom_btn->setVisible(!test_widget->get_selected_test_ids().isEmpty());
}

// Takes the first entry that can receive the focus right now. When none can, the focus stays where
// it is.
void ReportFormWidget::_focus_first_field()
{
    for (const NavEntry& entry : nav_widgets()) {
        if (_can_focus(entry.target, entry.widget)) {
            _focus_widget(entry.target);
            return;
        }
    }
}

void ReportFormWidget::_apply_highlight(QWidget* widget)
{
    apply_nav_highlight(widget, report_field_highlight_rule(widget, nav_theme_colors()));
}

// Entering the blank sample box reloads its short list and then opens it. A box that already holds
// text is left alone, so the chosen sample is not replaced by passing through.
bool ReportFormWidget::eventFilter(QObject* obj, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && obj == sample_combo->lineEdit()
        && sample_combo->lineEdit()->text().trimmed().isEmpty()) {
        refresh_samples(kShortList);
        // The popup opens after a delay, during which the box may be destroyed, lose the focus or
        // gain text. The guarded pointer turns null in the first case, and the lambda checks for
        // the other two.
        const QPointer<SampleComboBox> combo = sample_combo;
        QTimer::singleShot(kOpenListMs, this, [combo] {
            // Not once the user has begun to type.
            if (combo && combo->lineEdit()->hasFocus() && combo->lineEdit()->text().trimmed().isEmpty())
                combo->showPopup();
        });
    }
    // The event is only observed; the base class lets it through to the edit field.
    return QWidget::eventFilter(obj, event);
}
