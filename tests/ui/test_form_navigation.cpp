/*
 * Sends real key events to a small Qt form and checks where Enter and Shift+Enter take the focus,
 * which field carries the navFocus mark and when the end hook runs. Tests built on show_form start
 * from a fresh, active window with the focus on name, and press() sends each key to whatever holds
 * the focus then, so every step depends on where the previous one landed. Effects that the
 * navigation puts off are checked twice: at once to show they have not happened yet, then with a
 * QTRY macro or a wait while the event loop runs.
 */
#include "ui/theme.h"
#include "ui/widgets/form_navigation/form_navigation_mixin.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A small data-entry form: every kind of field the forms list, with fields that Enter must
// pass over (read-only, hidden through its group, disabled, multi-line, an empty element).
class HostForm : public QWidget, public FormNavigationMixin {
public:
    explicit HostForm(bool with_end_hook) : with_end_hook_(with_end_hook)
    {
        // The layout must be installed before the first add(), which reaches it through layout().
        auto* layout = new QVBoxLayout(this);
        name = add(new QLineEdit);
        name->setObjectName(QStringLiteral("name"));
        gender = add(new QComboBox);
        gender->setObjectName(QStringLiteral("gender"));
        gender->addItems({QStringLiteral("Male"), QStringLiteral("Female")});
        locked = add(new QLineEdit(QStringLiteral("LAB-1")));
        locked->setObjectName(QStringLiteral("locked"));
        locked->setReadOnly(true);
        age = add(new QSpinBox);
        age->setObjectName(QStringLiteral("age"));
        auto* hidden_group = new QWidget;
        auto* hidden_layout = new QVBoxLayout(hidden_group);
        // Goes into the group's own layout, so it does not pass through add(), which would place
        // it directly on the form.
        hidden = new QLineEdit;
        hidden->setObjectName(QStringLiteral("hidden"));
        hidden_layout->addWidget(hidden);
        layout->addWidget(hidden_group);
        // An explicit hide outlasts the later show() of the form, so the field stays invisible
        // although hide() was never called on the field itself.
        hidden_group->hide();
        notes = add(new QTextEdit);
        notes->setObjectName(QStringLiteral("notes"));
        doctor = add(new QComboBox);
        doctor->setObjectName(QStringLiteral("doctor"));
        doctor->setEditable(true);
        doctor->addItems({QStringLiteral("Dr Mehta"), QStringLiteral("Dr Menon"), QStringLiteral("Dr Rao")});
        off = add(new QLineEdit);
        off->setObjectName(QStringLiteral("off"));
        off->setEnabled(false);
        when = add(new QDateEdit(QDate(2026, 1, 10)));
        when->setObjectName(QStringLiteral("when"));
        // Unlike the read-only line edit above, a read-only date edit is still a stop: kForward
        // lists when but not locked.
        when->setReadOnly(true);
        button = add(new QPushButton(QStringLiteral("Pick")));
        button->setObjectName(QStringLiteral("button"));
        address = add(new QLineEdit);
        address->setObjectName(QStringLiteral("address"));
        outside = add(new QPushButton(QStringLiteral("Save")));
        // The order must be filled before install_form_navigation() runs. The button outside is
        // left out, which gives tests a place to put the focus beyond the order.
        _tab_order = {name, gender, locked, age, hidden, nullptr, notes, doctor, off, when, button, address};
        install_form_navigation();
    }

    // Counts the runs of the end hook; it stays 0 when the form was built with the hook turned
    // off.
    int ends = 0;
    QLineEdit* name;
    QComboBox* gender;
    QLineEdit* locked;
    QSpinBox* age;
    QLineEdit* hidden;
    QTextEdit* notes;
    QComboBox* doctor;
    QLineEdit* off;
    QDateEdit* when;
    QPushButton* button;
    QLineEdit* address;
    QPushButton* outside;

protected:
    void _on_nav_end() override
    {
        // With the flag off the override does nothing, so a test can tell the clearing of the mark
        // apart from the work of the hook.
        if (with_end_hook_) ++ends;
    }

private:
    template <typename W>
    W* add(W* widget)
    {
        // Adding to the layout makes the form the parent, so the form deletes the widget and the
        // raw pointers above do not own anything.
        layout()->addWidget(widget);
        return widget;
    }
    bool with_end_hook_;
};

// The placeholder keeps "nothing has the focus" apart from a focused widget without an object
// name, such as the button outside.
QString focused_name()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("<none>");
}

// The target is looked up at each call, so a run of presses follows the focus from field to field.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Builds the exact text the mark is expected to append to a field's sheet. It starts with a
// newline, so it can follow a sheet of the field's own directly. The spacing matters, because the
// tests compare whole strings.
QString rule_for(const QString& selector, const QString& primary, const QString& background, const QString& text)
{
    return QStringLiteral(
               "\n%1[navFocus=\"true\"] {\n    border: 1px solid %2;\n    border-radius: 4px;\n"
               "    background-color: %3; color: %4;\n}\n")
        .arg(selector, primary, background, text);
}

// The stops of Enter in order: _tab_order without locked, hidden, the empty element, notes and
// off.
const QStringList kForward = {QStringLiteral("name"),   QStringLiteral("gender"), QStringLiteral("age"),
                              QStringLiteral("doctor"), QStringLiteral("when"),   QStringLiteral("button"),
                              QStringLiteral("address")};

}  // namespace

class FormNavigationTest : public QObject {
    Q_OBJECT

private:
    // Owns the form of the running test. The field pointers are read through it and end with it.
    std::unique_ptr<HostForm> form;

    void show_form(bool with_end_hook = true)
    {
        form = std::make_unique<HostForm>(with_end_hook);
        form->show();
        // QApplication::focusWidget() reports a field only while its window is active, so the
        // focus cannot be checked before this.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->name->setFocus();
        QTRY_COMPARE(focused_name(), QStringLiteral("name"));
    }

private slots:
    // The theme is shared by the whole process, and one test switches it to dark and empties a
    // colour. Choosing light before each test and data row keeps that from leaking.
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }
    // Runs after failed tests too, so the next one does not find an old window holding the focus.
    void cleanup() { form.reset(); }

    void entries_skip_empty_elements_and_text_edits()
    {
        // Read-only, hidden and disabled fields are still entries here, because whether a field
        // can be a stop is decided at the key press. Of the 12 elements only the null one and the
        // text edit drop out, which leaves 10.
        show_form();
        QStringList watched;
        for (const NavEntry& entry : form->nav_widgets()) {
            QCOMPARE(entry.widget, entry.target);
            watched << entry.widget->objectName();
        }
        // The extra parentheses keep the commas of the braced list from being read as separate
        // macro arguments.
        QCOMPARE(watched, (QStringList{"name", "gender", "locked", "age", "hidden", "doctor", "off", "when", "button",
                                       "address"}));
    }

    void enter_walks_the_order_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        // The keypad key comes with its own modifier, so a test for "no modifiers" would miss it.
        // The next two rows show that Ctrl and Alt do not stop the walk either.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier);
        QTest::newRow("Alt+Return") << int(Qt::Key_Return) << int(Qt::AltModifier);
    }

    void enter_walks_the_order()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        show_form();
        // Enter on the push button must move on without clicking it; the spy would catch a click.
        QSignalSpy pressed(form->button, &QPushButton::clicked);
        QStringList reached{focused_name()};
        // Starts at 1 because name is already in the list: seven stops take six presses.
        for (int i = 1; i < kForward.size(); ++i) {
            press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            reached << focused_name();
        }
        QCOMPARE(reached, kForward);
        QCOMPARE(pressed.count(), 0);
        // The last press only reached address. The hook would need one more Enter, pressed on
        // address itself.
        QCOMPARE(form->ends, 0);

        QStringList back{focused_name()};
        for (int i = 1; i < kForward.size(); ++i) {
            // Shift is added to the modifiers of the row, so Ctrl+Shift and Alt+Shift must walk
            // back as well.
            press(Qt::Key(key), Qt::KeyboardModifiers(modifiers) | Qt::ShiftModifier);
            back << focused_name();
        }
        // The way back runs from address to name, so it is reversed to compare with the same list.
        std::reverse(back.begin(), back.end());
        QCOMPARE(back, kForward);
    }

    void enter_on_the_last_field_runs_the_end_hook_once()
    {
        show_form();
        form->address->setFocus();
        form->button->setFocus();
        // Arriving at the last field marks it and does not yet count as the end.
        press(Qt::Key_Return);
        QCOMPARE(focused_name(), QStringLiteral("address"));
        QCOMPARE(form->last_highlighted_widget(), form->address);
        // Enter on the last field runs the hook, leaves the focus in place and removes the mark.
        press(Qt::Key_Return);
        QCOMPARE(form->ends, 1);
        QCOMPARE(focused_name(), QStringLiteral("address"));
        QVERIFY(!form->last_highlighted_widget());
        QCOMPARE(form->address->property("navFocus").toBool(), false);
    }

    void fields_followed_only_by_skipped_ones_end_the_order()
    {
        show_form();
        // Both fields change after the navigation was installed, so this passes only if their
        // state is read at the key press. With button and address out, when becomes the last stop.
        form->address->hide();
        form->button->setEnabled(false);
        form->when->setFocus();
        press(Qt::Key_Return);
        QCOMPARE(form->ends, 1);
        QCOMPARE(focused_name(), QStringLiteral("when"));
    }

    void a_form_without_the_hook_only_clears_the_mark()
    {
        show_form(false);
        form->button->setFocus();
        press(Qt::Key_Return);
        QCOMPARE(form->last_highlighted_widget(), form->address);
        // The same end as with the hook: the mark goes and the focus stays, but nothing is
        // counted.
        press(Qt::Key_Return);
        QCOMPARE(form->ends, 0);
        QCOMPARE(focused_name(), QStringLiteral("address"));
        QVERIFY(!form->last_highlighted_widget());
    }

    void shift_enter_on_the_first_field_keeps_everything()
    {
        show_form();
        // One step forward and one back puts the mark on name; show_form alone sets the focus and
        // no mark.
        press(Qt::Key_Return);
        press(Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(form->last_highlighted_widget(), form->name);
        // There is no stop before name, so nothing changes. Enter at the other end does clear the
        // mark.
        press(Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(focused_name(), QStringLiteral("name"));
        QCOMPARE(form->last_highlighted_widget(), form->name);
        QCOMPARE(form->ends, 0);
    }

    void enter_in_a_text_edit_inserts_a_line()
    {
        show_form();
        // The text edit is in _tab_order but is not watched, so Enter keeps its usual meaning
        // there.
        form->notes->setFocus();
        QTest::keyClicks(form->notes, QStringLiteral("one"));
        press(Qt::Key_Return);
        QTest::keyClicks(form->notes, QStringLiteral("two"));
        QCOMPARE(form->notes->toPlainText(), QStringLiteral("one\ntwo"));
        QCOMPARE(focused_name(), QStringLiteral("notes"));
    }

    void a_typed_number_is_kept_before_focus_moves()
    {
        show_form();
        form->age->setFocus();
        // Selecting first makes the typed digits replace the value shown. 42 lies within the spin
        // box's default range of 0 to 99.
        form->age->selectAll();
        QTest::keyClicks(form->age, QStringLiteral("42"));
        press(Qt::Key_Return);
        QCOMPARE(form->age->value(), 42);
        QCOMPARE(focused_name(), QStringLiteral("doctor"));
    }

    void reached_text_is_selected_after_the_event()
    {
        show_form();
        form->doctor->setCurrentText(QStringLiteral("Dr Rao"));
        form->age->setFocus();
        press(Qt::Key_Return);
        // Nothing is selected while the key press is handled; the selection follows once the event
        // loop runs.
        QCOMPARE(form->doctor->lineEdit()->selectedText(), QString());
        QTRY_COMPARE(form->doctor->lineEdit()->selectedText(), QStringLiteral("Dr Rao"));
    }

    void an_open_completion_takes_enter_and_focus_moves_later()
    {
        show_form();
        form->doctor->setFocus();
        form->doctor->lineEdit()->clear();
        QCompleter* completer = form->doctor->completer();
        // An editable combo box completes inline by default, so popup mode has to be set before a
        // list can open.
        completer->setCompletionMode(QCompleter::PopupCompletion);
        // The prefix fits Dr Mehta and Dr Menon but not Dr Rao.
        completer->setCompletionPrefix(QStringLiteral("Dr Me"));
        completer->complete();
        QTRY_VERIFY(completer->popup()->isVisible());
        QVERIFY(FormNavigationMixin::_is_completer_active(form->doctor->lineEdit()));

        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // The event is handed straight to the filter to see its answer: false lets Enter go on to
        // the completion. The focus is still on doctor at that point and moves later, past the
        // disabled field to when.
        QVERIFY(!form->nav_filter()->eventFilter(form->doctor, &enter));
        QCOMPARE(focused_name(), QStringLiteral("doctor"));
        QTRY_COMPARE(focused_name(), QStringLiteral("when"));
    }

    void shift_enter_closes_an_open_completion_and_stays()
    {
        show_form();
        form->doctor->setFocus();
        QCompleter* completer = form->doctor->completer();
        completer->setCompletionMode(QCompleter::PopupCompletion);
        completer->setCompletionPrefix(QStringLiteral("Dr"));
        completer->complete();
        QTRY_VERIFY(completer->popup()->isVisible());
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier);
        // Here the filter answers true and so keeps the key to itself, closes the list at once and
        // does not move. The watched object is the inner line edit this time, where the test above
        // passes the combo box.
        QVERIFY(form->nav_filter()->eventFilter(form->doctor->lineEdit(), &back));
        QVERIFY(!completer->popup()->isVisible());
        QCOMPARE(focused_name(), QStringLiteral("doctor"));
    }

    void shift_enter_closes_an_open_list_and_stays()
    {
        show_form();
        form->gender->setFocus();
        form->gender->showPopup();
        QTRY_VERIFY(form->gender->view()->isVisible());
        // The check covers the drop-down list of a plain combo box too, not just a completer's
        // popup.
        QVERIFY(FormNavigationMixin::_is_completer_active(form->gender));
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY(form->nav_filter()->eventFilter(form->gender, &back));
        QTRY_VERIFY(!form->gender->view()->isVisible());
        QCOMPARE(form->last_highlighted_widget(), nullptr);
    }

    void the_mark_is_added_and_the_own_sheet_restored()
    {
        show_form();
        const QString own = QStringLiteral("QLineEdit { color: #123456; }");
        form->address->setStyleSheet(own);
        form->button->setFocus();
        press(Qt::Key_Return);
        QCOMPARE(form->address->property("navFocus").toBool(), true);
        // The rule is appended, so the field's own sheet stays in force in front of it.
        QCOMPARE(form->address->styleSheet(), own
                                                  + rule_for(QStringLiteral("QLineEdit"), LIGHT_THEME.primary,
                                                             LIGHT_THEME.bg_surface, LIGHT_THEME.text_primary));
        press(Qt::Key_Return, Qt::ShiftModifier);
        // Moving away puts back the exact text the field had before it was marked.
        QCOMPARE(form->address->styleSheet(), own);
        QCOMPARE(form->address->property("navFocus").toBool(), false);
        // The button has no sheet of its own, so the rule is all it holds.
        QCOMPARE(form->button->styleSheet(), rule_for(QStringLiteral("QPushButton"), LIGHT_THEME.primary,
                                                      LIGHT_THEME.bg_surface, LIGHT_THEME.text_primary));

        // A sheet set after the first mark gives way to the one taken then.
        form->address->setStyleSheet(QStringLiteral("QLineEdit { color: red; }"));
        press(Qt::Key_Return);
        // The sheet remembered at the first mark is used again, so the red one is lost both now
        // and after the mark has gone.
        QVERIFY(form->address->styleSheet().startsWith(own + QLatin1Char('\n')));
        press(Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(form->address->styleSheet(), own);
    }

    void the_mark_uses_the_dark_theme_and_falls_back_without_one()
    {
        show_form();
        // The switch comes after the form was built, so the colours must be read when the mark is
        // set.
        ThemeManager::set_theme(QStringLiteral("dark"));
        press(Qt::Key_Return);
        QCOMPARE(form->gender->styleSheet(), rule_for(QStringLiteral("QComboBox"), DARK_THEME.primary,
                                                      DARK_THEME.bg_surface, DARK_THEME.text_primary));
        // Emptying primary alone is enough to bring in fixed colours for the background and the
        // text as well.
        current_theme.primary.clear();
        press(Qt::Key_Return);
        QCOMPARE(form->age->styleSheet(), rule_for(QStringLiteral("QSpinBox"), QStringLiteral("#0B5ED7"),
                                                   QStringLiteral("#FFFFFF"), QStringLiteral("#1F2937")));
        // Without a sheet of its own the field returns to an empty one.
        QCOMPARE(form->gender->styleSheet(), QString());
    }

    void tab_keeps_the_mark_and_leaving_the_order_clears_it()
    {
        show_form();
        press(Qt::Key_Return);
        QCOMPARE(form->last_highlighted_widget(), form->gender);
        // Address belongs to the order, so gender keeps the mark even though it has lost the
        // focus. The wait gives a delayed clearing time to show itself.
        form->address->setFocus();
        QTest::qWait(120);
        QCOMPARE(form->gender->property("navFocus").toBool(), true);
        form->outside->setFocus();
        // Leaving the order clears the mark with a delay, so it is still there right after the
        // focus has moved.
        QCOMPARE(form->gender->property("navFocus").toBool(), true);
        QTRY_COMPARE(form->gender->property("navFocus").toBool(), false);
        QVERIFY(!form->last_highlighted_widget());
    }

    void a_field_in_a_scroll_area_is_brought_into_view()
    {
        QScrollArea area;
        // The scroll area takes ownership in setWidget(), so the form is not deleted here.
        auto* host = new HostForm(true);
        // Gaps of 400 pixels make the form far taller than the 200 pixel window, which puts
        // address out of view.
        host->layout()->setSpacing(400);
        area.setWidget(host);
        area.resize(300, 200);
        area.show();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        host->button->setFocus();
        QCOMPARE(area.verticalScrollBar()->value(), 0);
        QTest::keyClick(host->button, Qt::Key_Return);
        // The scrolling is put off as well: the bar has not moved when the key press returns.
        QCOMPARE(area.verticalScrollBar()->value(), 0);
        QTRY_VERIFY(area.verticalScrollBar()->value() > 0);
        // The field's rectangle in viewport coordinates; being contained means that the whole
        // field is visible, not just an edge.
        const QRect shown(host->address->mapTo(area.viewport(), QPoint(0, 0)), host->address->size());
        QVERIFY(area.viewport()->rect().contains(shown));
    }

    void a_destroyed_field_is_never_touched()
    {
        show_form();
        press(Qt::Key_Return);
        QCOMPARE(form->last_highlighted_widget(), form->gender);
        // The field is destroyed while it carries the mark, so the mixin has to forget it.
        // form->gender dangles from here on and must not be used.
        delete form->gender;
        QVERIFY(!form->last_highlighted_widget());
        form->outside->setFocus();
        // Lets any clearing put off by the focus change run while the marked field is already
        // gone.
        QTest::qWait(120);
        form->name->setFocus();
        press(Qt::Key_Return);
        // The walk passes over the destroyed field and the read-only one after it.
        QCOMPARE(focused_name(), QStringLiteral("age"));
    }

    void an_empty_order_watches_nothing()
    {
        struct Empty : QWidget, FormNavigationMixin {
            // Installs with _tab_order still empty, which must be accepted.
            Empty() { install_form_navigation(); }
        } empty;
        QVERIFY(empty.nav_widgets().isEmpty());
    }
};

QTEST_MAIN(FormNavigationTest)
#include "test_form_navigation.moc"
