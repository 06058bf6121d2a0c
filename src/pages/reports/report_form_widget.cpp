#include "pages/reports/report_form_widget.h"

#include "core/doctor_title.h"
#include "data/connection.h"
#include "operations/collection_centers/center_records.h"
#include "operations/common/off_thread_read.h"
#include "operations/doctors/doctor_records.h"
#include "operations/pathologists/pathologist_records.h"
#include "operations/patients/patient_records.h"
#include "operations/reports/report_records.h"
#include "operations/samples/sample_records.h"
#include "operations/samples/sample_registration.h"
#include "pages/collection_centers/new_collection_center_dialog.h"
#include "pages/doctors/new_doctor_dialog.h"
#include "pages/forms/ai_note_controller.h"
#include "pages/forms/quick_add_pathologist_dialog.h"
#include "pages/forms/searchable_combo.h"
#include "pages/reports/read_only_test_list_widget.h"
#include "pages/reports/report_entry_payload.h"
#include "pages/reports/report_field_highlight.h"
#include "pages/reports/result_section.h"
#include "pages/samples/sample_combo_box.h"
#include "pages/samples/sample_form_widget.h"
#include "permissions/guards.h"
#include "ui/icon_combo_box.h"
#include "ui/icon_loader.h"
#include "ui/icon_menu_button.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/save_error_text.h"
#include "ui/theme.h"
#include "ui/toast.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/date_text.h"
#include "ui/widgets/icon_date_edit.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/modern_dialog.h"
#include "ui/widgets/rich_text_editor/rich_text_editor_widget.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <exception>
#include <optional>

namespace {

constexpr int kFieldHeight = 42;
constexpr int kShortList = 10;
constexpr int kDoctorSearchCap = 50;
constexpr int kSearchPauseMs = 300;
constexpr int kOpenListMs = 100;
constexpr int kFirstFocusMs = 150;
const QString kSeparator = QStringLiteral("  \u2022  ");
const QString kNoPathologist = QStringLiteral("Select pathologists\u2026");

bool has_value(const QVariant& value)
{
    return value.isValid() && !value.isNull() && !value.toString().trimmed().isEmpty();
}

const Record* find_by_id(const Records& rows, const QVariant& id)
{
    for (const Record& row : rows) {
        if (row.value(QStringLiteral("id")).toLongLong() == id.toLongLong()) return &row;
    }
    return nullptr;
}

// "SMP-0001  •  Asha Rao  •  05-Mar-2025"; without a label the patient and the date alone.
QString sample_entry_text(const Record& sample)
{
    const QString label = sample.value(QStringLiteral("sample_id")).toString();
    const QVariant patient = sample.value(QStringLiteral("patient_name"));
    const QString stored_date = sample.value(QStringLiteral("collection_date")).toString();
    const std::optional<QDate> date = parse_date_pattern(stored_date, QStringLiteral("%Y-%m-%d"));
    QStringList parts;
    if (!label.isEmpty()) parts << label;
    parts << (patient.isNull() ? QStringLiteral("Unknown") : patient.toString());
    parts << (date ? date->toString(QStringLiteral("dd-MMM-yyyy")) : stored_date);
    return parts.join(kSeparator);
}

// The titled name, then the clinic in brackets when it has one.
QString doctor_entry_text(const Record& doctor)
{
    QString text = titled_doctor_name(doctor.value(QStringLiteral("name")).toString());
    const QString clinic = doctor.value(QStringLiteral("clinic_name")).toString();
    if (!clinic.isEmpty()) text += QStringLiteral(" (") + clinic + QLatin1Char(')');
    return text;
}

QList<PickerEntry> entries_of(const Records& rows, const std::function<QString(const Record&)>& text)
{
    QList<PickerEntry> entries;
    entries.reserve(rows.size());
    for (const Record& row : rows) entries.append({text(row), row.value(QStringLiteral("id"))});
    return entries;
}

QString center_name(const Record& center) { return center.value(QStringLiteral("name")).toString(); }

QString pathologist_action_text(const Record& pathologist)
{
    return pathologist.value(QStringLiteral("name")).toString() + QStringLiteral(" \u2014 ")
           + pathologist.value(QStringLiteral("designation")).toString();
}

bool is_default(const Record& pathologist) { return pathologist.value(QStringLiteral("is_default")).toInt() != 0; }

QString popup_hover(const Theme& t)
{
    return t.primary + (t.name == QStringLiteral("light") ? QStringLiteral("25") : QStringLiteral("40"));
}

QString combo_style(const Theme& t)
{
    return QStringLiteral(
               "QComboBox { background: %1; border: 1px solid %2; border-radius: 6px; padding: 10px 12px; "
               "padding-right: 32px; "
               "color: %3; font-size: 14px; }"
               "QComboBox QLineEdit { background: transparent; border: none; padding: 0px; padding-right: 28px; color: "
               "%3; "
               "font-size: 14px; }"
               "QComboBox:hover { border-color: %4; }"
               "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; border: none; "
               "width: 28px; padding-right: 4px; }"
               "QComboBox::down-arrow { width: 16px; height: 16px; margin-right: 6px; }"
               "QComboBox QAbstractItemView { background: %5; color: %3; selection-background-color: %6; "
               "border: 1px solid %2; border-radius: 4px; padding: 4px; outline: none; }"
               "QComboBox QAbstractItemView::item { padding: 10px 14px; min-height: 32px; border-radius: 4px; }"
               "QComboBox QAbstractItemView::item:hover { background: %6; }"
               "QComboBox QAbstractItemView::item:selected { background: %4; color: #FFFFFF; }")
        .arg(t.input_bg, t.border, t.text_primary, t.primary, t.bg_surface, popup_hover(t));
}

QString completer_style(const Theme& t)
{
    return QStringLiteral(
               "QListView { background: %1; border: 1px solid %2; border-radius: 6px; padding: 4px; color: %3; "
               "font-size: 13px; "
               "outline: none; }"
               "QListView::item { padding: 10px 14px; border-radius: 4px; color: %3; font-weight: 500; }"
               "QListView::item:hover { background: %4; }"
               "QListView::item:selected { background: %5; color: #FFFFFF; }")
        .arg(t.bg_surface, t.border, t.text_primary, popup_hover(t), t.primary);
}

QString menu_button_style(const Theme& t)
{
    return QStringLiteral(
               "QPushButton { background: %1; border: 1px solid %2; border-radius: 6px; padding: 10px 30px 10px 12px; "
               "color: %3; font-size: 14px; text-align: left; }"
               "QPushButton:hover { border-color: %4; }"
               "QPushButton::menu-indicator { width: 0px; }")
        .arg(t.input_bg, t.border, t.text_primary, t.primary);
}

QString menu_style(const Theme& t)
{
    return QStringLiteral(
               "QMenu { background: %1; border: 1px solid %2; border-radius: 6px; padding: 4px; }"
               "QMenu::item { padding: 8px 16px; color: %3; }"
               "QMenu::item:selected { background: %420; }"
               "QMenu::indicator { width: 16px; height: 16px; }")
        .arg(t.bg_surface, t.border, t.text_primary, t.primary);
}

QLabel* field_label(const QString& text)
{
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("color: %1; font-weight: 500;").arg(current_theme.text_secondary));
    return label;
}

}  // namespace

ReportFormWidget::ReportFormWidget(Db& conn, std::function<void()> on_save, std::function<void()> on_cancel,
                                   QWidget* parent, std::function<QDate()> today)
    : QWidget(parent), db_conn(conn), on_save_callback(std::move(on_save)), on_cancel_callback(std::move(on_cancel)),
      _sample_search_timer(new QTimer(this)), _center_search_timer(new QTimer(this)),
      _doctor_search_timer(new QTimer(this)), _sample_search(this), _today(std::move(today))
{
    setObjectName(QStringLiteral("ReportFormWidgetInner"));
    setStyleSheet(QStringLiteral("#ReportFormWidgetInner { background: transparent; }"));
    const Theme& t = current_theme;
    _completer_popup_style = completer_style(t);
    const QString combo_look = combo_style(t);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    card = new FlatCard;
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(30, 30, 30, 30);
    card_layout->setSpacing(24);
    hdr = new QLabel(QStringLiteral("Report Details"));
    hdr->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; color: %1;").arg(t.text_primary));
    card_layout->addWidget(hdr);

    form_scroll = new QScrollArea;
    form_scroll->setWidgetResizable(true);
    form_scroll->setFrameShape(QFrame::NoFrame);
    // Selectors, so the scroll bars and fields keep their own look.
    form_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("reportFormBody"));
    content->setStyleSheet(QStringLiteral("#reportFormBody { background: transparent; }"));
    body_layout = new QVBoxLayout(content);

    const auto make_combo = [&combo_look](auto* combo, const QString& placeholder) {
        setup_searchable_combo(combo);
        combo->setFixedHeight(kFieldHeight);
        combo->setStyleSheet(combo_look);
        // A long entry must not widen the form.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(8);
        combo->lineEdit()->setPlaceholderText(placeholder);
        return combo;
    };
    sample_combo = make_combo(new SampleComboBox, QStringLiteral("Search patient..."));
    sample_combo->setStyleSheet(with_only_the_painted_arrow(combo_look));
    center_combo = make_combo(new IconComboBox, QStringLiteral("Search center..."));
    doctor_combo = make_combo(new IconComboBox, QStringLiteral("Search doctor or hospital..."));
    refresh_samples(kShortList);
    connect(sample_combo, &QComboBox::currentIndexChanged, this, [this] { _on_sample_changed(); });
    _connect_search(sample_combo, _sample_search_timer, [this](int limit) { refresh_samples(limit); });
    connect(_sample_search_timer, &QTimer::timeout, this, [this] { _do_sample_search(); });
    sample_combo->lineEdit()->installEventFilter(this);

    refresh_centers();
    _connect_search(center_combo, _center_search_timer, [this](int limit) { refresh_centers(limit); });
    connect(_center_search_timer, &QTimer::timeout, this, [this] { _do_center_search(); });

    test_widget = new ReadOnlyTestListWidget(db_conn);
    test_widget->setMinimumHeight(60);
    connect(test_widget, &ReadOnlyTestListWidget::selection_changed, this, [this] {
        // Seeded values of the new cards count as untouched as long as nothing was typed before.
        const bool untouched = result_section->test_groups() == _results_at_rest;
        _load_all_checked_test_parameters();
        if (untouched) _results_at_rest = result_section->test_groups();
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
    pathologist_btn->setStyleSheet(menu_button_style(t));
    pathologist_menu = new QMenu(pathologist_btn);
    pathologist_menu->setStyleSheet(menu_style(t));
    pathologist_btn->setMenu(pathologist_menu);
    refresh_pathologists();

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
        _plus_buttons.append({plus, module});
        column->addLayout(row);
        return column;
    };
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

    result_section = new ResultSection(db_conn, [this] { return test_widget->get_selected_test_ids(); });
    connect(result_section, &ResultSection::rows_changed, this, [this] { _rebuild_navigation(); });
    body_layout->addWidget(result_section);
    add_custom_btn = new SecondaryButton(QStringLiteral("+ Add Custom Parameter"));
    add_custom_btn->hide();
    connect(add_custom_btn, &QPushButton::clicked, this, [this] { add_custom_parameter(); });
    body_layout->addWidget(add_custom_btn, 0, Qt::AlignLeft);

    remarks_input = new RichTextEditorWidget(QString(), nullptr, 180);
    remarks_input->setPlaceholderText(QStringLiteral("Overall remarks / Doctor's comments"));
    auto* remarks_header = new QHBoxLayout;
    auto* remarks_label = new QLabel(QStringLiteral("Notes / Remarks"));
    remarks_label->setStyleSheet(
        QStringLiteral("color: %1; font-weight: 500; margin-top: 10px;").arg(t.text_secondary));
    remarks_header->addWidget(remarks_label);
    remarks_header->addStretch();
    btn_ai_note = new PrimaryButton(QStringLiteral(" AI Note"),
                                    load_svg_icon(QStringLiteral("sparkles"), QStringLiteral("#FFFFFF"), 16));
    btn_ai_note->setFixedHeight(28);
    btn_ai_note->setToolTip(
        QStringLiteral("Generate a clinical summary note from the current parameter values using AI."));
    ai_note_status_lbl = new QLabel;
    ai_note_status_lbl->setStyleSheet(QStringLiteral("font-size: 11px; color: #94a3b8; font-style: italic;"));
    body_layout->addLayout(remarks_header);
    body_layout->addWidget(remarks_input);
    remarks_input->toolbar_layout->addWidget(ai_note_status_lbl);
    remarks_input->toolbar_layout->addWidget(btn_ai_note);

    form_scroll->setWidget(content);
    card_layout->addWidget(form_scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 10, 0, 0);
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setFixedSize(120, kFieldHeight);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 6px; color: %3; "
                       "font-weight: bold; font-size: 14px; }"
                       "QPushButton:hover { background: %4; border-color: #CBD5E1; }")
            .arg(t.bg_surface, t.border, t.text_primary, t.bg_hover));
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (on_cancel_callback) on_cancel_callback();
    });
    save_btn = new PrimaryButton(QStringLiteral("Save"));
    save_btn->setFixedSize(160, kFieldHeight);
    save_btn->setAutoDefault(false);
    save_btn->setDefault(false);
    buttons->addWidget(cancel);
    buttons->addWidget(save_btn);
    ai_note = new AiNoteController(
        db_conn, {this, remarks_input, btn_ai_note, ai_note_status_lbl, QStringLiteral("AI Note Error")},
        [this] { return _ai_note_inputs(); });
    // Saving while the note streams would store half a note.
    connect(ai_note, &AiNoteController::generating_changed, save_btn, &QWidget::setDisabled);
    card_layout->addLayout(buttons);
    outer->addWidget(card);

    _rebuild_navigation();
    QTimer::singleShot(kFirstFocusMs, this, [this] { _focus_first_field(); });
}

void ReportFormWidget::_connect_search(QComboBox* combo, QTimer* timer, const std::function<void(int)>& reload)
{
    timer->setSingleShot(true);
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, [combo, timer, reload](const QString& text) {
        if (!text.trimmed().isEmpty()) {
            timer->start(kSearchPauseMs);
            return;
        }
        reload(kShortList);
        open_full_completion(combo);
    });
}

QPushButton* ReportFormWidget::_plus_btn_r(const std::function<void()>& callback)
{
    auto* button = new PrimaryButton(QString(), load_svg_icon(QStringLiteral("plus"), QStringLiteral("#FFFFFF"), 20));
    button->setFixedSize(kFieldHeight, kFieldHeight);
    button->setToolTip(QStringLiteral("Add new"));
    connect(button, &QPushButton::clicked, this, callback);
    return button;
}

void ReportFormWidget::update_permissions()
{
    for (const auto& [button, module] : std::as_const(_plus_buttons)) button->setVisible(can_create(this, module));
}

void ReportFormWidget::refresh_samples(int limit)
{
    _sample_list = sample_records(db_conn, {.limit = limit});
    fill_picker(sample_combo, entries_of(_sample_list, sample_entry_text), _completer_popup_style, QString());
}

void ReportFormWidget::refresh_doctors(int limit)
{
    fill_picker(doctor_combo, entries_of(doctor_records(db_conn, {}, limit), doctor_entry_text), _completer_popup_style,
                QString());
}

void ReportFormWidget::refresh_centers(int /*limit*/)
{
    fill_picker(center_combo, entries_of(center_records(db_conn), center_name), _completer_popup_style,
                QString());
}

void ReportFormWidget::refresh_pathologists(const QVariant& also_ticked)
{
    pathologist_menu->clear();
    _pathologist_actions.clear();
    for (const Record& pathologist : pathologist_records(db_conn)) {
        auto* action = new QAction(pathologist_action_text(pathologist), pathologist_menu);
        action->setCheckable(true);
        action->setData(pathologist);
        const bool is_new =
            also_ticked.isValid() && pathologist.value(QStringLiteral("id")).toLongLong() == also_ticked.toLongLong();
        action->setChecked(is_default(pathologist) || is_new);
        connect(action, &QAction::toggled, this, [this] { _update_pathologist_btn_text(); });
        pathologist_menu->addAction(action);
        _pathologist_actions.append(action);
    }
    _update_pathologist_btn_text();
}

void ReportFormWidget::_ensure_combos_loaded()
{
    if (sample_combo->count() <= 1) refresh_samples();
    if (doctor_combo->count() <= 1) refresh_doctors();
    if (_pathologist_actions.isEmpty()) refresh_pathologists();
    if (center_combo->count() <= 1) refresh_centers();
}

void ReportFormWidget::force_refresh_combos()
{
    refresh_samples();
    refresh_doctors();
    refresh_pathologists();
    refresh_centers();
}

void ReportFormWidget::_update_pathologist_btn_text()
{
    QStringList names;
    for (const QAction* action : std::as_const(_pathologist_actions)) {
        if (action->isChecked()) names << action->data().toMap().value(QStringLiteral("name")).toString();
    }
    pathologist_btn->setText(names.isEmpty() ? kNoPathologist : names.join(QStringLiteral(", ")));
}

void ReportFormWidget::_do_sample_search()
{
    const QString text = sample_combo->lineEdit()->text().trimmed();
    if (text.isEmpty()) return;
    // A short text reads every sample: the typing goes on while the loader looks.
    const QPointer<ReportFormWidget> form = this;
    _sample_search.load(
        off_thread_read(db_conn,
                        [text](Db& conn) { return QVariant::fromValue(sample_records(conn, {.search = text})); }),
        [form, text](const QVariant& result) {
            if (form) form->_show_sample_matches(text, result.value<Records>());
        },
        [](const QString& message) {
            std::printf("Error fetching sample matches: %s\n", qPrintable(message));
            std::fflush(stdout);
        });
}

void ReportFormWidget::_show_sample_matches(const QString& text, const Records& matches)
{
    // Typed on meanwhile: the search for the newer text follows.
    if (sample_combo->lineEdit()->text().trimmed() != text || matches.isEmpty()) return;
    QSet<qint64> known;
    for (const Record& sample : std::as_const(_sample_list))
        known.insert(sample.value(QStringLiteral("id")).toLongLong());
    for (const Record& sample : matches) {
        if (!known.contains(sample.value(QStringLiteral("id")).toLongLong())) _sample_list.append(sample);
    }
    refill_picker_as_typed(sample_combo, entries_of(matches, sample_entry_text), _completer_popup_style);
}

void ReportFormWidget::_do_center_search()
{
    const QString text = center_combo->lineEdit()->text().trimmed();
    if (text.isEmpty()) return;
    Records kept;
    for (const Record& center : center_records(db_conn)) {
        if (center_name(center).toLower().contains(text.toLower())) kept.append(center);
    }
    refill_picker_as_typed(center_combo, entries_of(kept, center_name), _completer_popup_style);
}

void ReportFormWidget::_do_doctor_search()
{
    const QString text = doctor_combo->lineEdit()->text().trimmed();
    if (text.isEmpty()) return;
    refill_picker_as_typed(doctor_combo, entries_of(doctor_records(db_conn, text, kDoctorSearchCap), doctor_entry_text),
                           _completer_popup_style);
}

bool ReportFormWidget::_may_discard_results()
{
    if (result_section->test_groups() == _results_at_rest) return true;
    return show_question(this, QStringLiteral("Change Sample"),
                         QStringLiteral("The results typed for this sample will be cleared. Change the sample?"));
}

void ReportFormWidget::_on_sample_changed()
{
    const QVariant id = sample_combo->currentData();
    const bool chosen = has_value(id);
    if (chosen && has_value(_current_sample_id) && id.toLongLong() == _current_sample_id.toLongLong()) return;
    if (!_may_discard_results()) {
        _show_sample(_current_sample_id);
        return;
    }
    if (!chosen) {
        _set_tests_quietly({});
        _clear_parameters();
        const QSignalBlocker blocker(center_combo);
        center_combo->setCurrentIndex(0);
        return;
    }
    _apply_sample(id.toLongLong());
}

void ReportFormWidget::_apply_sample(qint64 sample_row_id)
{
    const Record* sample = find_by_id(_sample_list, sample_row_id);
    if (sample) {
        const Record found = *sample;
        try {
            if (has_value(found.value(QStringLiteral("center_id"))))
                _show_center(found.value(QStringLiteral("center_id")));
        } catch (const std::exception&) {
            center_combo->setCurrentIndex(0);
        }
        try {
            const QVariant patient_id = found.value(QStringLiteral("patient_id"));
            const QVariant doctor_id = found.value(QStringLiteral("doctor_id"));
            bool doctor_found = has_value(doctor_id) && _show_doctor(doctor_id, false);
            if (!doctor_found && has_value(patient_id)) {
                const QVariant last = latest_referral_doctor_id(db_conn, patient_id);
                if (has_value(last)) _show_doctor(last, false);
            }
        } catch (const std::exception&) {
            // The doctor stays as it was; the tests still come.
        }
    }
    QList<qint64> test_ids;
    for (const Record& test : sample_test_records(db_conn, sample_row_id)) {
        if (test.contains(QStringLiteral("id"))) test_ids << test.value(QStringLiteral("id")).toLongLong();
    }
    _set_tests_quietly(test_ids);
    if (test_ids.isEmpty()) {
        _clear_parameters();
    } else {
        // Results typed for another sample never stay with this one.
        result_section->_load_all_checked_test_parameters(ResultSection::CarryOver::Nothing);
    }
    _current_sample_id = sample_row_id;
    _results_at_rest = result_section->test_groups();
}

void ReportFormWidget::_set_tests_quietly(const QList<qint64>& test_ids)
{
    {
        const QSignalBlocker blocker(test_widget);
        test_widget->set_selected_test_ids(test_ids, false);
    }
    test_widget->update_selected_count();
}

void ReportFormWidget::_show_sample(const QVariant& sample_row_id)
{
    const QSignalBlocker blocker(sample_combo);
    if (!has_value(sample_row_id)) {
        sample_combo->setCurrentIndex(0);
        return;
    }
    int index = sample_combo->findData(sample_row_id.toLongLong());
    if (index < 0) {
        const Record* known = find_by_id(_sample_list, sample_row_id);
        std::optional<Record> sample =
            known ? std::optional<Record>(*known) : sample_record(db_conn, sample_row_id.toLongLong());
        if (sample) {
            if (!known) _sample_list.append(*sample);
            sample_combo->addItem(sample_entry_text(*sample), sample->value(QStringLiteral("id")));
            index = sample_combo->count() - 1;
        }
    }
    sample_combo->setCurrentIndex(std::max(index, 0));
    _current_sample_id = index > 0 ? sample_row_id : QVariant();
}

bool ReportFormWidget::_show_doctor(const QVariant& doctor_id, bool blank_when_missing)
{
    const QSignalBlocker blocker(doctor_combo);
    if (select_or_fetch_picker_id(
            doctor_combo, doctor_id, [this](qint64 id) { return doctor_record(db_conn, id); }, doctor_entry_text))
        return true;
    if (blank_when_missing) doctor_combo->setCurrentIndex(0);
    return false;
}

void ReportFormWidget::_show_center(const QVariant& center_id)
{
    const QSignalBlocker blocker(center_combo);
    int index = center_combo->findData(center_id.toLongLong());
    if (index < 0) {
        if (const std::optional<Record> center = center_record(db_conn, center_id.toLongLong())) {
            center_combo->addItem(center_name(*center), center->value(QStringLiteral("id")));
            index = center_combo->count() - 1;
        }
    }
    center_combo->setCurrentIndex(std::max(index, 0));
}

void ReportFormWidget::_load_all_checked_test_parameters()
{
    result_section->_load_all_checked_test_parameters(ResultSection::CarryOver::Typed);
}

Records ReportFormWidget::_get_checked_tests() { return result_section->_get_checked_tests(); }

void ReportFormWidget::_clear_parameters()
{
    result_section->_clear_parameters();
    _current_sample_id = QVariant();
    _results_at_rest.clear();
    _rebuild_navigation();
}

void ReportFormWidget::add_custom_parameter() { result_section->add_custom_parameter(); }

void ReportFormWidget::_rebuild_navigation()
{
    _clear_highlight();
    _tab_order = {sample_combo, center_combo, date_input, doctor_combo, pathologist_btn};
    _tab_order += result_section->editable_inputs();
    install_form_navigation();
    add_custom_btn->setVisible(!test_widget->get_selected_test_ids().isEmpty());
}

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

bool ReportFormWidget::eventFilter(QObject* obj, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && obj == sample_combo->lineEdit()
        && sample_combo->lineEdit()->text().trimmed().isEmpty()) {
        refresh_samples(kShortList);
        const QPointer<SampleComboBox> combo = sample_combo;
        QTimer::singleShot(kOpenListMs, this, [combo] {
            // Not once the user has begun to type.
            if (combo && combo->lineEdit()->hasFocus() && combo->lineEdit()->text().trimmed().isEmpty())
                combo->showPopup();
        });
    }
    return QWidget::eventFilter(obj, event);
}

std::optional<QString> ReportFormWidget::typed_doctor_failure() const
{
    return unnamed_entry_failure(doctor_combo, QStringLiteral("doctor"), QStringLiteral("Referral Doctor"));
}

Record ReportFormWidget::get_data()
{
    QList<QVariant> ticked;
    for (const QAction* action : std::as_const(_pathologist_actions)) {
        if (action->isChecked()) ticked << action->data();
    }
    const QVariant sample = sample_combo->currentData();
    // Typing only filters the list: the doctor is the one the box's text names.
    const QVariant doctor = named_entry_id(doctor_combo);
    Record payload = build_report_entry_payload({.sample_id = has_value(sample) ? sample : QVariant(),
                                                 .sample_list = _sample_list,
                                                 .test_ids = test_widget->get_selected_test_ids(),
                                                 .report_date = date_input->date(),
                                                 .result_text = remarks_input->toHtml(),
                                                 .test_groups = result_section->test_groups(),
                                                 .referral_doctor_id = has_value(doctor) ? doctor : QVariant(),
                                                 .ticked_pathologists = ticked,
                                                 .created_by = signed_in_user_id(this),
                                                 .report_patient_id = _report_patient_id});
    payload.insert(QStringLiteral("report_date"), _report_date.text_of(date_input));
    return payload;
}

void ReportFormWidget::show_report_date(const QString& stored) { _report_date.show(date_input, stored, _today()); }

AiNoteInputs ReportFormWidget::_ai_note_inputs()
{
    const Record payload = get_data();
    AiNoteInputs inputs;
    const QVariant patient_id = payload.value(QStringLiteral("patient_id"));
    if (has_value(patient_id)) {
        try {
            if (const std::optional<Record> patient = patient_record(db_conn, patient_id.toLongLong())) {
                inputs.patient =
                    note_patient(patient->value(QStringLiteral("age")), patient->value(QStringLiteral("gender")));
            }
        } catch (const std::exception& error) {
            std::printf("Error fetching patient for AI context: %s\n", error.what());
        }
    }
    for (const QVariant& entry : payload.value(QStringLiteral("test_groups")).toList()) {
        const QVariantMap group = entry.toMap();
        for (const QVariant& result : group.value(QStringLiteral("params")).toList()) {
            inputs.rows << note_row(group.value(QStringLiteral("test_name")).toString(), result.toMap());
        }
    }
    return inputs;
}

void ReportFormWidget::load_data(qint64 /*report_id*/, const Record& report_data, const Records& test_groups,
                                 const QList<qint64>& pathologist_ids, const QVariant& doc_id, const QString& date_str)
{
    // A note still streaming belongs to the report shown before.
    ai_note->stop();
    _report_patient_id = report_data.value(QStringLiteral("patient_id"));
    QList<qint64> test_ids;
    // Rows an older version stored without their test are shown as rows of their own, not as a test.
    for (const Record& group : test_groups) {
        if (const qint64 test_id = group.value(QStringLiteral("test_id")).toLongLong(); test_id > 0)
            test_ids << test_id;
    }
    {
        const QSignalBlocker sample_blocker(sample_combo);
        const QSignalBlocker tests_blocker(test_widget);
        _show_sample(report_data.value(QStringLiteral("sample_id")));
        _show_doctor(doc_id, true);
        show_report_date(date_str);
        remarks_input->setHtml(report_data.value(QStringLiteral("result_text")).toString());
        for (QAction* action : std::as_const(_pathologist_actions)) {
            const QVariant id = action->data().toMap().value(QStringLiteral("id"));
            action->setChecked(id.isValid() && pathologist_ids.contains(id.toLongLong()));
        }
        _update_pathologist_btn_text();
        test_widget->set_selected_test_ids(test_ids, false);
    }
    test_widget->update_selected_count();
    // Only this report's own rows come back; nothing typed before survives.
    result_section->_load_all_checked_test_parameters(ResultSection::CarryOver::Nothing);
    result_section->load_results(test_groups);
    _results_at_rest = result_section->test_groups();
    _focus_first_field();
}

void ReportFormWidget::_quick_add_center_r()
{
    const std::optional<AddedCenter> added = add_collection_center_in_dialog(db_conn, this);
    if (!added) return;
    {
        const QSignalBlocker blocker(center_combo);
        center_combo->addItem(added->name, added->id);
        center_combo->setCurrentIndex(center_combo->findData(added->id));
    }
    show_toast(QStringLiteral("Center '%1' added").arg(added->name), QStringLiteral("success"));
}

void ReportFormWidget::_quick_add_doctor_r()
{
    const std::optional<AddedDoctor> added = add_doctor_in_dialog(db_conn, this);
    if (!added) return;
    {
        const QSignalBlocker blocker(doctor_combo);
        doctor_combo->addItem(titled_doctor_name(added->name), added->id);
        doctor_combo->setCurrentIndex(doctor_combo->findData(added->id));
    }
    show_toast(QStringLiteral("Doctor '%1' added").arg(titled_doctor_name(added->name)), QStringLiteral("success"));
}

void ReportFormWidget::_quick_add_pathologist_r()
{
    const std::optional<AddedPathologist> added = add_pathologist_in_dialog(db_conn, this);
    if (!added) return;
    try {
        refresh_pathologists(added->id);
    } catch (const std::exception& error) {
        show_warning(this, QStringLiteral("Warning"),
                     QStringLiteral("The record was saved, but the form could not show it:\n") + error_text(error));
        return;
    }
    show_toast(QStringLiteral("Pathologist '%1' added").arg(added->name), QStringLiteral("success"));
}

void ReportFormWidget::_quick_add_sample_r()
{
    ModernDialog dialog(QStringLiteral("New Sample"), this, 1050);
    std::optional<qint64> new_id;
    auto* form = new SampleFormWidget(
        db_conn,
        [&](const QVariantMap& payload, const QVariant&) {
            // The button followed the right when it was drawn; the save asks again, and a sample
            // once stored is never stored a second time.
            if (new_id || !enforce_permission(this, QStringLiteral("samples"), QStringLiteral("create"))) return;
            try {
                new_id = store_sample(db_conn, payload, QVariant());
            } catch (const std::exception& error) {
                show_error(this, QStringLiteral("Error"), error_text(error));
                return;
            }
            dialog.accept();
        },
        [&dialog] { dialog.reject(); }, nullptr, _today);
    form->load_data();
    form->header_label->hide();
    if (dialog.footer) dialog.footer->hide();
    dialog.body_layout->addWidget(form);
    form->update_permissions();
    dialog.exec();
    if (!new_id) return;
    try {
        refresh_samples();
    } catch (const std::exception& error) {
        show_warning(this, QStringLiteral("Warning"),
                     QStringLiteral("The sample was saved, but the list could not be reloaded:\n") + error_text(error));
        return;
    }
    const int index = sample_combo->findData(*new_id);
    if (index >= 0) sample_combo->setCurrentIndex(index);
    show_toast(QStringLiteral("Sample added successfully"), QStringLiteral("success"));
}
