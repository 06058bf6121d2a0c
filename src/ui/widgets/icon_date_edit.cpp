/*
 * A date edit styled from the current theme, whose calendar popup is built only when something
 * first needs it. A left press outside the drop-down zone is turned into one inside it, so
 * QDateEdit's own popup logic does the opening. The mouse, the keyboard and calendarWidget() each
 * go through ensure_calendar() before the base class acts. Painting and press handling share the
 * drop-down width constant, which has to agree with the width in the style sheet.
 */
#include "ui/widgets/icon_date_edit.h"

#include "ui/icon_loader.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/color_tint.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {

constexpr int kDropDownWidth = 32;
constexpr int kChevronSize = 14;
// (32 - 14) / 2 = 9 px on each side of the chevron within the zone.
constexpr int kChevronInset = (kDropDownWidth - kChevronSize) / 2;
// Measured from the right edge; it must stay below kDropDownWidth, or a redirected press would
// miss the drop-down.
constexpr int kPressInset = 15;
// A line edit keeps 2 px on either side of its text, and the cursor needs one more.
constexpr int kLineEditTextRoom = 5;

// The arguments fill the placeholders by number, not by where they stand in the text: %7 appears
// before %6, yet ON_ACCENT stays last in the list.
QString calendar_style(const Theme& t)
{
    return QStringLiteral(
               "QCalendarWidget QWidget { background-color: %1; color: %2; }"
               "QCalendarWidget QToolButton { background-color: transparent; color: %2; font-weight: 600; "
               "padding: 4px; border-radius: 4px; }"
               "QCalendarWidget QToolButton:hover { background-color: %3; }"
               "QCalendarWidget QMenu { background-color: %1; color: %2; border: 1px solid %4; }"
               "QCalendarWidget QSpinBox { background-color: %1; color: %2; border: 1px solid %4; }"
               "QCalendarWidget QAbstractItemView:enabled { background-color: %1; color: %2; "
               "selection-background-color: %5; selection-color: %7; outline: none; }"
               "QCalendarWidget QAbstractItemView:disabled { color: %6; }"
               "#qt_calendar_navigationbar { background-color: %1; border-bottom: 1px solid %4; }")
        .arg(t.bg_surface, t.text_primary, color_tint(t.primary, 0x20), t.border, t.primary, t.text_secondary, ON_ACCENT);
}

}  // namespace

IconDateEdit::IconDateEdit(QWidget* parent) : QDateEdit(parent)
{
    const Theme& t = current_theme;
    setCalendarPopup(true);
    // The style takes the drop-down's width from the text's room besides the padding, so the
    // right padding is only what the 36 px zone holds beyond the drop-down.
    setStyleSheet(QStringLiteral("QDateEdit { background-color: %1; border: 1px solid %2; border-radius: 4px; "
                                 "padding: 8px 4px 8px 12px; color: %3; font-size: 14px; }"
                                 "QDateEdit:hover { border: 1px solid %4; }"
                                 "QDateEdit:focus { border: 2px solid %5; padding: 7px 3px 7px 11px; "
                                 "background-color: %1; }"
                                 "QDateEdit::drop-down { subcontrol-origin: padding; subcontrol-position: top right; "
                                 "width: 32px; border: none; background: transparent; }"
                                 "QDateEdit::down-arrow { image: none; }")
                      .arg(t.bg_surface, t.border, t.text_primary, t.input_border, t.primary));

    _calendar_style = calendar_style(t);

    // The line edit is a child widget and gets the presses on the text itself, so
    // mousePressEvent() alone would not see them.
    lineEdit()->installEventFilter(this);

    const QString color = theme_colors(ThemeManager::current()).drop_chevron;
    _chevron_renderer.load(recolor_svg(get_raw_svg(QStringLiteral("chevron-down")), color).toUtf8());
}

QCalendarWidget* IconDateEdit::calendarWidget() const
{
    // Building the calendar changes the object, while the base getter this one hides is const.
    const_cast<IconDateEdit*>(this)->ensure_calendar();
    return QDateEdit::calendarWidget();
}

void IconDateEdit::ensure_calendar()
{
    if (_calendar_built) return;
    // Set before the calendar is handed over, so a nested call returns at once instead of building
    // a second one.
    _calendar_built = true;
    auto* calendar = new QCalendarWidget(this);
    calendar->setObjectName(QStringLiteral("CustomCalendar"));
    calendar->setStyleSheet(_calendar_style);
    // Takes the edit's date and limits as they are now.
    setCalendarWidget(calendar);
}

// Adds what the style takes around the text to the widest date. With a base width of 120 and an
// edit field of 80, 40 px go around the text; a widest date of 85 then needs 85 + 5 + 40 = 130.
QSize IconDateEdit::sizeHint() const
{
    const QSize base = QDateEdit::sizeHint();
    const QFontMetrics metrics = fontMetrics();
    int text = 0;
    // Month names differ in width; day 28 exists in every month.
    for (int month = 1; month <= 12; ++month) {
        const QDateTime sample(QDate(date().year(), month, 28), time());
        text = std::max(text, metrics.horizontalAdvance(textFromDateTime(sample)));
    }
    // With a calendar popup the edit is laid out as a combo box, so the combo box's edit field
    // tells the room left for the text.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.rect = QRect(QPoint(0, 0), base);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    return {std::max(base.width(), text + kLineEditTextRoom + base.width() - field.width()), base.height()};
}

void IconDateEdit::paintEvent(QPaintEvent* event)
{
    QDateEdit::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At a width of 150, x is 150 - 32 + 9 = 127, and the chevron ends at 141, 9 px before the
    // edge.
    const int x = width() - kDropDownWidth + kChevronInset;
    const int y = (height() - kChevronSize) / 2;
    _chevron_renderer.render(&painter, QRectF(x, y, kChevronSize, kChevronSize));
}

bool IconDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            // The press position is in the line edit's coordinates, so the middle of this widget
            // stands in for its y.
            press_drop_down(*press, height() / 2);
            // Consumes the press: the line edit does not move its cursor or start a selection.
            return true;
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

void IconDateEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->position().x() < width() - kDropDownWidth) {
        press_drop_down(*event, static_cast<int>(event->position().y()));
        return;
    }
    // Presses in the drop-down zone keep their own position, but the base class may open the popup
    // on them, so the calendar has to exist first.
    ensure_calendar();
    QDateEdit::mousePressEvent(event);
}

void IconDateEdit::keyPressEvent(QKeyEvent* event)
{
    ensure_calendar();
    QDateEdit::keyPressEvent(event);
}

void IconDateEdit::press_drop_down(const QMouseEvent& original, int y)
{
    ensure_calendar();
    QMouseEvent redirected(original.type(), QPointF(width() - kPressInset, y), original.globalPosition(),
                           original.button(), original.buttons(), original.modifiers());
    // Calls the base handler directly; the event does not pass through this class's
    // mousePressEvent() again.
    QDateEdit::mousePressEvent(&redirected);
}
