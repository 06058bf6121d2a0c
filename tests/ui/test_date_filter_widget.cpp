/*
 * Checks a date filter, made of a mode combo, two date fields and a clear button, and the date
 * field with a calendar popup that it is built from. The filter tests set mode and dates, then ask
 * matches() about stored texts, or count filterChanged to see that a real change is announced
 * once. The date field tests click on various spots and inspect the popup and the painted pixels.
 * Both classes start each case in the light theme, and main() runs them one after the other under
 * a single QApplication.
 */
#include "support/program_style.h"
#include "ui/icon_combo_box.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/date_filter_widget.h"
#include "ui/widgets/icon_date_edit.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QtTest>

namespace {

// Picks an entry of the mode combo the way a user does: open it, click the entry.
void choose_mode(DateFilterWidget& filter, int index)
{
    QComboBox* combo = filter.mode_combo;
    // Waits for the list to appear before measuring the entry, and for it to close before reading
    // the index, since the choice takes effect as the popup closes. The waiting macros leave the
    // function with a plain return on failure, so this has to return void.
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    QTRY_VERIFY(list->isVisible());
    const QRect rect = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(combo->currentIndex(), index);
}

// The calendar sits inside a popup, so window() is the popup and its visibility tells whether the
// calendar is open. With a calendar popup enabled, Qt creates the calendar on the first call of
// calendarWidget(), so merely asking can bring it into being, still hidden.
bool calendar_open(const IconDateEdit& edit) { return edit.calendarWidget()->window()->isVisible(); }

void close_calendar(const IconDateEdit& edit) { edit.calendarWidget()->window()->hide(); }

// Where a non-editable combo box draws its current text.
QRect combo_text_rect(QComboBox& combo)
{
    // QComboBox::initStyleOption() is protected, so the option is filled from outside. Its
    // editable flag stays false, which fits a combo without a line edit. Asking the combo's own
    // style takes an active style sheet into account.
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.rect = combo.rect();
    return combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
}

}  // namespace

// Covers the whole filter, reaching its parts through the members it exposes. Tests that ask about
// visibility show the filter first, because isVisible() is false for a child of a hidden window.
class DateFilterWidgetTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and data row, so a case that ends in another theme does not affect the
    // next.
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void starts_at_all_dates_silently()
    {
        DateFilterWidget filter;
        // Attached before show(), so a filter that announced itself on appearing would be caught
        // by the zero count at the end.
        QSignalSpy changed(&filter, &DateFilterWidget::filterChanged);
        filter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&filter));
        QCOMPARE(filter.mode_combo->currentText(), QStringLiteral("All Dates"));
        QCOMPARE(filter.mode_combo->count(), 3);
        // The mode constants double as combo indexes, which the tests rely on when they pass them
        // to setCurrentIndex().
        QCOMPARE(filter.mode_combo->itemText(DateFilterWidget::MODE_SPECIFIC), QStringLiteral("Specific Date"));
        QCOMPARE(filter.mode_combo->itemText(DateFilterWidget::MODE_RANGE), QStringLiteral("Date Range"));
        QVERIFY(!filter.from_date->isVisible());
        QVERIFY(!filter.to_label->isVisible());
        QVERIFY(!filter.to_date->isVisible());
        QVERIFY(filter.clear_btn->isVisible());
        QCOMPARE(filter.from_date->date(), QDate::currentDate());
        QCOMPARE(filter.to_date->date(), QDate::currentDate());
        QCOMPARE(filter.from_date->displayFormat(), QStringLiteral("dd MMM yyyy"));
        QCOMPARE(filter.clear_btn->toolTip(), QStringLiteral("Clear date filter"));
        QCOMPARE(changed.count(), 0);
    }

    // With no date chosen, even a text that cannot be read as a date passes, so rows with a blank
    // or odd date are not lost.
    void all_dates_accepts_anything_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
        QTest::newRow("unreadable") << QStringLiteral("soon");
    }

    void all_dates_accepts_anything()
    {
        QFETCH(QString, text);
        DateFilterWidget filter;
        QVERIFY(filter.matches(text));
    }

    // The chosen day is 5 March 2024. Rows marked true are spellings of that day with the day
    // before the month, or ISO order; a time of day, where present, is ignored.
    void specific_date_reads_stored_texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("iso") << QStringLiteral("2024-03-05") << true;
        QTest::newRow("iso without zeros") << QStringLiteral("2024-3-5") << true;
        QTest::newRow("day month-name year") << QStringLiteral("05 Mar 2024") << true;
        QTest::newRow("dashes, lower-case month") << QStringLiteral("05-mar-2024") << true;
        QTest::newRow("day/month/year") << QStringLiteral("5/3/2024") << true;
        QTest::newRow("time stamp") << QStringLiteral("2024-03-05 14:20:11") << true;
        QTest::newRow("fractional seconds") << QStringLiteral("2024-03-05 14:20:11.123456") << true;
        QTest::newRow("minutes") << QStringLiteral("05 Mar 2024 14:20") << true;
        QTest::newRow("blanks around and inside") << QStringLiteral("  05   Mar 2024 ") << true;
        // Readable, but as 3 May, so it fails by its date and not by its format.
        QTest::newRow("month first is another day") << QStringLiteral("03/05/2024") << false;
        // This row and several below name the same day to a human reader but must be refused as
        // unreadable: guessing at a format could put a record on the wrong day.
        QTest::newRow("T separator") << QStringLiteral("2024-03-05T14:20:11") << false;
        QTest::newRow("full stops") << QStringLiteral("05.03.2024") << false;
        QTest::newRow("no such day") << QStringLiteral("2024-02-30") << false;
        // Hours run from 0 to 23, so a bad time spoils the whole text even though its date part is
        // fine.
        QTest::newRow("hour out of range") << QStringLiteral("2024-03-05 24:00:00") << false;
        QTest::newRow("two-digit year") << QStringLiteral("05/03/24") << false;
        QTest::newRow("text after the date") << QStringLiteral("2024-03-05 late") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blanks") << QStringLiteral("   ") << false;
    }

    void specific_date_reads_stored_texts()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        DateFilterWidget filter;
        filter.from_date->setDate(QDate(2024, 3, 5));
        // matches() uses the mode and dates the widgets hold at the time of the call, so dates may
        // be set before the mode.
        filter.mode_combo->setCurrentIndex(DateFilterWidget::MODE_SPECIFIC);
        QCOMPARE(filter.matches(text), accepted);
    }

    // Most rows pass the later date as "from" and the earlier as "to". For 10 March to 1 March,
    // the accepted days are still 1 to 10 March, both ends included.
    void range_includes_both_bounds_in_any_order_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        const QDate first(2024, 3, 1);
        const QDate tenth(2024, 3, 10);
        QTest::newRow("lower bound") << tenth << first << QStringLiteral("2024-03-01") << true;
        QTest::newRow("upper bound") << tenth << first << QStringLiteral("10 Mar 2024") << true;
        // Compared by day, so the time of 08:00 plays no part.
        QTest::newRow("between") << tenth << first << QStringLiteral("2024-03-07 08:00:00") << true;
        QTest::newRow("day before") << tenth << first << QStringLiteral("2024-02-28") << false;
        QTest::newRow("day after") << tenth << first << QStringLiteral("2024-03-11") << false;
        // With both ends on 1 March, that one day is accepted; 2/3/2024 is 2 March, day first, and
        // falls outside.
        QTest::newRow("one-day range") << first << first << QStringLiteral("1/3/2024") << true;
        QTest::newRow("one-day range, next day") << first << first << QStringLiteral("2/3/2024") << false;
        QTest::newRow("unreadable") << first << tenth << QStringLiteral("n/a") << false;
    }

    void range_includes_both_bounds_in_any_order()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        DateFilterWidget filter;
        filter.from_date->setDate(from);
        filter.to_date->setDate(to);
        filter.mode_combo->setCurrentIndex(DateFilterWidget::MODE_RANGE);
        QCOMPARE(filter.matches(text), accepted);
    }

    void mode_changes_show_the_date_fields()
    {
        DateFilterWidget filter;
        filter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&filter));
        // Attached once the filter is on screen, so the counts below come from the two mode
        // changes alone: one signal each, however many fields appear.
        QSignalSpy changed(&filter, &DateFilterWidget::filterChanged);

        choose_mode(filter, DateFilterWidget::MODE_SPECIFIC);
        QVERIFY(filter.from_date->isVisible());
        QVERIFY(!filter.to_label->isVisible());
        QVERIFY(!filter.to_date->isVisible());
        QCOMPARE(changed.count(), 1);

        choose_mode(filter, DateFilterWidget::MODE_RANGE);
        QVERIFY(filter.from_date->isVisible());
        QVERIFY(filter.to_label->isVisible());
        QVERIFY(filter.to_date->isVisible());
        QCOMPARE(filter.to_label->text(), QStringLiteral("to"));
        QCOMPARE(changed.count(), 2);
    }

    void clear_button_returns_to_all_dates_once()
    {
        DateFilterWidget filter;
        filter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&filter));
        filter.from_date->setDate(QDate(2024, 3, 1));
        filter.to_date->setDate(QDate(2024, 3, 10));
        choose_mode(filter, DateFilterWidget::MODE_RANGE);
        // Created after the dates and the mode are set, so it counts only what the clear button
        // causes.
        QSignalSpy changed(&filter, &DateFilterWidget::filterChanged);

        QTest::mouseClick(filter.clear_btn, Qt::LeftButton);
        QCOMPARE(filter.mode_combo->currentIndex(), DateFilterWidget::MODE_ALL);
        QVERIFY(!filter.from_date->isVisible());
        QVERIFY(!filter.to_date->isVisible());
        QCOMPARE(changed.count(), 1);

        // The filter is already at All Dates, so this press changes nothing and must stay silent;
        // listeners would otherwise filter again for no reason.
        QTest::mouseClick(filter.clear_btn, Qt::LeftButton);
        QCOMPARE(changed.count(), 1);

        // Clearing resets the mode, not the dates: going back to the range brings the earlier
        // bounds back.
        choose_mode(filter, DateFilterWidget::MODE_RANGE);
        QCOMPARE(filter.from_date->date(), QDate(2024, 3, 1));
        QCOMPARE(filter.to_date->date(), QDate(2024, 3, 10));
    }

    // As in the ribbon: the filter at its own width, at the right of a stretch, under the
    // application-wide style sheet.
    void texts_show_in_full_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QDate>("date");
        QTest::newRow("light, December") << QStringLiteral("light") << QDate(2026, 12, 21);
        QTest::newRow("dark, December") << QStringLiteral("dark") << QDate(2026, 12, 21);
        QTest::newRow("light, the widest month") << QStringLiteral("light") << QDate(2026, 5, 28);
        QTest::newRow("dark, the widest month") << QStringLiteral("dark") << QDate(2026, 5, 28);
    }

    void texts_show_in_full()
    {
        QFETCH(QString, theme);
        QFETCH(QDate, date);
        ThemeManager::set_theme(theme);
        // Style sheet padding and fonts reduce the room for text, so measuring without the sheet
        // would not show what the program shows.
        qApp->setStyleSheet(build_global_style_sheet(ThemeManager::current()));
        QWidget ribbon;
        auto* row = new QHBoxLayout(&ribbon);
        // The stretch soaks up the spare width of the 1000 px row, which leaves the filter at its
        // own size hint. Without it the fields could grow and hide a hint that is too small.
        row->addStretch();
        auto* filter = new DateFilterWidget;
        row->addWidget(filter);
        filter->from_date->setDate(date);
        filter->to_date->setDate(date);
        ribbon.resize(1000, 60);
        ribbon.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ribbon));
        // The range mode comes last on purpose for the check that follows: it leaves both date
        // fields visible and laid out, so their line edits have real widths.
        for (int mode : {DateFilterWidget::MODE_ALL, DateFilterWidget::MODE_SPECIFIC, DateFilterWidget::MODE_RANGE}) {
            filter->mode_combo->setCurrentIndex(mode);
            // Switching the mode shows or hides fields, and the layout settles through events;
            // measuring earlier could read the old widths.
            QApplication::processEvents();
            const int advance = filter->mode_combo->fontMetrics().horizontalAdvance(filter->mode_combo->currentText());
            const int room = combo_text_rect(*filter->mode_combo).width();
            QVERIFY2(room >= advance,
                     qPrintable(QStringLiteral("mode %1: %2 px for %3 px").arg(mode).arg(room).arg(advance)));
        }
        for (IconDateEdit* edit : {filter->from_date, filter->to_date}) {
            const QLineEdit* line = edit->findChild<QLineEdit*>();
            QCOMPARE(line->text(), date.toString(QStringLiteral("dd MMM yyyy")));
            // A line edit keeps 2 px on either side of its text.
            const int room = line->width() - 4;
            const int advance = line->fontMetrics().horizontalAdvance(line->text());
            QVERIFY2(room >= advance, qPrintable(QStringLiteral("%1 px for %2 px").arg(room).arg(advance)));
        }
        // Saves a picture for the eye, with no check on the result. The tag "light, December"
        // gives date_filter_light,_December.png in the working directory.
        ribbon.grab().save(
            QStringLiteral("date_filter_%1.png")
                .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))));
        // The sheet belongs to the application, not to this window, so it would stay in force for
        // the tests that follow.
        qApp->setStyleSheet(QString());
    }

    void the_filter_follows_a_theme_switch_data()
    {
        QTest::addColumn<QString>("built_in");
        QTest::addColumn<QString>("switched_to");
        QTest::newRow("light to dark") << "light" << "dark";
        QTest::newRow("dark to light") << "dark" << "light";
    }

    // The mode picker and the clear button are filled in the field colour of the live theme.
    void the_filter_follows_a_theme_switch()
    {
        QFETCH(QString, built_in);
        QFETCH(QString, switched_to);
        style_as_the_program(built_in);
        DateFilterWidget filter;
        filter.mode_combo->setCurrentIndex(DateFilterWidget::MODE_SPECIFIC);
        filter.resize(700, 40);
        filter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&filter));
        // Samples each part 3 px from its left edge at half height, away from its centre, and
        // returns the colours in the order combo, button.
        const auto fills = [&filter] {
            QStringList shown;
            // Both casts are needed: the braced list must have one element type, and the two
            // pointers differ.
            for (QWidget* part : {static_cast<QWidget*>(filter.mode_combo), static_cast<QWidget*>(filter.clear_btn)})
                shown << part->grab().toImage().pixelColor(3, part->height() / 2).name();
            return shown;
        };
        // Keeps its own copy of the colour, since current() answers for the new theme after the
        // switch.
        const QString built_fill = ThemeManager::current().input_bg.toLower();
        QCOMPARE(fills(), (QStringList{built_fill, built_fill}));
        style_as_the_program(switched_to);
        const QString switched_fill = ThemeManager::current().input_bg.toLower();
        // Guards the check below: if both themes had the same field colour, a filter that ignored
        // the switch would pass.
        QVERIFY(switched_fill != built_fill);
        QCOMPARE(fills(), (QStringList{switched_fill, switched_fill}));
        drop_program_style();
    }

    void every_date_change_is_announced()
    {
        DateFilterWidget filter;
        filter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&filter));
        QSignalSpy changed(&filter, &DateFilterWidget::filterChanged);
        // The filter is at All Dates and this field is hidden, yet the change is announced.
        filter.to_date->setDate(QDate(2023, 1, 2));
        QCOMPARE(changed.count(), 1);

        choose_mode(filter, DateFilterWidget::MODE_SPECIFIC);
        QCOMPARE(changed.count(), 2);
        QTest::mouseClick(filter.from_date->findChild<QLineEdit*>(), Qt::LeftButton);
        QCalendarWidget* calendar = filter.from_date->calendarWidget();
        QTRY_VERIFY(calendar_open(*filter.from_date));
        // Stays within the month on display: day 5 becomes 8 and day 20 becomes 17. Days below 15
        // reach 17 at most, and the others go no lower than 12, so no month end is crossed.
        const QDate pick = filter.from_date->date().addDays(filter.from_date->date().day() < 15 ? 3 : -3);
        calendar->setSelectedDate(pick);
        // setSelectedDate() does not emit clicked(), so the signal a user's click would cause is
        // sent by hand.
        emit calendar->clicked(pick);
        QCOMPARE(filter.from_date->date(), pick);
        // One pick, one announcement, although the calendar both changed its selection and sent a
        // click.
        QCOMPARE(changed.count(), 3);
    }
};

// Tests the date field on its own. Clicks are aimed by fixed coordinates, so the field is resized
// to 200 by 38 px first; y = 19 is its middle.
class IconDateEditTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void left_click_anywhere_opens_the_calendar_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("text") << QStringLiteral("text");
        QTest::newRow("border") << QStringLiteral("border");
        QTest::newRow("drop-down zone") << QStringLiteral("zone");
        QTest::newRow("F4") << QStringLiteral("key");
    }

    void left_click_anywhere_opens_the_calendar()
    {
        QFETCH(QString, where);
        IconDateEdit edit;
        edit.setDate(QDate(2024, 3, 5));
        edit.setDisplayFormat(QStringLiteral("dd MMM yyyy"));
        edit.resize(200, 38);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QLineEdit* line = edit.findChild<QLineEdit*>();
        // Puts the caret at the start so that a click handled as text editing would show: near the
        // right end of the line, it would move the caret away from 0.
        line->setCursorPosition(0);
        if (where == QLatin1String("text")) {
            QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() - 10, line->height() / 2));
        } else if (where == QLatin1String("border")) {
            // One pixel in from the left edge lands on the field's own frame, not on the line edit
            // inside it.
            QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(1, 19));
        } else {
            // x = 190 of 200 falls in the drop-down zone at the right.
            QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(190, 19));
        }
        QTRY_VERIFY(calendar_open(edit));
        // The caret has not moved, so the click opened the calendar without also placing the
        // cursor in the text.
        QCOMPARE(line->cursorPosition(), 0);
        close_calendar(edit);
    }

    void right_click_on_the_text_opens_no_calendar()
    {
        IconDateEdit edit;
        edit.resize(200, 38);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QLineEdit* line = edit.findChild<QLineEdit*>();
        // Press and release are split so the check happens while the button is still down, when a
        // handler that ignored which button was pressed would already have opened the popup.
        QTest::mousePress(line, Qt::RightButton, {}, QPoint(line->width() - 5, line->height() / 2));
        QVERIFY(!calendar_open(edit));
        QTest::mouseRelease(line, Qt::RightButton, {}, QPoint(line->width() - 5, line->height() / 2));
    }

    // The calendar is made on first need; the one a click opens must still be the themed one of
    // the edit's construction time, holding the date and limits set before it existed.
    void first_popup_is_themed_with_the_dates_set_before_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("text") << QStringLiteral("text");
        QTest::newRow("drop-down zone") << QStringLiteral("zone");
    }

    void first_popup_is_themed_with_the_dates_set_before()
    {
        QFETCH(QString, where);
        ThemeManager::set_theme(QStringLiteral("dark"));
        IconDateEdit edit;
        // Switching between construction and first popup tells the two moments apart: the calendar
        // is made later, under the light theme, but must carry the dark colours.
        ThemeManager::set_theme(QStringLiteral("light"));
        edit.setDisplayFormat(QStringLiteral("dd MMM yyyy"));
        edit.setDateRange(QDate(2023, 1, 10), QDate(2025, 6, 20));
        edit.setDate(QDate(2024, 3, 5));
        edit.resize(200, 38);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QLineEdit* line = edit.findChild<QLineEdit*>();
        if (where == QLatin1String("text")) {
            QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(10, line->height() / 2));
        } else if (where == QLatin1String("key")) {
            edit.setFocus();
            QTest::keyClick(&edit, Qt::Key_F4);
        } else {
            QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(190, 19));
        }
        // Searches the children instead of calling calendarWidget(), which would create a missing
        // calendar itself and hide the fact that the click had not. Exactly one must exist, so no
        // second, plain calendar may be left behind.
        const QList<QCalendarWidget*> calendars = edit.findChildren<QCalendarWidget*>();
        QCOMPARE(calendars.size(), 1);
        QCalendarWidget* shown = calendars.first();
        QTRY_VERIFY(shown->window()->isVisible());
        QCOMPARE(shown->objectName(), QStringLiteral("CustomCalendar"));
        QVERIFY(shown->styleSheet().contains(
            QStringLiteral("selection-background-color: %1; selection-color: #FFFFFF;").arg(DARK_THEME.primary)));
        QCOMPARE(shown->selectedDate(), QDate(2024, 3, 5));
        QCOMPARE(shown->minimumDate(), QDate(2023, 1, 10));
        QCOMPARE(shown->maximumDate(), QDate(2025, 6, 20));
        QCOMPARE(edit.calendarWidget(), shown);

        // A date picked in the calendar must flow back into the field; selection and click signal
        // are given separately, as a real click causes both.
        shown->setSelectedDate(QDate(2024, 4, 9));
        emit shown->clicked(QDate(2024, 4, 9));
        QCOMPARE(edit.date(), QDate(2024, 4, 9));
        close_calendar(edit);
    }

    void themed_calendar_without_qt_arrow()
    {
        IconDateEdit edit;
        QCOMPARE(edit.calendarWidget()->objectName(), QStringLiteral("CustomCalendar"));
        QVERIFY(edit.calendarPopup());
        // The field keeps Qt's calendar popup but blanks the style's own arrow, which leaves the
        // zone free for the chevron tested below.
        QVERIFY(edit.styleSheet().contains(QStringLiteral("QDateEdit::down-arrow { image: none; }")));
        QVERIFY(edit.calendarWidget()->styleSheet().contains(
            QStringLiteral("selection-background-color: %1; selection-color: #FFFFFF;").arg(LIGHT_THEME.primary)));
    }

    void chevron_is_painted_in_the_theme_colour_data()
    {
        // Each row names the colour expected and, as "other", the one that belongs to the opposite
        // theme.
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("other");
        QTest::newRow("light") << QStringLiteral("light") << QColor(QStringLiteral("#374151"))
                               << QColor(QStringLiteral("#CBD5E1"));
        QTest::newRow("dark") << QStringLiteral("dark") << QColor(QStringLiteral("#CBD5E1"))
                              << QColor(QStringLiteral("#374151"));
    }

    void chevron_is_painted_in_the_theme_colour()
    {
        QFETCH(QString, theme);
        QFETCH(QColor, color);
        QFETCH(QColor, other);
        ThemeManager::set_theme(theme);
        IconDateEdit edit;
        edit.resize(200, 38);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        const QImage image = edit.grab().toImage();
        // Adds up the differences of the three channels. For the two chevron colours, (55, 65, 81)
        // and (203, 213, 225), that is 148 + 148 + 144 = 440.
        const auto distance = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        // Inside the border and its rounded corners, only the square (177, 12)-(191, 26) of the
        // drop-down zone is drawn on.
        const QColor background = image.pixelColor(185, 5);
        // Starts at distance 0, so the first pixel in the square that differs from the background
        // replaces it, and later ones only if they differ more.
        QColor strongest = background;
        for (int y = 4; y < 34; ++y) {
            for (int x = 170; x < 194; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // The square is 14 px wide and high: x from 177 to 190 and y from 12 to 25. In a
                // field 38 px high that leaves 12 px above and below, so the chevron is centred.
                const bool in_square = x >= 177 && x < 191 && y >= 12 && y < 26;
                if (!in_square) {
                    QVERIFY2(pixel == background, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                } else if (distance(pixel, background) > distance(strongest, background)) {
                    strongest = pixel;
                }
            }
        }
        // Fails if the square is blank, in which case comparing colours would mean nothing.
        QVERIFY(strongest != background);
        // Smoothing may blend each pixel of a thin line with the background, so the test asks for
        // the nearer of the two theme colours, not for an exact match.
        QVERIFY(distance(strongest, color) < distance(strongest, other));
    }
};

// Written out because QTEST_MAIN runs just one class. The application object comes first, as
// widgets cannot be created without it, and each test object is gone before the next is made.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int status = 0;
    {
        DateFilterWidgetTest filter_test;
        // qExec() returns 0 when all went well and nonzero on failure, so OR keeps a failure of
        // the first class even if the second passes. The result is not a sum: 1 and 1 give 1.
        status |= QTest::qExec(&filter_test, argc, argv);
    }
    {
        IconDateEditTest edit_test;
        status |= QTest::qExec(&edit_test, argc, argv);
    }
    return status;
}

#include "test_date_filter_widget.moc"
