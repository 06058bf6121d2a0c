/*
 * Builds the receipt form's widgets once, wires them, puts them back to a fresh state and tells
 * whether the user has entered anything. A chosen patient leads to on_patient_selected; edited
 * figures, a changed payment status and a changed subtotal of the lines lead to recalc. reset_form
 * also stores a snapshot of the typed fields, and has_unsaved_input compares the form with it.
 * Until reset_form has run once, the snapshot holds -1 for both payment choices, so the form
 * counts as changed.
 */
#include "pages/receipts/receipt_form_widget.h"

#include "pages/receipts/billing_lines_model.h"
#include "pages/forms/searchable_combo.h"
#include "pages/receipts/receipt_form_look.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/table_style.h"
#include "ui/widgets/width_watch.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel* total_caption(const QString& text)
{
    QLabel* label = receipt_look_label(text, "receipt_total_caption");
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Shows "0.00" until another text is set. The captions of the grand total and the due amount are
// made here too, for the alignment, and get their words afterwards.
QLabel* value_label(const char* look)
{
    QLabel* label = receipt_look_label(QStringLiteral("0.00"), look);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A number input of the totals: right-aligned, its placeholder the hint.
ModernInput* figure_input(const QString& placeholder)
{
    auto* input = new ModernInput(QStringLiteral("0"));
    input->setMinimumHeight(34);
    input->setPlaceholderText(placeholder);
    input->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    input->setAlignment(Qt::AlignRight);
    return input;
}

QLabel* symbol_label(const QString& text, const char* look)
{
    QLabel* label = receipt_look_label(text, look);
    label->setFixedWidth(14);
    return label;
}

IconComboBox* choice_box(const QStringList& items)
{
    auto* box = new IconComboBox;
    box->addItems(items);
    box->setMinimumHeight(38);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    box->setProperty("look", QStringLiteral("receipt_combo"));
    return box;
}

// A field that takes the focus inside the scrolling column (by Tab, say) is brought whole into view.
void keep_focus_in_view(QScrollArea* scroll)
{
    // focusChanged belongs to the application, so it also reports focus moves outside this column;
    // the ancestor test filters those out, and `now` is null when the application loses the focus.
    // With `scroll` as the context object, the connection ends when the scroll area is deleted.
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget* /*before*/, QWidget* now) {
        if (now && scroll->widget() && scroll->widget()->isAncestorOf(now)) scroll->ensureWidgetVisible(now, 0, 8);
    });
}

}  // namespace

// setup_ui has to run before load_patients and the tab order, as the widget pointers they use have
// no value until then. The service is held by reference and has to outlive the form. on_cancel is
// called without a check, so it needs a target: calling an empty std::function throws.
ReceiptFormWidget::ReceiptFormWidget(ReceiptsService& service, std::function<void()> on_save,
                                     std::function<void()> on_cancel, QWidget* parent)
    : QWidget(parent), receipts(service), on_save_callback(std::move(on_save)), on_cancel_callback(std::move(on_cancel))
{
    setObjectName(QStringLiteral("ReceiptFormWidgetInner"));
    _pt_search_timer = new QTimer(this);
    _pt_search_timer->setSingleShot(true);
    connect(_pt_search_timer, &QTimer::timeout, this, &ReceiptFormWidget::_do_pt_search);
    setup_ui();
    load_patients();
    _tab_order = {pt_combo, f_disc_flat, f_disc_pct, f_tax, pay_mode, pay_status, amt_paid};
    install_form_navigation();
}

void ReceiptFormWidget::setup_ui()
{
    // Widgets here are made without a parent; they get one, and with it an owner, when their
    // layout is installed on a widget or added to a layout that is.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* outer_card = new ModernCard;
    outer_card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    root->addWidget(outer_card);
    auto* card_layout = new QVBoxLayout(outer_card);
    card_layout->setContentsMargins(24, 20, 24, 24);
    card_layout->setSpacing(18);

    card_layout->addWidget(receipt_look_label(QStringLiteral("New Receipt"), "receipt_heading"));
    card_layout->addWidget(
        receipt_look_label(QStringLiteral("Select a patient and reports to generate an invoice."), "receipt_subheading"));
    card_layout->addWidget(receipt_divider());

    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    // The stretch factors split the width 2 to 3: of 1001 pixels the line takes 1, the left column
    // 400 and the right one 600, as far as their minimum widths allow.
    columns->addWidget(build_left_column(), 2);
    auto* separator = new QFrame;
    separator->setFrameShape(QFrame::VLine);
    separator->setFixedWidth(1);
    separator->setProperty("look", QStringLiteral("receipt_rule"));
    columns->addWidget(separator);
    columns->addWidget(build_right_column(), 3);
    // The stretch of 1 gives the columns the spare height, so the heading and the buttons keep
    // theirs.
    card_layout->addLayout(columns, 1);
    card_layout->addWidget(receipt_divider());

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 6, 0, 0);
    buttons->addStretch();
    btn_cancel = new QPushButton(QStringLiteral("Cancel"));
    btn_cancel->setFixedSize(120, 40);
    btn_cancel->setCursor(Qt::PointingHandCursor);
    btn_cancel->setObjectName(QStringLiteral("ReceiptCancel"));
    buttons->addWidget(btn_cancel);
    buttons->addSpacing(10);
    btn_generate = new PrimaryButton(QStringLiteral("Generate"));
    btn_generate->setFixedSize(160, 40);
    buttons->addWidget(btn_generate);
    card_layout->addLayout(buttons);

    connect(btn_cancel, &QPushButton::clicked, this, [this] { on_cancel_callback(); });
    connect(btn_generate, &QPushButton::clicked, this, &ReceiptFormWidget::save);
}

QWidget* ReceiptFormWidget::build_left_column()
{
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("ReceiptLeftColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 4, 16, 4);
    layout->setSpacing(10);
    layout->addWidget(receipt_section_heading(QStringLiteral("1. Select Patient")));

    pt_combo = new IconComboBox;
    pt_combo->setEditable(true);
    // Typed text is a search, so Enter must not add it to the box as an entry.
    pt_combo->setInsertPolicy(QComboBox::NoInsert);
    pt_combo->setMinimumHeight(32);
    pt_combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    keep_width_from_entries(pt_combo);
    pass_closing_press_on(pt_combo->view()->window(), pt_combo);
    pt_combo->lineEdit()->setPlaceholderText(QStringLiteral("Type to search patient..."));
    pt_combo->setProperty("look", QStringLiteral("receipt_combo"));
    // Fires for the user's choice and not for a refill, as fill_patient_box blocks the box's
    // signals.
    connect(pt_combo, &QComboBox::currentIndexChanged, this, &ReceiptFormWidget::on_patient_selected);
    // textEdited comes from the user's typing and not from setText, so the text that _do_pt_search
    // puts back does not start another search.
    connect(pt_combo->lineEdit(), &QLineEdit::textEdited, this, &ReceiptFormWidget::_on_pt_search_text_changed);
    layout->addWidget(pt_combo);
    layout->addWidget(receipt_divider());

    auto* reports_header = new QHBoxLayout;
    reports_header->addWidget(receipt_section_heading(QStringLiteral("2. Select Reports to Invoice")));
    reports_header->addStretch();
    btn_sel_all = new SecondaryButton(QStringLiteral("Select All"));
    reports_header->addWidget(btn_sel_all);
    // As wide as the wider of its two texts needs under the sheet's font and padding, at least 120.
    btn_sel_all->ensurePolished();
    int sel_all_width = 120;
    // "Select All" comes last so that the button is left showing it. With width hints of 131 and
    // 110, the result goes from 120 to 131 and stays there; the fixed size then keeps the header
    // still when _toggle_all swaps the texts.
    for (const QString& text : {QStringLiteral("Deselect All"), QStringLiteral("Select All")}) {
        btn_sel_all->setText(text);
        sel_all_width = std::max(sel_all_width, btn_sel_all->sizeHint().width());
    }
    btn_sel_all->setFixedSize(sel_all_width, 30);
    connect(btn_sel_all, &QPushButton::clicked, this, &ReceiptFormWidget::_toggle_all);
    layout->addLayout(reports_header);

    layout->addWidget(receipt_look_label(QStringLiteral("Click a card to select \u00B7 Multiple = merged invoice"), "receipt_hint"));

    reports_scroll = new QScrollArea;
    reports_scroll->setWidgetResizable(true);
    reports_scroll->setFrameShape(QFrame::NoFrame);
    reports_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    reports_scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    reports_scroll->setObjectName(QStringLiteral("ReceiptReportsScroll"));
    reports_container = new QWidget;
    reports_layout = new QVBoxLayout(reports_container);
    reports_layout->setContentsMargins(8, 8, 8, 8);
    reports_layout->setSpacing(7);
    reports_scroll->setWidget(reports_container);
    layout->addWidget(reports_scroll, 1);
    return column;
}

QWidget* ReceiptFormWidget::build_right_column()
{
    // The whole column scrolls on a short window; its content never shrinks below what it needs,
    // so no row lies over another.
    auto* scroll = new QScrollArea;
    _column = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setObjectName(QStringLiteral("ReceiptTotalsScroll"));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("ReceiptRightColumn"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 4, 16, 4);
    layout->setSpacing(10);

    layout->addWidget(receipt_section_heading(QStringLiteral("3. Invoice Items")));
    // The form is the parent because a view does not own the model set on it.
    billing_lines = new BillingLinesModel(this);
    items_table = new QTableView;
    items_table->setObjectName(QStringLiteral("ReceiptItemsTable"));
    items_table->setModel(billing_lines);
    // The header has no sections until the model is set, so the resize modes have to follow
    // setModel.
    items_table->horizontalHeader()->setSectionResizeMode(BillingLinesModel::NAME, QHeaderView::Stretch);
    // Fits the columns from PRICE to the last to their contents. NAME has to stay below PRICE in
    // the enum, or this loop would undo its stretch.
    for (int column = BillingLinesModel::PRICE; column < BillingLinesModel::COLUMN_COUNT; ++column) {
        items_table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    items_table->verticalHeader()->hide();
    items_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    items_table->setFrameShape(QFrame::NoFrame);
    apply_fluent_table_style(items_table);
    // Ties the totals to the lines: a changed subtotal reruns recalc without a call from the
    // table.
    connect(billing_lines, &BillingLinesModel::subtotal_changed, this, &ReceiptFormWidget::recalc);
    layout->addWidget(items_table);
    fit_items_table();
    // The name's column takes what the figures leave of the view, so its lines wrap anew as the
    // view widens or narrows.
    on_width_change(items_table->viewport(), [this] { fit_items_table(); });
    layout->addWidget(receipt_divider());
    layout->addWidget(receipt_section_heading(QStringLiteral("4. Payment & Totals")));

    auto* pay_grid = new QGridLayout;
    pay_grid->setHorizontalSpacing(16);
    pay_grid->setVerticalSpacing(6);
    pay_grid->setContentsMargins(0, 0, 0, 0);
    for (int column = 0; column < 3; ++column) pay_grid->setColumnStretch(column, 1);
    pay_grid->addWidget(receipt_look_label(QStringLiteral("Mode"), "receipt_pay_caption"), 0, 0);
    pay_grid->addWidget(receipt_look_label(QStringLiteral("Status"), "receipt_pay_caption"), 0, 1);
    pay_grid->addWidget(receipt_look_label(QStringLiteral("Amount Paid"), "receipt_pay_caption"), 0, 2);
    // "Cash" has to stay first, since reset_form returns to index 0; the same holds for the status
    // a new receipt starts with.
    pay_mode = choice_box({QStringLiteral("Cash"), QStringLiteral("UPI"), QStringLiteral("Card"),
                           QStringLiteral("Bank Transfer"), QStringLiteral("Online")});
    pay_status = choice_box(PAYMENT_STATUSES);
    // Connected after the box is filled: adding the first entry makes it current, which would call
    // recalc while the total labels do not exist yet.
    connect(pay_status, &QComboBox::currentTextChanged, this, &ReceiptFormWidget::recalc);
    amt_paid = new ModernInput(QStringLiteral("0"));
    amt_paid->setMinimumHeight(38);
    amt_paid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // textChanged, unlike textEdited, also reports text set by the program, as in reset_form.
    connect(amt_paid, &QLineEdit::textChanged, this, &ReceiptFormWidget::recalc);
    pay_grid->addWidget(pay_mode, 1, 0);
    pay_grid->addWidget(pay_status, 1, 1);
    pay_grid->addWidget(amt_paid, 1, 2);
    layout->addLayout(pay_grid);
    layout->addWidget(receipt_divider());

    auto* totals = new QGridLayout;
    totals->setHorizontalSpacing(12);
    totals->setVerticalSpacing(8);
    totals->setContentsMargins(0, 4, 0, 4);
    totals->setColumnStretch(0, 0);
    for (int column = 1; column < 4; ++column) totals->setColumnStretch(column, 1);
    // The advance grid below has the same minimum, spacing and left margin, so the values of both
    // start in line as long as no caption needs more than 90 pixels.
    totals->setColumnMinimumWidth(0, 90);
    totals->addWidget(total_caption(QStringLiteral("Subtotal:")), 0, 0);
    lbl_subtot = value_label("receipt_subtotal");
    totals->addWidget(lbl_subtot, 0, 1, 1, 3);

    totals->addWidget(total_caption(QStringLiteral("Discount:")), 1, 0);
    // The two discounts share one widget that spans the value columns; equal stretch factors give
    // both inputs the same share of its width.
    auto* discount = new QWidget;
    discount->setObjectName(QStringLiteral("ReceiptDiscount"));
    discount->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* discount_row = new QHBoxLayout(discount);
    discount_row->setContentsMargins(0, 0, 0, 0);
    discount_row->setSpacing(6);
    // The flat amount is always marked in rupees, whatever symbol the settings hold.
    discount_row->addWidget(symbol_label(QStringLiteral("\u20B9"), "receipt_symbol"));
    f_disc_flat = figure_input(QStringLiteral("Flat"));
    discount_row->addWidget(f_disc_flat, 1);
    QLabel* plus = symbol_label(QStringLiteral("+"), "receipt_plus");
    plus->setAlignment(Qt::AlignCenter);
    discount_row->addWidget(plus);
    f_disc_pct = figure_input(QStringLiteral("%"));
    discount_row->addWidget(f_disc_pct, 1);
    discount_row->addWidget(symbol_label(QStringLiteral("%"), "receipt_symbol"));
    totals->addWidget(discount, 1, 1, 1, 3);

    totals->addWidget(total_caption(QStringLiteral("Tax %:")), 2, 0);
    f_tax = figure_input(QStringLiteral("0"));
    totals->addWidget(f_tax, 2, 1, 1, 3);
    for (QLineEdit* input : {f_disc_flat, f_disc_pct, f_tax}) {
        connect(input, &QLineEdit::textChanged, this, &ReceiptFormWidget::recalc);
    }
    layout->addLayout(totals);

    // Twice the height of receipt_divider and with a look of its own, hence not made by that
    // function.
    auto* grand_rule = new QFrame;
    grand_rule->setFrameShape(QFrame::HLine);
    grand_rule->setFixedHeight(2);
    grand_rule->setProperty("look", QStringLiteral("receipt_grand_rule"));
    layout->addWidget(grand_rule);

    auto* grand_card = new QWidget;
    // Lets the plain widget paint the background and border the style sheet gives it.
    grand_card->setAttribute(Qt::WA_StyledBackground);
    grand_card->setObjectName(QStringLiteral("ReceiptGrandCard"));
    auto* grand_row = new QHBoxLayout(grand_card);
    grand_row->setContentsMargins(12, 8, 12, 8);
    grand_row->setSpacing(12);
    QLabel* grand_caption = value_label("receipt_grand_caption");
    grand_caption->setObjectName(QStringLiteral("ReceiptGrandCaption"));
    grand_caption->setText(QStringLiteral("Grand Total:"));
    grand_row->addWidget(grand_caption);
    lbl_grand = value_label("receipt_grand");
    lbl_grand->setObjectName(QStringLiteral("ReceiptGrandValue"));
    grand_row->addWidget(lbl_grand, 1);
    layout->addWidget(grand_card);
    lbl_bill_refusal = new QLabel;
    lbl_bill_refusal->setWordWrap(true);
    lbl_bill_refusal->setProperty("look", QStringLiteral("receipt_refusal"));
    // A hidden widget takes no room in the layout, so the rows below move down only while a
    // refusal shows.
    lbl_bill_refusal->hide();
    layout->addWidget(lbl_bill_refusal);

    auto* advance_due = new QGridLayout;
    advance_due->setHorizontalSpacing(12);
    advance_due->setVerticalSpacing(4);
    advance_due->setContentsMargins(0, 4, 0, 0);
    advance_due->setColumnStretch(0, 0);
    advance_due->setColumnStretch(1, 1);
    advance_due->setColumnMinimumWidth(0, 90);
    advance_due->addWidget(total_caption(QStringLiteral("Advance:")), 0, 0);
    lbl_advance = value_label("receipt_advance");
    advance_due->addWidget(lbl_advance, 0, 1);
    lbl_advance_ref = new QLabel;
    lbl_advance_ref->setWordWrap(true);
    lbl_advance_ref->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl_advance_ref->setProperty("look", QStringLiteral("receipt_advance_ref"));
    advance_due->addWidget(lbl_advance_ref, 1, 0, 1, 2);
    advance_due->addWidget(receipt_divider(), 2, 0, 1, 2);
    QLabel* due_caption = value_label("receipt_due_caption");
    due_caption->setText(QStringLiteral("Due Amount:"));
    advance_due->addWidget(due_caption, 3, 0);
    lbl_due = value_label("receipt_due");
    advance_due->addWidget(lbl_due, 3, 1);
    layout->addLayout(advance_due);
    // Takes the height left over on a tall window, so the rows stay together at the top.
    layout->addStretch();

    scroll->setWidget(content);
    keep_focus_in_view(scroll);
    return scroll;
}

void ReceiptFormWidget::reset_form()
{
    // The reload emits no index change, so on_patient_selected does not run and clear_cards has to
    // follow.
    load_patients();
    clear_cards();
    for (ModernInput* input : {f_disc_flat, f_disc_pct, f_tax}) input->setText(QStringLiteral("0"));
    pay_mode->setCurrentIndex(0);
    pay_status->setCurrentIndex(0);
    amt_paid->setText(QStringLiteral("0"));
    // Setting a field to the text it already holds emits nothing, so this call makes sure that the
    // totals are worked out from the finished state.
    recalc();
    // Taken after the last field is set; an earlier snapshot could differ from the fresh form, and
    // has_unsaved_input would then report input nobody made.
    _fresh_input = typed_input();
    // A new receipt starts at the top, wherever the last one ended: the field the form would give
    // the focus back to would bring the column's lower fields into view again.
    if (QWidget* kept = focusWidget()) kept->clearFocus();
    for (QScrollArea* area : {reports_scroll, _column}) area->verticalScrollBar()->setValue(0);
}

// The figures are kept as raw text, not as numbers, so "0.00" or an empty field counts as a change
// from "0".
ReceiptFormWidget::TypedInput ReceiptFormWidget::typed_input() const
{
    return {.figures = {f_disc_flat->text(), f_disc_pct->text(), f_tax->text(), amt_paid->text()},
            .pay_mode = pay_mode->currentIndex(),
            .pay_status = pay_status->currentIndex()};
}

// One line is enough to count, even with the fields untouched. Without lines, a tax changed from
// "0" to "5" gives true, and typing "0" again gives false.
bool ReceiptFormWidget::has_unsaved_input() const
{
    return billing_lines->rowCount() > 0 || typed_input() != _fresh_input;
}
