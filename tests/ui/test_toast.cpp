/*
 * Drives toast cards through show_toast() in a real window and checks their place, life time,
 * dismissal, colours and text layout. The cards are found through the shared list _active_toasts,
 * ordered from oldest to newest, whose entries become null when a card is deleted. A card slides
 * in, may be dismissed by its timer or by a press, fades, and is then deleted, so most checks wait
 * for one of these stages. cleanup() empties the list and destroys the window, because both would
 * otherwise leak into the next case.
 */
#include "support/label_fits.h"
#include "support/program_style.h"
#include "support/shot_path.h"
#include "ui/theme.h"
#include "ui/toast.h"

#include <QLabel>
#include <QMainWindow>
#include <QPropertyAnimation>
#include <QTimer>
#include <QtTest>

#include <memory>

using toast_stack::_active_toasts;

namespace {

// The cards that still exist, oldest first. A deleted card can leave a null pointer in the list,
// so its size alone may count more than is on screen.
QList<ToastCard*> live_cards()
{
    QList<ToastCard*> cards;
    for (const QPointer<ToastCard>& card : _active_toasts) {
        if (card) cards << card.data();
    }
    return cards;
}

// Null when no card is alive, which callers expecting a toast must keep in mind.
ToastCard* newest() { return live_cards().isEmpty() ? nullptr : live_cards().last(); }

// Positions are compared only after this holds, as a running slide still moves the cards. A card
// without a slide animation counts as settled.
bool slides_finished()
{
    for (ToastCard* card : live_cards()) {
        if (card->_slide_anim && card->_slide_anim->state() == QAbstractAnimation::Running) return false;
    }
    return true;
}

// Counts the fades by the property they animate, so the slide animation is left out. More than one
// means a card was dismissed twice.
int fade_animations(const ToastCard* card)
{
    int count = 0;
    for (const QPropertyAnimation* anim : card->findChildren<QPropertyAnimation*>()) {
        if (anim->propertyName() == "card_opacity") ++count;
    }
    return count;
}

// Whether any pixel of the image is exactly `colour`.
bool shows(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) return true;
        }
    }
    return false;
}

// The accent of the live theme named by `field`.
QString live_accent(const QString& field)
{
    const Theme& live = ThemeManager::current();
    // Any field other than the three named ones falls back to the primary accent, which also
    // serves "info" and unknown kinds.
    return field == QLatin1String("success")   ? live.success
           : field == QLatin1String("error")   ? live.error
           : field == QLatin1String("warning") ? live.warning
                                               : live.primary;
}

// The fraction of pixels in `area` of the image that differ from `background`.
double share_not(const QImage& image, const QRect& area, QColor background)
{
    int differing = 0;
    // QRect::right() and bottom() name the last pixel inside, hence <=. The loops visit exactly
    // width times height pixels, the divisor below.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != background) ++differing;
        }
    }
    return double(differing) / (area.width() * area.height());
}

}  // namespace

class ToastTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> host_;

    // The width of 1000 is what the expected x of 620 in the tests rests on. Exposure is awaited
    // because toasts need a visible window and the tests grab its pixels.
    void show_host(QWidget* window)
    {
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

private slots:
    void init()
    {
        // The cards are shown as the program shows them, styled by the application sheet.
        style_as_the_program(QStringLiteral("light"));
        host_ = std::make_unique<QWidget>();
        show_host(host_.get());
    }

    void cleanup()
    {
        // live_cards() returns a copy, so the loop is not disturbed if deleting a card changes
        // _active_toasts.
        for (ToastCard* card : live_cards()) delete card;
        _active_toasts.clear();
        host_.reset();
        // Carries out pending deleteLater() calls now, so no card of this case is destroyed in the
        // middle of the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ThemeManager::set_theme(QStringLiteral("light"));
    }

    void cleanupTestCase() { drop_program_style(); }

    void a_fifth_toast_pushes_out_the_oldest_at_once()
    {
        // A duration of 0 means no timer, so none of the four can leave by itself and only the
        // fifth toast can remove the first.
        for (int i = 1; i <= 4; ++i) show_toast(QStringLiteral("Toast %1").arg(i), QStringLiteral("success"), 0);
        const QPointer<ToastCard> first = live_cards().first();
        show_toast(QStringLiteral("Toast 5"), QStringLiteral("success"), 0);

        // Gone without a fade: detached and hidden right away, deleted once the loop runs.
        QVERIFY(first);
        // The pointer is still set but the card already hidden and without a parent: deletion is
        // pending, and the call below carries it out.
        QVERIFY(!first->isVisible());
        QCOMPARE(first->parentWidget(), nullptr);
        QCOMPARE(fade_animations(first), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);

        QCOMPARE(_active_toasts.size(), 4);
        QTRY_VERIFY(slides_finished());
        // Newest on top at y = 60, each older one 8 px below the one above it, 20 px from the right.
        const QList<ToastCard*> cards = live_cards();
        int y = 60;
        for (int i = cards.size() - 1; i >= 0; --i) {
            // With Toast 1 gone, index 0 holds Toast 2 and index 3 holds Toast 5. The loop runs
            // from the newest down, adding each card's own height because heights may differ.
            QCOMPARE(cards[i]->findChild<QLabel*>(QStringLiteral("toastMessage"))->text(),
                     QStringLiteral("Toast %1").arg(i + 2));
            QCOMPARE(cards[i]->parentWidget(), host_.get());
            // 1000 wide window, 360 wide card, 20 margin: x = 620.
            QCOMPARE(cards[i]->pos(), QPoint(1000 - 360 - 20, y));
            y += cards[i]->height() + 8;
        }
    }

    void a_toast_slides_in_from_the_right()
    {
        show_toast(QStringLiteral("Patient registered successfully"));
        ToastCard* card = newest();
        // Read before the event loop runs, so the card is still at the start of its slide, right
        // of its final x.
        QVERIFY(card->x() > 620);
        QTRY_VERIFY(slides_finished());
        QCOMPARE(card->pos(), QPoint(620, 60));
    }

    void a_toast_closes_itself_after_its_duration()
    {
        show_toast(QStringLiteral("Saved"));
        const QPointer<ToastCard> card = newest();
        auto* timer = card->findChild<QTimer*>();
        QVERIFY(timer && timer->isActive() && timer->isSingleShot());
        // The default duration, used when show_toast() gets only a message.
        QCOMPARE(timer->interval(), 3000);

        show_toast(QStringLiteral("Quick"), QStringLiteral("info"), 30);
        const QPointer<ToastCard> quick = newest();
        // While it fades it keeps its place in the list.
        QTRY_VERIFY(!quick || quick->clicked_close);
        if (quick) QVERIFY(_active_toasts.contains(quick));
        QTRY_VERIFY(!quick);
        // Only the quick card is gone; the first, with its longer timer, must not be affected.
        QCOMPARE(live_cards(), QList<ToastCard*>{card.data()});
    }

    void a_duration_of_zero_or_less_keeps_the_toast_data()
    {
        QTest::addColumn<int>("duration");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -500;
    }

    void a_duration_of_zero_or_less_keeps_the_toast()
    {
        QFETCH(int, duration);
        show_toast(QStringLiteral("Sticky"), QStringLiteral("warning"), duration);
        ToastCard* card = newest();
        // No timer is created at all, rather than one with an interval of zero, which would close
        // the card at once.
        QVERIFY(!card->findChild<QTimer*>());
        QTest::qWait(100);
        QVERIFY(!card->clicked_close);
        QVERIFY(card->isVisible());
    }

    void presses_that_dismiss_data()
    {
        QTest::addColumn<bool>("on_close_mark");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("dismissed");
        QTest::newRow("left on the card") << false << int(Qt::LeftButton) << true;
        QTest::newRow("right on the card") << false << int(Qt::RightButton) << false;
        QTest::newRow("left on the x") << true << int(Qt::LeftButton) << true;
        // The close mark reacts to any of the tested buttons, while the card body reacts to the
        // left one only.
        QTest::newRow("right on the x") << true << int(Qt::RightButton) << true;
    }

    void presses_that_dismiss()
    {
        QFETCH(bool, on_close_mark);
        QFETCH(int, button);
        QFETCH(bool, dismissed);
        show_toast(QStringLiteral("Click me"), QStringLiteral("success"), 0);
        const QPointer<ToastCard> card = newest();
        // The card must stand still first, or a click could land while it is still partly outside
        // the window.
        QTRY_VERIFY(slides_finished());
        QWidget* target = card.data();
        if (on_close_mark) target = card->findChild<QLabel*>(QStringLiteral("toastClose"));
        // Positions are relative to the target: (9, 9) lies in the small close label, (100, 10) in
        // the card away from it.
        QTest::mouseClick(target, static_cast<Qt::MouseButton>(button), {},
                          on_close_mark ? QPoint(9, 9) : QPoint(100, 10));
        // The flag is set by the press itself, before the fade has run, so it can be read without
        // waiting.
        QCOMPARE(card->clicked_close, dismissed);
        if (dismissed) {
            QTRY_VERIFY(!card);
            QVERIFY(_active_toasts.isEmpty());
        }
    }

    void a_second_dismissal_does_nothing()
    {
        // The timer runs out while the clicked card fades.
        show_toast(QStringLiteral("Once"), QStringLiteral("success"), 100);
        const QPointer<ToastCard> card = newest();
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(100, 10));
        // A second press while the first fade runs. It must not start another, so the count stays
        // at 1.
        QTest::mouseClick(card->findChild<QLabel*>(QStringLiteral("toastClose")), Qt::LeftButton);
        QCOMPARE(fade_animations(card), 1);
        // Waits for the 100 ms timer to expire as the third attempt to dismiss. The card may
        // already be gone by then, hence the null checks here and on the next step.
        QTRY_VERIFY(!card || !card->findChild<QTimer*>()->isActive());
        if (card) QCOMPARE(fade_animations(card), 1);
        QTRY_VERIFY(!card);
        QVERIFY(_active_toasts.isEmpty());
    }

    void a_dismissed_card_in_the_middle_fades_in_place_then_the_gap_closes()
    {
        for (int i = 1; i <= 3; ++i) show_toast(QStringLiteral("Toast %1").arg(i), QStringLiteral("success"), 0);
        QTRY_VERIFY(slides_finished());
        const QList<ToastCard*> cards = live_cards();
        const QPoint oldest_before = cards[0]->pos();
        const QPoint middle_place = cards[1]->pos();
        // The list copy holds plain pointers, so the middle card is watched through a QPointer;
        // cards[1] must not be used once it has been deleted.
        const QPointer<ToastCard> middle = cards[1];
        middle->_dismiss();
        // An opacity below 1.0 proves that the fade has begun, which is the moment when neither
        // card may have moved.
        QTRY_VERIFY(!middle || middle->get_card_opacity() < 1.0);
        if (middle) {
            QCOMPARE(middle->pos(), middle_place);
            QCOMPARE(cards[0]->pos(), oldest_before);
        }
        QTRY_VERIFY(!middle);
        // The oldest takes over the middle place exactly: both lie at 60 plus the height of the
        // newest card plus 8, whatever their own heights are. No wait precedes this, so the gap
        // has to be closed when the card is gone.
        QCOMPARE(cards[0]->pos(), middle_place);
        QCOMPARE(cards[2]->pos(), QPoint(620, 60));
    }

    void the_card_fades_out_with_its_shadow()
    {
        show_toast(QStringLiteral("Fading"), QStringLiteral("error"), 0);
        ToastCard* card = newest();
        QTRY_VERIFY(slides_finished());
        // Ten pixels more on each side take in the shadow, which is drawn outside the card's own
        // box.
        const QRect around = card->geometry().adjusted(-10, -10, 10, 10);
        // The bottom left pixel of the window, far from the cards at the top right, gives the
        // plain background colour.
        const QColor page = host_->grab().toImage().pixelColor(0, host_->height() - 1);
        QVERIFY(share_not(host_->grab().toImage(), around, page) > 0.3);
        card->set_card_opacity(0.5);
        QVERIFY(share_not(host_->grab().toImage(), around, page) > 0.3);
        card->set_card_opacity(0.0);
        QCOMPARE(card->get_card_opacity(), 0.0);
        // Exactly zero: at opacity 0 not a single pixel of card or shadow may remain.
        QCOMPARE(share_not(host_->grab().toImage(), around, page), 0.0);
    }

    void the_kind_picks_the_accent_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("accent_field");
        QTest::newRow("success") << "success"
                                 << "light"
                                 << "success";
        QTest::newRow("error, dark") << "error"
                                     << "dark"
                                     << "error";
        QTest::newRow("warning") << "warning"
                                 << "light"
                                 << "warning";
        QTest::newRow("info") << "info"
                              << "light"
                              << "primary";
        // An unknown kind is shown like "info", in the primary accent, instead of being refused.
        QTest::newRow("misspelt kind") << "sucess"
                                       << "dark"
                                       << "primary";
    }

    void the_kind_picks_the_accent()
    {
        QFETCH(QString, kind);
        QFETCH(QString, theme);
        QFETCH(QString, accent_field);
        // The theme is set before the toast is made, and live_accent() reads the live palette, so
        // the expected colour has to be taken after this call.
        style_as_the_program(theme);
        const QString accent = live_accent(accent_field);
        show_toast(QStringLiteral("Kind"), kind, 0);
        ToastCard* card = newest();
        QTRY_VERIFY(slides_finished());
        // Grabs anew at every call, which lets the same lambda show the icon before and after the
        // theme switch.
        const auto icon = [card] {
            QLabel* label = card->findChild<QLabel*>(QStringLiteral("toastIcon"));
            return label->grab().toImage();
        };
        // The thick left edge of the card and its icon are drawn in the accent colour.
        const QImage image = host_->grab(card->geometry()).toImage();
        // Column 1 at half height lies within the left edge, clear of the corners. QColor::name()
        // gives lower-case hex, so the theme's text is lowered to match.
        QCOMPARE(image.pixelColor(1, image.height() / 2).name(), accent.toLower());
        QVERIFY(shows(icon(), QColor(accent)));
        // A later theme switch redraws both in the new theme's accent.
        style_as_the_program(theme == QLatin1String("light") ? QStringLiteral("dark") : QStringLiteral("light"));
        const QString switched = live_accent(accent_field);
        QCOMPARE(host_->grab(card->geometry()).toImage().pixelColor(1, image.height() / 2).name(), switched.toLower());
        QVERIFY(shows(icon(), QColor(switched)));
        // The old accent must be gone as well; an icon painted over, not redrawn, would still
        // contain it.
        QVERIFY(!shows(icon(), QColor(accent)));
    }

    // A message of many lines stays inside the card's box.
    void a_long_message_fits_its_card_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("many words") << QStringLiteral(
            "Failed to save the report for patient Ananya Krishnamurthy: the database is locked by another "
            "program, so nothing was written; close the other program and try again in a moment.");
        QTest::newRow("short words in a long row") << QStringLiteral(
            "Sample SMP-202612290001 of Ananya Krishnamurthy (Complete Blood Count, Lipid Profile, Thyroid "
            "Profile, HbA1c) was sent to North Lab for collection by Ravi.");
    }
    void a_long_message_fits_its_card()
    {
        QFETCH(QString, message);
        show_toast(message, QStringLiteral("error"), 0);
        ToastCard* card = newest();
        QVERIFY(card);
        QTRY_VERIFY(slides_finished());
        auto* text = card->findChild<QLabel*>(QStringLiteral("toastMessage"));
        QVERIFY(shows_whole_text(text));
        // The label must lie within the card's contents area, so a card that did not grow with its
        // text fails even if the label itself is tall enough.
        QVERIFY(card->contentsRect().contains(text->geometry()));
        // Blanks in the row tag become underscores: "many words" is saved as
        // toast_long_many_words.
        card->grab().save(shot_path(QStringLiteral("toast_long_%1").arg(QTest::currentDataTag()).replace(' ', '_')));
    }

    // A message of one long word (a run of letters, a file path) in a window of a 1024 and a
    // 1366 wide screen, both themes: it breaks inside the word, so every line of its text is drawn
    // inside the card, left of the close mark, and the card grows to hold them all.
    void a_message_of_one_long_word_wraps_inside_its_card_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("screen_width");
        QTest::addColumn<QString>("theme");
        // 300 letters without a blank offer no word boundary, so ordinary word wrapping could not
        // break the line.
        const QString letters = QString(300, QLatin1Char('W'));
        const QString path = QStringLiteral(
            "Saved to /home/reception/Documents/CorvunV2/reports/2026/December/"
            "Ananya_Krishnamurthy_Complete_Blood_Count_SMP-202612290001_final_signed_copy.pdf");
        // Two widths, two themes and two messages make eight rows, with tags such as "letters 1024
        // light".
        for (const int width : {1024, 1366}) {
            for (const char* theme : {"light", "dark"}) {
                QTest::addRow("letters %d %s", width, theme) << letters << width << QString::fromLatin1(theme);
                QTest::addRow("path %d %s", width, theme) << path << width << QString::fromLatin1(theme);
            }
        }
    }
    void a_message_of_one_long_word_wraps_inside_its_card()
    {
        QFETCH(QString, message);
        QFETCH(int, screen_width);
        QFETCH(QString, theme);
        style_as_the_program(theme);
        // Resized before the toast is shown, so the card is placed for this width and not for the
        // 1000 set by init().
        host_->resize(screen_width, 700);
        show_toast(message, QStringLiteral("error"), 0);
        ToastCard* card = newest();
        QVERIFY(card);
        QTRY_VERIFY(slides_finished());
        QTest::qWait(20);
        const QImage shot = host_->grab().toImage();
        shot.copy(card->geometry().adjusted(-10, -10, 10, 10))
            .save(shot_path(QStringLiteral("toast_one_word_%1").arg(QTest::currentDataTag()).replace(' ', '_')));
        auto* text = card->findChild<QLabel*>(QStringLiteral("toastMessage"));
        auto* close = card->findChild<QLabel*>(QStringLiteral("toastClose"));
        // The label must still return the original message: line breaks may not be bought by
        // adding characters that change its text.
        QCOMPARE(text->text(), message);
        QVERIFY(card->rect().contains(text->geometry()));
        QVERIFY(text->geometry().right() < close->geometry().left());
        // The ink of the message: every line sits inside the label, and the lines fill its height.
        const QColor ink(ThemeManager::current().text_primary);
        // The label's geometry is relative to the card, while the image shows the whole window, so
        // it is moved by the card's position.
        const QRect label = text->geometry().translated(card->pos());
        // Starts empty; uniting it with one-pixel rectangles gives the smallest box around all the
        // ink found.
        QRect inked;
        for (int y = card->y(); y < card->geometry().bottom(); ++y) {
            for (int x = card->x(); x < card->geometry().right(); ++x) {
                if (shot.pixelColor(x, y) == ink) inked |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY(!inked.isEmpty());
        QVERIFY2(label.contains(inked), qPrintable(QStringLiteral("ink %1,%2 %3x%4 outside the label %5,%6 %7x%8")
                                                       .arg(inked.x()).arg(inked.y()).arg(inked.width())
                                                       .arg(inked.height()).arg(label.x()).arg(label.y())
                                                       .arg(label.width()).arg(label.height())));
        const int line = QFontMetrics(text->font()).lineSpacing();
        // Ink at least two line heights tall proves that the message really wrapped.
        QVERIFY2(inked.height() >= 2 * line, qPrintable(QString::number(inked.height())));
        // The lowest ink must fall within the last line height of the label, so no empty lines are
        // left below the text.
        QVERIFY2(inked.bottom() > label.bottom() - line, qPrintable(QString::number(inked.bottom())));
        // The text reaches the label's right part: the lines are broken to the room, not short.
        QVERIFY2(inked.right() > label.right() - 3 * QFontMetrics(text->font()).averageCharWidth(),
                 qPrintable(QString::number(inked.right())));
    }

    // The tags must appear as typed: messages can carry names and paths, and rich text would
    // swallow anything that looks like markup.
    void the_message_is_plain_text()
    {
        show_toast(QStringLiteral("Saved <b>Dr. Smith</b>"));
        auto* text = newest()->findChild<QLabel*>(QStringLiteral("toastMessage"));
        QCOMPARE(text->textFormat(), Qt::PlainText);
        QCOMPARE(text->text(), QStringLiteral("Saved <b>Dr. Smith</b>"));
    }

    void nothing_is_shown_without_a_visible_window()
    {
        host_->hide();
        show_toast(QStringLiteral("Too early"));
        // The request is dropped without an error, and no card enters the list.
        QVERIFY(_active_toasts.isEmpty());
    }

    void a_tooltip_or_popup_never_hosts_the_cards_data()
    {
        QTest::addColumn<int>("transient_type");
        QTest::newRow("tooltip") << int(Qt::ToolTip);
        QTest::newRow("popup") << int(Qt::Popup);
    }

    // The tooltip or popup is shown after the host and is a visible top-level window as well, so
    // picking merely the latest visible window would fail here.
    void a_tooltip_or_popup_never_hosts_the_cards()
    {
        QFETCH(int, transient_type);
        QWidget transient(nullptr, static_cast<Qt::WindowType>(transient_type));
        transient.resize(400, 300);
        transient.show();
        QVERIFY(QTest::qWaitForWindowExposed(&transient));
        show_toast(QStringLiteral("Saved"));
        QCOMPARE(newest()->parentWidget(), host_.get());
    }

    void the_main_window_is_preferred()
    {
        QMainWindow main_window;
        show_host(&main_window);
        // Asks for activation of the plain window, so that the main window has to win by its type
        // and not by being active.
        host_->activateWindow();
        show_toast(QStringLiteral("Saved"));
        QCOMPARE(newest()->parentWidget(), &main_window);
    }

    void cards_of_a_destroyed_window_vanish_with_it()
    {
        auto other = std::make_unique<QMainWindow>();
        show_host(other.get());
        show_toast(QStringLiteral("On the other window"));
        QCOMPARE(newest()->parentWidget(), other.get());
        other.reset();
        // The window deletes its child cards, which turns their list entries null. live_cards()
        // skips these, so this holds even before the list is tidied.
        QCOMPARE(live_cards().size(), 0);
        show_toast(QStringLiteral("Back on the first window"));
        // Compares the raw list, so the dead entry must have been removed by the time the new card
        // is added.
        QCOMPARE(_active_toasts.size(), 1);
        QCOMPARE(newest()->parentWidget(), host_.get());
        QTRY_VERIFY(slides_finished());
        // The new card stands at the top place; the vanished one must not hold any room in the
        // stack.
        QCOMPARE(newest()->pos(), QPoint(620, 60));
    }
};

QTEST_MAIN(ToastTest)
#include "test_toast.moc"
