// The left column of the new-receipt form: finding the patient and ticking the reports.
#include "core/isolated_text.h"
#include "pages/forms/searchable_combo.h"
#include "pages/receipts/receipt_form_look.h"
#include "pages/receipts/receipt_form_widget.h"
#include "pages/receipts/report_card_widget.h"
#include "ui/icon_combo_box.h"
#include "ui/message_box.h"
#include "ui/save_error_text.h"
#include "ui/widgets/buttons.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

constexpr int kSearchPauseMs = 300;

}  // namespace

QString ReceiptFormWidget::patient_entry_text(const BillablePatient& patient)
{
    const int reports = patient.report_count;
    const int receipted = patient.receipted_count;
    QString marker;
    // Without the test for `reports > 0`, a patient with no reports would count as fully
    // receipted, as 0 equals 0. With 3 of 3 the marker has no numbers, with 1 of 3 it reads 1/3,
    // and with none receipted it stays empty.
    if (reports > 0 && receipted == reports) {
        marker = QStringLiteral("  [\u2714 Receipted]");
    } else if (receipted > 0) {
        marker = QStringLiteral("  [\u2714 %1/%2 Receipted]").arg(receipted).arg(reports);
    }
    // The trim drops the space left after "Last:" when the report date is empty.
    return (isolated(patient.full_name()) + marker + QStringLiteral("  |  Reports: ") + QString::number(reports)
            + QStringLiteral("  |  Last: ") + patient.last_report_date)
        .trimmed();
}

void ReceiptFormWidget::fill_patient_box(const QList<BillablePatient>& rows)
{
    // Clearing and refilling would otherwise emit currentIndexChanged and run on_patient_selected,
    // which drops the cards and the ticked reports while the user is still searching.
    const QSignalBlocker quiet(pt_combo);
    pt_combo->clear();
    pt_combo->addItem(QString());
    QStringList texts;
    for (const BillablePatient& row : rows) {
        const QString text = patient_entry_text(row);
        // The entry carries the whole patient, which on_patient_selected reads back; the blank
        // entry carries no data and so converts to no patient.
        pt_combo->addItem(text, QVariant::fromValue(row));
        texts << text;
    }
    // The blank first entry stands for no patient chosen; the list offers patients only, and
    // none when there is none to bill.
    if (auto* list = qobject_cast<QListView*>(pt_combo->view())) list->setRowHidden(0, true);
    // Owned by the line edit, which deletes the completer it replaces.
    auto* completer = new QCompleter(texts, pt_combo->lineEdit());
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    // The database chose the rows, by phone and id as well as by name: the popup lists them all.
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->popup()->setObjectName(QStringLiteral("ReceiptPatientPopup"));
    pt_combo->setCompleter(completer);
    pass_closing_press_on(completer->popup(), pt_combo);
    show_completer_picks(pt_combo, completer);
}

QList<BillablePatient> ReceiptFormWidget::billable_patients(const QString& search)
{
    try {
        return receipts.billable_patients(search, PATIENT_CHOICES);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to load patients:\n") + error_text(error));
    }
    return {};
}

void ReceiptFormWidget::load_patients() { fill_patient_box(billable_patients({})); }

void ReceiptFormWidget::_on_pt_search_text_changed(const QString& text)
{
    // Emptied text skips the pause and brings back the latest patients at once. A timer still
    // running from earlier typing then ends in _do_pt_search, which returns on an empty needle.
    if (!text.trimmed().isEmpty()) {
        _pt_search_timer->start(kSearchPauseMs);
        return;
    }
    load_patients();
    // The popup opens on a later pass of the event loop, after the edit signal has been handled.
    // The completer is looked up there rather than captured, since another refill may have deleted
    // this one.
    QTimer::singleShot(0, this, [this] {
        if (QCompleter* completer = pt_combo->completer()) {
            completer->setCompletionPrefix(QString());
            completer->complete();
        }
    });
}

void ReceiptFormWidget::_do_pt_search()
{
    QLineEdit* edit = pt_combo->lineEdit();
    const QString needle = edit->text().trimmed();
    if (needle.isEmpty()) return;
    // Text and cursor are saved before the refill, which empties the edit field. The untrimmed
    // text is kept, so a space typed before the next word survives.
    const QString typed = edit->text();
    const int cursor = edit->cursorPosition();
    const QList<BillablePatient> matches = billable_patients(needle);
    {
        // The blocker inside fill_patient_box restores the blocked state it found, so the box
        // stays silent until this block ends.
        const QSignalBlocker quiet(pt_combo);
        fill_patient_box(matches);
        edit->setText(typed);
        edit->setCursorPosition(cursor);
    }
    QTimer::singleShot(0, this, [this, typed] {
        if (QCompleter* completer = pt_combo->completer()) {
            completer->setCompletionPrefix(typed);
            completer->complete();
        }
    });
}

// Removes the cards, the "none" label and the stretch alike; the stretch has no widget. The
// widgets are deleted later by the event loop, so the list of card pointers is emptied here. It
// does not call recalc itself: on_patient_selected and reset_form do so afterwards.
void ReceiptFormWidget::clear_cards()
{
    while (QLayoutItem* item = reports_layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    _report_cards.clear();
    _report_tests.clear();
    selected_reports.clear();
    btn_sel_all->setText(QStringLiteral("Select All"));
    _rebuild_items();
    _update_advance_info();
}

void ReceiptFormWidget::on_patient_selected(int idx)
{
    clear_cards();
    const QVariant patient = pt_combo->itemData(idx);
    if (patient.canConvert<BillablePatient>()) {
        try {
            show_cards(patient.value<BillablePatient>());
        } catch (const std::exception& error) {
            // A failure half-way may leave tests or cards behind; clearing again keeps a partial
            // list from being offered for billing.
            clear_cards();
            show_error(this, QStringLiteral("Error"),
                       QStringLiteral("Failed to load the patient's reports:\n") + error_text(error));
        }
    }
    recalc();
}

void ReceiptFormWidget::show_cards(const BillablePatient& patient)
{
    _currency = receipts.currency();
    const QList<BillableReport> reports = receipts.billable_reports(patient.id);
    const QList<qint64> receipted = receipts.receipted_report_ids(patient.id);
    for (const BillableTest& test : receipts.billable_tests(patient.id)) _report_tests[test.report_id] << test;
    for (const BillableReport& report : reports) {
        QStringList test_names;
        for (const BillableTest& test : _report_tests.value(report.report_id)) test_names << test.test_name;
        auto* card = new ReportCardWidget(report, test_names, _currency);
        if (receipted.contains(report.report_id)) {
            card->mark_receipted();
        } else {
            card->connect_changed([this](bool) { _on_selection_changed(); });
        }
        reports_layout->addWidget(card);
        _report_cards << card;
    }
    if (reports.isEmpty()) {
        QLabel* none = receipt_look_label(QStringLiteral("No unbilled reports found for this patient."), "receipt_none");
        none->setAlignment(Qt::AlignCenter);
        reports_layout->addWidget(none);
    }
    reports_layout->addStretch();
}

void ReceiptFormWidget::_toggle_all()
{
    QList<ReportCardWidget*> enabled;
    for (ReportCardWidget* card : _report_cards) {
        if (card->isEnabled()) enabled << card;
    }
    // With 2 of 3 enabled cards ticked this is false, so the click ticks all three and the button
    // turns to "Deselect All"; the next click finds all ticked and unticks them.
    const bool all_ticked =
        !enabled.isEmpty() && std::all_of(enabled.begin(), enabled.end(), [](auto* card) { return card->isChecked(); });
    for (ReportCardWidget* card : enabled) card->setChecked(!all_ticked);
    btn_sel_all->setText(all_ticked ? QStringLiteral("Select All") : QStringLiteral("Deselect All"));
    _on_selection_changed();
}

void ReceiptFormWidget::_on_selection_changed()
{
    // The selection is rebuilt from the cards rather than adjusted by the one that changed, so the
    // order of clicks does not matter. It has to be complete before the lines and the advance are
    // worked out.
    selected_reports.clear();
    for (const ReportCardWidget* card : _report_cards) {
        if (card->isChecked()) selected_reports << card->report_data;
    }
    _rebuild_items();
    _update_advance_info();
    recalc();
}
