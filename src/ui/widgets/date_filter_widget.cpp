/*
 * Builds a row of controls that turns a chosen mode and up to two dates into a yes or no for a
 * row's date text. A change of mode or of either date ends in filterChanged(), after which
 * matches() reads the controls afresh, so the controls themselves hold the filter's state. Stored
 * texts go through _parse(), which tries the patterns of FORMATS with parse_date_pattern().
 */
#include "ui/widgets/date_filter_widget.h"

#include "ui/icon_combo_box.h"
#include "ui/icon_loader.h"
#include "ui/theme.h"
#include "ui/widgets/date_text.h"
#include "ui/widgets/icon_date_edit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// Tried from first to last by _parse(). Slashed dates are read day first, so 03/04/2024 is 3
// April.
const QStringList DateFilterWidget::FORMATS = {
    QStringLiteral("%Y-%m-%d"), QStringLiteral("%d %b %Y"),          QStringLiteral("%d-%b-%Y"),
    QStringLiteral("%d/%m/%Y"), QStringLiteral("%Y-%m-%d %H:%M:%S"), QStringLiteral("%d %b %Y %H:%M"),
};

DateFilterWidget::DateFilterWidget(QWidget* parent) : QWidget(parent)
{
    const Theme& t = current_theme;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    combo_wrapper = new QWidget;
    combo_wrapper->setFixedHeight(38);
    combo_wrapper->setMinimumWidth(140);
    auto* wrapper_layout = new QHBoxLayout(combo_wrapper);
    wrapper_layout->setContentsMargins(0, 0, 0, 0);
    wrapper_layout->setSpacing(0);

    mode_combo = new IconComboBox;
    mode_combo->addItems({QStringLiteral("All Dates"), QStringLiteral("Specific Date"), QStringLiteral("Date Range")});
    mode_combo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    mode_combo->setObjectName(QStringLiteral("DateFilterMode"));
    // Connected after addItems(): the first item added becomes current, and the slot would then
    // use from_date before it is made.
    connect(mode_combo, &QComboBox::currentIndexChanged, this, &DateFilterWidget::_on_mode_changed);
    wrapper_layout->addWidget(mode_combo);

    filter_icon = new QLabel(combo_wrapper);
    filter_icon->setPixmap(load_svg_icon(QStringLiteral("calendar"), t.text_secondary, 16).pixmap(16, 16));
    filter_icon->setObjectName(QStringLiteral("DateFilterIcon"));
    filter_icon->setFixedSize(16, 16);
    // The icon is in no layout, so it is placed by hand: (38 - 16) / 2 = 11 centres it in the
    // wrapper's height.
    filter_icon->move(10, 11);
    // Lets clicks on the icon reach the combo box beneath it.
    filter_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    filter_icon->raise();
    layout->addWidget(combo_wrapper);

    from_date = make_date_edit();
    layout->addWidget(from_date);

    to_label = new QLabel(QStringLiteral("to"));
    to_label->setObjectName(QStringLiteral("DateFilterTo"));
    to_label->hide();
    layout->addWidget(to_label);

    to_date = make_date_edit();
    layout->addWidget(to_date);

    clear_btn = new QPushButton;
    clear_btn->setToolTip(QStringLiteral("Clear date filter"));
    clear_btn->setFixedHeight(38);
    clear_btn->setCursor(Qt::PointingHandCursor);
    clear_btn->setIcon(load_svg_icon(QStringLiteral("x"), t.error, 16));
    clear_btn->setObjectName(QStringLiteral("DateFilterClear"));
    connect(clear_btn, &QPushButton::clicked, this, &DateFilterWidget::clear);
    layout->addWidget(clear_btn);
}

// The edit has no parent until the caller adds it to the layout. Hidden explicitly, it stays
// hidden when the filter is shown, until _on_mode_changed() reveals it.
IconDateEdit* DateFilterWidget::make_date_edit()
{
    auto* edit = new IconDateEdit;
    edit->setCalendarPopup(true);
    edit->setDate(QDate::currentDate());
    edit->setFixedHeight(38);
    edit->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
    connect(edit, &QDateEdit::dateChanged, this, &DateFilterWidget::filterChanged);
    edit->hide();
    return edit;
}

void DateFilterWidget::clear() { mode_combo->setCurrentIndex(MODE_ALL); }

// The mode goes first, so a signal from the dates comes when every row already matches. Listeners
// may hear filterChanged() up to three times, or not at all if nothing changes.
void DateFilterWidget::reset()
{
    clear();
    from_date->setDate(QDate::currentDate());
    to_date->setDate(QDate::currentDate());
}

void DateFilterWidget::_on_mode_changed(int idx)
{
    // A specific date uses from_date alone; a range adds the label and to_date.
    from_date->setVisible(idx >= MODE_SPECIFIC);
    to_label->setVisible(idx == MODE_RANGE);
    to_date->setVisible(idx == MODE_RANGE);
    emit filterChanged();
}

std::optional<QDate> DateFilterWidget::_parse(const QVariant& raw)
{
    QString text = raw.toString();
    if (text.isEmpty()) return std::nullopt;
    // With the step below, "2024-05-01 13:45:10.123" becomes "2024-05-01 13:45:10", which the
    // fifth pattern reads.
    text = text.trimmed();
    // Fractional seconds of a stored time stamp.
    if (const qsizetype dot = text.indexOf(QLatin1Char('.')); dot >= 0) text.truncate(dot);
    for (const QString& format : FORMATS) {
        if (const auto date = parse_date_pattern(text, format)) return date;
    }
    return std::nullopt;
}

bool DateFilterWidget::lets_every_date_through() const { return mode_combo->currentIndex() == MODE_ALL; }

bool DateFilterWidget::matches(const QString& date_str) const
{
    if (lets_every_date_through()) return true;
    const int mode = mode_combo->currentIndex();
    const auto parsed = _parse(date_str);
    // Empty or unreadable text matches only under "All Dates".
    if (!parsed) return false;
    if (mode == MODE_SPECIFIC) return *parsed == from_date->date();
    // The ends may be picked in either order: from 10 May to 1 May still lets 5 May through, and
    // both end days count.
    const QDate lo = std::min(from_date->date(), to_date->date());
    const QDate hi = std::max(from_date->date(), to_date->date());
    return lo <= *parsed && *parsed <= hi;
}
