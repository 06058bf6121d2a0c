/*
 * Shows the entry form for a new advance and passes what was typed to save_typed_advance. Typing
 * in the patient box restarts a pause timer; when it runs out, the patients are queried, the
 * chooser is refilled, the typed text is put back and the suggestions open on the next turn of the
 * event loop. The field pointers come from build_fields, so nothing may use them before the form
 * is built. The callbacks given to the constructor decide what follows a save or a cancel.
 */
#include "pages/advance_payments/advance_payment_form_widget.h"

#include "core/logging.h"
#include "operations/advance_payments/advance_payments_service.h"
#include "pages/advance_payments/advance_choices.h"
#include "pages/advance_payments/advance_payment_fields.h"
#include "pages/advance_payments/advance_payment_save.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"

#include <QCompleter>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <utility>

namespace {

Logger form_log() { return get_logger(QStringLiteral("src.pages.advance_payments.advance_payment_form_widget")); }

}  // namespace

AdvancePaymentFormWidget::AdvancePaymentFormWidget(AdvancesService& advances_service, std::function<void()> on_save,
                                                   std::function<void()> on_cancel, QWidget* parent,
                                                   std::function<QDate()> today)
    : QWidget(parent), AdvancePaymentFields(advances_service), on_save_callback(std::move(on_save)),
      on_cancel_callback(std::move(on_cancel)), _today(std::move(today))
{
    setObjectName(QStringLiteral("AdvancePaymentFormWidgetInner"));

    _pt_search_timer = new QTimer(this);
    // Starting a running timer begins its pause again, so a burst of typing ends in one search:
    // keys at 0 and 200 ms lead to a single query at 500 ms.
    _pt_search_timer->setSingleShot(true);
    connect(_pt_search_timer, &QTimer::timeout, this, &AdvancePaymentFormWidget::_do_pt_search);

    // Comes first because it sets the field pointers that _load_patients fills and _tab_order
    // copies.
    _build_form();
    _load_patients();

    _tab_order = {pt_combo, report_combo, amount_input, mode_combo};
    install_form_navigation();
}

void AdvancePaymentFormWidget::_build_form()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    card = new FlatCard;
    layout->addWidget(card);

    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(24, 20, 24, 24);
    card_layout->setSpacing(18);

    header_label = new QLabel(QStringLiteral("New Advance Payment"));
    header_label->setObjectName(QStringLiteral("AdvanceFormTitle"));
    card_layout->addWidget(header_label);

    QGridLayout* fields = build_fields({.amount_label = QStringLiteral("Amount *"),
                                        .field_look = QStringLiteral("advance_form_field"),
                                        .label_look = QStringLiteral("advance_form_label"),
                                        .horizontal_spacing = 30,
                                        .vertical_spacing = 20,
                                        .notes_max_height = 80,
                                        .notes_across = true,
                                        .even_fields = false,
                                        .date_icon = true,
                                        .label_spacing = -1,
                                        .paid_mark = PaidMark::Long},
                                       _today());
    // textEdited reports the user's typing only, so the setText in _do_pt_search does not start
    // another search.
    connect(pt_combo->lineEdit(), &QLineEdit::textEdited, this, &AdvancePaymentFormWidget::_on_pt_search_text_changed);
    card_layout->addLayout(fields);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 10, 0, 0);
    buttons->addStretch();
    btn_cancel = new QPushButton(QStringLiteral("Cancel"));
    btn_cancel->setFixedSize(120, 42);
    btn_cancel->setCursor(Qt::PointingHandCursor);
    btn_cancel->setObjectName(QStringLiteral("AdvanceFormCancel"));
    connect(btn_cancel, &QPushButton::clicked, this, [this] { on_cancel_callback(); });
    btn_save = new PrimaryButton(QStringLiteral("Save"));
    btn_save->setFixedSize(160, 42);
    connect(btn_save, &QPushButton::clicked, this, &AdvancePaymentFormWidget::_save);
    buttons->addWidget(btn_cancel);
    buttons->addWidget(btn_save);
    card_layout->addLayout(buttons);
    // The fields keep their height on a tall page.
    card_layout->addStretch();
}

void AdvancePaymentFormWidget::reset_entries()
{
    // The patient and the report are left alone here; the caller empties them through
    // _load_patients.
    amount_input->clear();
    notes_input->clear();
    // Asked again at each reset, since the form is reused and may have been built on an earlier
    // day.
    date_edit->setDate(_today());
    mode_combo->setCurrentIndex(0);
}

void AdvancePaymentFormWidget::_on_pt_search_text_changed(const QString& text)
{
    // Text of spaces only counts as empty and brings back the unsearched patient list at once,
    // without the pause.
    if (!text.trimmed().isEmpty()) {
        _pt_search_timer->start(SEARCH_PAUSE_MS);
        return;
    }
    // A search still waiting for the erased text must not run after the list is refilled.
    _pt_search_timer->stop();
    _load_patients();
    show_suggestions(QString());
}

void AdvancePaymentFormWidget::_do_pt_search()
{
    QLineEdit* edit = pt_combo->lineEdit();
    const QString search = edit->text().trimmed();
    if (search.isEmpty()) return;
    // The query takes the trimmed text but the box gets back exactly what was typed: "ravi "
    // searches for "ravi" and keeps its trailing space, so the user can go on with the surname.
    const QString typed = edit->text();
    const int cursor = edit->cursorPosition();
    QList<Patient> found;
    try {
        found = advances.patients(search, SEARCH_LIMIT);
    } catch (const std::exception& error) {
        form_log().warning(QStringLiteral("Patient search failed: ") + QString::fromUtf8(error.what()));
        // Leaves before the refill, so a failed search keeps the earlier choices and is only
        // logged.
        return;
    }
    fill_patient_choices(pt_combo, found);
    {
        // Keeps the chooser from announcing the restored text as a change; the block ends before
        // the suggestions are asked for.
        const QSignalBlocker quiet(pt_combo);
        edit->setText(typed);
        // Follows setText, which moves the cursor to the end.
        edit->setCursorPosition(cursor);
    }
    show_suggestions(typed);
}

void AdvancePaymentFormWidget::show_suggestions(const QString& prefix)
{
    // The form may be destroyed before the queued call runs, so the lambda holds a guarded
    // pointer.
    const QPointer<AdvancePaymentFormWidget> form = this;
    QTimer::singleShot(0, this, [form, prefix] {
        if (!form) return;
        if (QCompleter* completer = form->pt_combo->completer()) {
            // Set before complete(), which lists the matches of the current prefix; an empty
            // prefix matches every entry.
            completer->setCompletionPrefix(prefix);
            completer->complete();
        }
    });
}

void AdvancePaymentFormWidget::_save()
{
    // Reached from the Save button and from _on_nav_end; on false the callback is not run and the
    // fields stay as typed.
    if (save_typed_advance(this, advances, typed_advance())) on_save_callback();
}

bool AdvancePaymentFormWidget::has_input() const
{
    // Index 0 and -1 both mean that no patient is chosen. The amount and notes are not trimmed, so
    // a single space counts as input.
    return pt_combo->currentIndex() > 0 || !amount_input->text().isEmpty() || !notes_input->toPlainText().isEmpty();
}
