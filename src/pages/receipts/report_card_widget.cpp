/*
 * Draws one billable report as a clickable card and keeps its checked state. The constructor lays
 * out tick, details and price once; after that a press and a call from code both go through
 * setChecked, which updates the state, the tick and the style before it tells the callback.
 * mark_receipted adds to the price column that _build leaves in a member, and disables the card so
 * that presses no longer reach it.
 */
#include "pages/receipts/report_card_widget.h"

#include "core/test_abbreviations.h"
#include "operations/receipts/receipt_currency.h"
#include "pages/receipts/check_circle.h"
#include "pages/receipts/receipt_form_look.h"
#include "ui/restyle.h"
#include "ui/widgets/elided_label.h"

#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

ReportCardWidget::ReportCardWidget(const BillableReport& report, const QStringList& test_names, const QString& currency,
                                   QWidget* parent)
    : QWidget(parent), report_data(report)
{
    // A style sheet paints a plain QWidget subclass only with a styled background.
    setAttribute(Qt::WA_StyledBackground);
    // The fixed vertical policy takes the height from the layout's hint, and these bounds limit
    // it: a hint of 50 gives 64, a hint of 95 gives 80.
    setMinimumHeight(64);
    setMaximumHeight(80);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // Sets the unchecked look directly, as setChecked would use the tick, which does not exist
    // until _build has run.
    _apply_style(false);
    _build(test_names, currency);
}

void ReportCardWidget::_build(const QStringList& test_names, const QString& currency)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 14, 8);
    row->setSpacing(10);
    row->setAlignment(Qt::AlignVCenter);

    _cb_widget = new CheckCircle(this);
    row->addWidget(_cb_widget, 0, Qt::AlignVCenter);

    auto* info = new QVBoxLayout;
    info->setContentsMargins(0, 0, 0, 0);
    info->setSpacing(3);
    info->setAlignment(Qt::AlignVCenter);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    QLabel* number =
        receipt_look_label(QStringLiteral("Report #") + QString::number(report_data.report_id), "receipt_card_number");
    // The date gives way before the price does in a narrow column.
    auto* date = new ElidedLabel(QStringLiteral("\u00B7 ") + report_data.report_date);
    date->setProperty("look", QStringLiteral("receipt_card_detail"));
    top->addWidget(number);
    top->addWidget(date);
    top->addStretch();
    QStringList short_names;
    // Names are shortened before they are joined, so a comma inside one name does not split it.
    for (const QString& name : test_names) short_names << abbreviate_test_name(name);
    const QString& stored = report_data.test_names;
    // A long list ends in "…" so the price beside it stays whole in a narrow column.
    auto* tests = new ElidedLabel(test_names.isEmpty() ? stored : short_names.join(QStringLiteral(", ")));
    tests->setProperty("look", QStringLiteral("receipt_card_detail"));
    // The tooltip carries the full names, since the label may be both abbreviated and cut short.
    tests->setToolTip(test_names.isEmpty() ? stored : test_names.join(QStringLiteral(", ")));
    info->addLayout(top);
    info->addWidget(tests);
    // The stretch of 1 gives spare width to the details; the price column has none and keeps to
    // what it needs.
    row->addLayout(info, 1);

    QLabel* price = receipt_look_label(currency_amount(currency, report_data.total_price), "receipt_card_price");
    price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    price->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // A badge goes under the price, not beside it, so a narrow column keeps both whole.
    _price_column = new QVBoxLayout;
    _price_column->setContentsMargins(0, 0, 0, 0);
    _price_column->setSpacing(3);
    _price_column->setAlignment(Qt::AlignVCenter);
    _price_column->addWidget(price, 0, Qt::AlignRight);
    row->addLayout(_price_column);
}

// Meant for one call per card, as each call adds another badge. The checked state is left as it
// is, and setChecked still works from code on a disabled card.
void ReportCardWidget::mark_receipted()
{
    setEnabled(false);
    setToolTip(QStringLiteral("Already receipted"));
    auto* badge = new QLabel(QStringLiteral("\u2713 Receipted"), this);
    badge->setObjectName(QStringLiteral("ReceiptedBadge"));
    // The label's own hint misses the sheet's bold 10 px font, padding and border.
    QFont badge_font = badge->font();
    badge_font.setPixelSize(10);
    badge_font.setWeight(QFont::Bold);
    // The width is measured in the bold 10 px font and the extras are added on top: a text 60 px
    // wide gives a minimum of 60 + 12 + 2 + 4 = 78.
    badge->setMinimumWidth(QFontMetrics(badge_font).horizontalAdvance(badge->text()) + 2 * 6 + 2 + 4);
    _price_column->addWidget(badge, 0, Qt::AlignRight);
}

void ReportCardWidget::_apply_style(bool checked) { restyle(this, "checked", checked); }

void ReportCardWidget::setChecked(bool val)
{
    // Stored before the callback runs, so a callback that asks isChecked() gets the new state. A
    // callback that calls setChecked on the same card enters itself again.
    _checked = val;
    _cb_widget->set_checked(val);
    _apply_style(val);
    if (_on_change_cb) _on_change_cb(val);
}

// There is one slot, not a list: a second call drops the first callback, and an empty function
// turns the notice off.
void ReportCardWidget::connect_changed(std::function<void(bool)> cb) { _on_change_cb = std::move(cb); }

void ReportCardWidget::mousePressEvent(QMouseEvent* event)
{
    // The button is not looked at, so a right press toggles as well. The callback runs inside this
    // call and must not delete the card, because the base handler is still to run on it.
    setChecked(!_checked);
    QWidget::mousePressEvent(event);
}
