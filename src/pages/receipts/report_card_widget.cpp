#include "pages/receipts/report_card_widget.h"

#include "core/test_abbreviations.h"
#include "operations/receipts/receipt_currency.h"
#include "pages/receipts/check_circle.h"
#include "pages/receipts/receipt_form_look.h"
#include "ui/theme.h"
#include "ui/widgets/color_tint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

QString small_style() { return receipt_label_style(current_theme.text_secondary, 11, 400); }

}  // namespace

ReportCardWidget::ReportCardWidget(const BillableReport& report, const QStringList& test_names, const QString& currency,
                                   QWidget* parent)
    : QWidget(parent), report_data(report)
{
    // A style sheet paints a plain QWidget subclass only with a styled background.
    setAttribute(Qt::WA_StyledBackground);
    setMinimumHeight(64);
    setMaximumHeight(80);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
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
    auto* number = new QLabel(QStringLiteral("Report #") + QString::number(report_data.report_id));
    number->setStyleSheet(receipt_label_style(current_theme.text_primary, 14, 600));
    auto* date = new QLabel(QStringLiteral("\u00B7 ") + report_data.report_date);
    date->setStyleSheet(small_style());
    top->addWidget(number);
    top->addWidget(date);
    top->addStretch();
    QStringList short_names;
    for (const QString& name : test_names) short_names << abbreviate_test_name(name);
    const QString& stored = report_data.test_names;
    auto* tests = new QLabel(test_names.isEmpty() ? stored : short_names.join(QStringLiteral(", ")));
    tests->setStyleSheet(small_style());
    tests->setToolTip(test_names.isEmpty() ? stored : test_names.join(QStringLiteral(", ")));
    info->addLayout(top);
    info->addWidget(tests);
    row->addLayout(info, 1);

    auto* price = new QLabel(currency_amount(currency, report_data.total_price));
    price->setStyleSheet(receipt_label_style(current_theme.primary, 14, 700));
    price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    price->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(price, 0, Qt::AlignVCenter);
}

void ReportCardWidget::_apply_style(bool checked)
{
    const Theme& theme = current_theme;
    // Translucent primary tints as rgba(): an alpha appended to "#RRGGBB" reads as #AARRGGBB.
    const QString selector = QStringLiteral("\n                ReportCardWidget {\n");
    const QString indent = QStringLiteral("                    ");
    const QString close = QStringLiteral("                }\n");
    if (checked) {
        setStyleSheet(selector + indent + QStringLiteral("background: ") + color_tint(theme.primary, 0x12)
                      + QStringLiteral(";\n") + indent + QStringLiteral("border: 1.5px solid ") + theme.primary
                      + QStringLiteral(";\n") + indent + QStringLiteral("border-radius: 8px;\n") + close
                      + QStringLiteral("            "));
        return;
    }
    setStyleSheet(selector + indent + QStringLiteral("background: ") + theme.bg_surface + QStringLiteral(";\n") + indent
                  + QStringLiteral("border: 1.5px solid ") + theme.border + QStringLiteral(";\n") + indent
                  + QStringLiteral("border-radius: 8px;\n") + close
                  + QStringLiteral("                ReportCardWidget:hover {\n") + indent
                  + QStringLiteral("border-color: ") + color_tint(theme.primary, 0x80) + QStringLiteral(";\n") + indent
                  + QStringLiteral("background: ") + color_tint(theme.primary, 0x06) + QStringLiteral(";\n") + close
                  + QStringLiteral("            "));
}

void ReportCardWidget::setChecked(bool val)
{
    _checked = val;
    _cb_widget->set_checked(val);
    _apply_style(val);
    if (_on_change_cb) _on_change_cb(val);
}

void ReportCardWidget::connect_changed(std::function<void(bool)> cb) { _on_change_cb = std::move(cb); }

void ReportCardWidget::mousePressEvent(QMouseEvent* event)
{
    setChecked(!_checked);
    QWidget::mousePressEvent(event);
}
