/*
 * Tests the base dialog for forms: its size limits, header, footer buttons, the way Return moves
 * through the fields, and its colours. Each test builds a dialog, fills body_layout, adds the
 * footer buttons where it needs them and opens it without blocking, so the test itself sends the
 * keys and clicks and then reads the result. The expected sizes hold only on a 1920 x 1080 screen,
 * which main sets up before the application exists. The theme is shared by all tests and is put
 * back to light before each one.
 */
#include "support/program_style.h"
#include "support/screen_process.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/icon_date_edit.h"
#include "ui/widgets/modern_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Walks the footer layout in its own order, so the list runs as the buttons were added. Items
// without a widget, such as stretches, give null in the cast and are left out.
QList<QPushButton*> footer_buttons(const ModernDialog& dialog)
{
    QList<QPushButton*> buttons;
    for (int i = 0; i < dialog.footer_layout->count(); ++i) {
        if (auto* button = qobject_cast<QPushButton*>(dialog.footer_layout->itemAt(i)->widget())) buttons << button;
    }
    return buttons;
}

// A quick-add dialog that stores nothing until its record is complete.
class ValidatingDialog : public ModernDialog {
public:
    using ModernDialog::ModernDialog;
    // When false, accept refuses and the dialog stays open, like a form with a required field
    // still empty.
    bool complete = true;
    // Counts calls of accept, refused ones included, so a test can tell "tried to save and was
    // refused" from "never tried".
    int attempts = 0;

    // The base accept is what closes the dialog and emits finished. Leaving it out for an
    // incomplete record keeps the dialog open with no result.
    void accept() override
    {
        ++attempts;
        if (complete) ModernDialog::accept();
    }
};

// Sends the key to the given widget directly, whether or not it holds the focus; callers set or
// look up the focus first.
void press_return(QWidget* widget) { QTest::keyClick(widget, Qt::Key_Return); }

QPushButton* header_close_button(const ModernDialog& dialog)
{
    // The header is the first widget of the card; its only button closes.
    return dialog.inner_layout->itemAt(0)->widget()->findChild<QPushButton*>();
}

}  // namespace

// Runs on a 1920 x 1080 screen (see main).
class ModernDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so comparisons with
    // LIGHT_THEME hold whatever the test before did.
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    // Guards the numbers used below: 972 is 90 % of 1080 and 1728 is 90 % of 1920. On another
    // screen this test names the cause of the mismatches.
    void on_a_full_hd_screen() { QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1920, 1080)); }

    // A height of 0 gives the range 400 to 972. In the two rows with a height, the minimum is 500
    // and the maximum is the height asked for, at most 972: 300 gives 500 and 300, while 2000
    // gives 500 and 972. Widths are kept between 800 and 1728.
    void width_and_height_follow_the_screen_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("fixed_width");
        QTest::addColumn<int>("min_height");
        QTest::addColumn<int>("max_height");
        QTest::newRow("narrow asks are raised to 800") << 500 << 0 << 800 << 400 << 972;
        QTest::newRow("default width") << 850 << 0 << 850 << 400 << 972;
        QTest::newRow("capped at 90 % of the screen") << 2000 << 0 << 1728 << 400 << 972;
        QTest::newRow("quick-add 500 x 300") << 500 << 300 << 800 << 500 << 300;
        QTest::newRow("tall ask capped") << 900 << 2000 << 900 << 500 << 972;
    }

    void width_and_height_follow_the_screen()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, fixed_width);
        QFETCH(int, min_height);
        QFETCH(int, max_height);
        ModernDialog dialog(QStringLiteral("Add Center"), nullptr, width, height);
        // Equal minimum and maximum make the width fixed, so the user can change the height at
        // most.
        QCOMPARE(dialog.minimumWidth(), fixed_width);
        QCOMPARE(dialog.maximumWidth(), fixed_width);
        QCOMPARE(dialog.minimumHeight(), min_height);
        QCOMPARE(dialog.maximumHeight(), max_height);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Center"));
        QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
    }

    void header_shows_the_title_on_the_primary_colour()
    {
        ModernDialog dialog(QStringLiteral("Add Hospital"));
        auto* header = qobject_cast<QFrame*>(dialog.inner_layout->itemAt(0)->widget());
        QVERIFY(header);
        QCOMPARE(header->height(), 56);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Takes a pixel in the middle, 4 down, above the title text and away from the corners.
        // Comparing rgb() values leaves alpha out of it.
        QCOMPARE(header->grab().toImage().pixelColor(header->width() / 2, 4).rgb(),
                 QColor::fromString(LIGHT_THEME.primary).rgb());
        QCOMPARE(header->findChild<QLabel*>()->text(), QStringLiteral("Add Hospital"));
        QCOMPARE(header_close_button(dialog)->size(), QSize(36, 36));
    }

    void buttons_close_the_dialog_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("save") << QStringLiteral("save") << int(QDialog::Accepted);
        QTest::newRow("cancel") << QStringLiteral("cancel") << int(QDialog::Rejected);
        QTest::newRow("close button") << QStringLiteral("close") << int(QDialog::Rejected);
        QTest::newRow("escape") << QStringLiteral("escape") << int(QDialog::Rejected);
    }

    void buttons_close_the_dialog()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        ModernDialog dialog(QStringLiteral("Add Doctor"));
        // Escape is sent to this field and not to the dialog, so the row also shows that the key
        // travels up from a focused child.
        auto* field = new QLineEdit;
        dialog.body_layout->addWidget(field);
        dialog.add_action_buttons();
        const QList<QPushButton*> buttons = footer_buttons(dialog);
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons[0]->text(), QStringLiteral("Cancel"));
        QCOMPARE(buttons[1]->text(), QStringLiteral("Save"));
        QCOMPARE(buttons[0]->size(), QSize(100, 36));
        QCOMPARE(buttons[1]->size(), QSize(120, 36));
        // The public pointer must be the very button in the footer, as forms reach the Save button
        // through it.
        QCOMPARE(dialog.save_btn, buttons[1]);

        // The spy is connected before the dialog opens so that no signal can be missed. open
        // returns at once, unlike exec, which leaves the test free to click.
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (how == QLatin1String("save")) QTest::mouseClick(buttons[1], Qt::LeftButton);
        if (how == QLatin1String("cancel")) QTest::mouseClick(buttons[0], Qt::LeftButton);
        if (how == QLatin1String("close")) QTest::mouseClick(header_close_button(dialog), Qt::LeftButton);
        if (how == QLatin1String("escape")) QTest::keyClick(field, Qt::Key_Escape);
        // Checked without waiting: the dialog must have finished by the time the click or key
        // returns, and exactly once.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(dialog.result(), result);
    }

    // A focused_after of -1 means the dialog has closed. The saves column counts attempts and not
    // successes, so the incomplete record has 1 although it stays open. Without a Save button,
    // Return in the last field neither saves nor moves the focus.
    void return_walks_the_fields_and_saves_on_the_last_data()
    {
        QTest::addColumn<int>("field_count");
        QTest::addColumn<int>("pressed_in");
        QTest::addColumn<bool>("with_buttons");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("focused_after");
        QTest::addColumn<int>("saves");
        QTest::newRow("first of three moves on") << 3 << 0 << true << true << 1 << 0;
        QTest::newRow("middle moves on") << 3 << 1 << true << true << 2 << 0;
        QTest::newRow("last saves") << 3 << 2 << true << true << -1 << 1;
        QTest::newRow("a single field saves") << 1 << 0 << true << true << -1 << 1;
        QTest::newRow("an incomplete record stays open") << 2 << 1 << true << false << 1 << 1;
        QTest::newRow("without Save the last field keeps the form") << 2 << 1 << false << true << 1 << 0;
    }

    void return_walks_the_fields_and_saves_on_the_last()
    {
        QFETCH(int, field_count);
        QFETCH(int, pressed_in);
        QFETCH(bool, with_buttons);
        QFETCH(bool, complete);
        QFETCH(int, focused_after);
        QFETCH(int, saves);
        ValidatingDialog dialog(QStringLiteral("Add Center"), nullptr, 500, 300);
        dialog.complete = complete;
        QList<QLineEdit*> fields;
        for (int i = 0; i < field_count; ++i) {
            // Each field gets its own text, so the comparison at the end would notice a Return
            // that cleared or changed any of them.
            fields << new QLineEdit(QStringLiteral("typed %1").arg(i));
            dialog.body_layout->addWidget(fields.last());
        }
        if (with_buttons) dialog.add_action_buttons();
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.open();
        // A field can only receive the focus in an active window, so this wait has to come before
        // setFocus.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        fields[pressed_in]->setFocus();
        QTRY_VERIFY(fields[pressed_in]->hasFocus());

        press_return(fields[pressed_in]);
        QCOMPARE(dialog.attempts, saves);
        // A closed dialog has no focus left to check, so the accepted rows end here and the rest
        // goes on with the open dialog.
        if (focused_after < 0) {
            QCOMPARE(finished.count(), 1);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            return;
        }
        QCOMPARE(finished.count(), 0);
        QVERIFY(dialog.isVisible());
        QTRY_VERIFY(fields[focused_after]->hasFocus());
        for (int i = 0; i < field_count; ++i) QCOMPARE(fields[i]->text(), QStringLiteral("typed %1").arg(i));
    }

    void return_walks_date_combo_and_number_fields()
    {
        ModernDialog dialog(QStringLiteral("Add Sample Collector"));
        auto* name = new QLineEdit;
        auto* born = new IconDateEdit;
        auto* gender = new QComboBox;
        gender->addItems({QStringLiteral("Male"), QStringLiteral("Female")});
        auto* centre = new QComboBox;
        centre->setEditable(true);
        auto* age = new QSpinBox;
        auto* notes = new QTextEdit;
        auto* browse = new QPushButton(QStringLiteral("Browse"));
        auto* phone = new QLineEdit;
        // The order of this list is the order in the form. The notes and the Browse button are
        // placed between age and phone so that Return has something to pass over.
        for (QWidget* field : std::initializer_list<QWidget*>{name, born, gender, centre, age, notes, browse, phone}) {
            dialog.body_layout->addWidget(field);
        }
        dialog.add_action_buttons();
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.open();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        name->setFocus();
        // The notes take Return as a new line and the button is no field: neither is stopped at.
        for (QWidget* next : std::initializer_list<QWidget*>{born, gender, centre, age, phone}) {
            // Return goes to whichever widget has the focus now, so each step starts where the one
            // before it ended and a wrong stop shows up at once.
            press_return(QApplication::focusWidget());
            // A composite field may give the focus to a widget inside it, so the focus counts as
            // arrived when it is on the field or on one of its descendants.
            QTRY_VERIFY2(next->hasFocus() || next->isAncestorOf(QApplication::focusWidget()),
                         next->metaObject()->className());
            QCOMPARE(finished.count(), 0);
        }
        // The phone is the last field, so this Return saves instead of moving on.
        press_return(QApplication::focusWidget());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // The first argument names the save button and the second the cancel button, though cancel
    // stands on the left. After both calls the footer reads Back, Store, Cancel, Save, and
    // save_btn points to the newer pair while the older button stays in place.
    void a_second_button_pair_is_appended()
    {
        ModernDialog dialog(QStringLiteral("Twice"));
        dialog.add_action_buttons(QStringLiteral("Store"), QStringLiteral("Back"));
        PrimaryButton* first_save = dialog.save_btn;
        dialog.add_action_buttons();
        const QList<QPushButton*> buttons = footer_buttons(dialog);
        QCOMPARE(buttons.size(), 4);
        QCOMPARE(buttons[1], first_save);
        QCOMPARE(buttons[1]->text(), QStringLiteral("Store"));
        QCOMPARE(dialog.save_btn, buttons[3]);
    }

    void body_scrolls_vertically_only_and_styles_its_labels()
    {
        ModernDialog dialog(QStringLiteral("Long form"), nullptr, 850, 300);
        // The label sits one level down in a plain widget, so its font and colour show that the
        // body's style reaches descendants and not just direct children.
        auto* nested = new QWidget;
        auto* nested_layout = new QVBoxLayout(nested);
        auto* label = new QLabel(QStringLiteral("Name"));
        nested_layout->addWidget(label);
        // Thirty fields need more height than a dialog limited to 300 can offer, so the body has
        // to scroll.
        for (int i = 0; i < 30; ++i) nested_layout->addWidget(new QLineEdit);
        dialog.body_layout->addWidget(nested);
        dialog.footer->hide();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* scroll = dialog.findChild<QScrollArea*>();
        QCOMPARE(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // A maximum above 0 means the content is taller than the visible area, so there is really
        // something to scroll.
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        QCOMPARE(label->font().pixelSize(), 14);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor::fromString(LIGHT_THEME.text_primary));
    }

    void a_theme_switch_restyles_an_open_dialog()
    {
        ModernDialog dialog(QStringLiteral("Switch"));
        auto* label = new QLabel(QStringLiteral("Name"));
        dialog.body_layout->addWidget(label);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The switch happens while the dialog is on screen, so the colours below can only be right
        // if it restyles itself and does not rely on those read when it was built.
        style_as_the_program(QStringLiteral("dark"));
        const QImage image = dialog.grab().toImage();
        const QColor header = image.pixelColor(dialog.width() / 2, 40);
        const QColor footer = image.pixelColor(dialog.width() / 2, dialog.height() - 30);
        const QColor text = label->palette().color(QPalette::WindowText);
        // Pixels and colours are collected first and compared only after the style is restored: a
        // failed QCOMPARE leaves the function at once and would let the program's style reach
        // later tests, as init resets only the theme.
        drop_program_style();
        ThemeManager::set_theme(QStringLiteral("light"));
        QCOMPARE(header.rgb(), QColor::fromString(DARK_THEME.primary).rgb());
        QCOMPARE(footer.rgb(), QColor::fromString(DARK_THEME.bg_surface).rgb());
        QCOMPARE(text, QColor::fromString(DARK_THEME.text_primary));
    }

    void outside_the_card_stays_transparent()
    {
        ModernDialog dialog(QStringLiteral("See-through"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QImage image = dialog.grab().toImage();
        // The grabbed picture keeps its alpha channel, so 0 in the corner means nothing was
        // painted outside the card.
        QCOMPARE(image.pixelColor(1, 1).alpha(), 0);
        // Shows that the card itself was painted; an entirely empty picture would pass the check
        // above as well.
        QCOMPARE(image.pixelColor(dialog.width() / 2, 40).rgb(), QColor::fromString(LIGHT_THEME.primary).rgb());
    }
};

int main(int argc, char** argv)
{
    // A screen of known size: the dialog sizes itself from the primary screen.
    QTemporaryDir dir;
    // Qt reads this variable while the application is constructed, so it must be set before. That
    // rules out QTEST_MAIN, which creates the application itself. The directory is declared first
    // and so is removed only after the application is gone.
    qputenv("QT_QPA_PLATFORM", offscreen_screen_platform(dir.path(), 1920, 1080, 1).toUtf8());
    QApplication app(argc, argv);
    ModernDialogTest test;
    // Passing the arguments on lets single tests be chosen on the command line; the return value
    // is the number of failures and becomes the exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "test_modern_dialog.moc"
