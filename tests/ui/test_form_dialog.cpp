/*
 * Builds FormDialog from lists of field descriptions and checks the widgets it makes, the values
 * it takes and returns, and how Enter moves through it. Tests of values use a local form that is
 * never shown. Tests of focus go through open(), which shows the shared dialog and focuses its
 * first target, and then send keys with press() and read the outcome with focused_field(). The
 * light theme is set before each test because the expected style sheets are built from
 * LIGHT_THEME.
 */
#include "ui/theme.h"
#include "ui/widgets/form_navigation/nav_highlight.h"
#include "ui/widgets/icon_date_edit.h"
#include "unwired/ui/widgets/forms/form_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

#include <memory>
#include <stdexcept>

namespace {

// Leaves out the type and options keys when they are empty, so the form meets a missing key and
// not an empty value. The default-type fields and the combo without options depend on this.
FormField field(const QString& name, const QString& type = {}, const QVariantList& options = {})
{
    FormField entry{{QStringLiteral("name"), name}};
    if (!type.isEmpty()) entry.insert(QStringLiteral("type"), type);
    if (!options.isEmpty()) entry.insert(QStringLiteral("options"), options);
    return entry;
}

// An option is a pair of shown text and stored data. Forms are filled and read by the data, so "F"
// selects Female and get_data returns "F".
const QVariantList kGenders = {QVariantList{QStringLiteral("Male"), QStringLiteral("M")},
                               QVariantList{QStringLiteral("Female"), QStringLiteral("F")}};

// name, fee, notes, date, gender: the multi-line field takes no part in Enter.
QList<FormField> patient_fields()
{
    return {field(QStringLiteral("name"), QStringLiteral("text")),
            field(QStringLiteral("fee"), QStringLiteral("number")),
            field(QStringLiteral("notes"), QStringLiteral("multiline")),
            field(QStringLiteral("visit"), QStringLiteral("date")),
            field(QStringLiteral("gender"), QStringLiteral("combo"), kGenders)};
}

// Returns the field that has the focus or contains the widget that has it, as the same pointer
// that inputs holds, so callers can turn it into a name with inputs.key(). When no field matches
// it returns the bare focus widget, for which key() gives an empty string.
QWidget* focused_field(const FormDialog& dialog)
{
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* widget : dialog.inputs) {
        if (widget == focus || widget->isAncestorOf(focus)) return widget;
    }
    return focus;
}

// Sends Return to whatever has the focus at that moment, so repeated calls walk on from where the
// last one ended. It needs an active window with a focus widget, which open() waits for.
void press(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, modifiers);
}

}  // namespace

class FormDialogTest : public QObject {
    Q_OBJECT

private:
    // Set by open() and destroyed in cleanup(), so no focus or mark carries over into the next
    // test. Tests that build a local form leave it null.
    std::unique_ptr<FormDialog> dialog;

    // Needs at least one field that takes part in Enter, since it reads the first navigation
    // target.
    void open(const QList<FormField>& fields, const QVariantMap& data = {})
    {
        dialog = std::make_unique<FormDialog>(QStringLiteral("Patient"), fields, data);
        dialog->show();
        // QApplication::focusWidget() reports nothing for the dialog until its window is active,
        // so focus is set only after this wait.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QWidget* first = dialog->nav_targets().first().target;
        first->setFocus();
        // A target can be an inner widget that passes its focus to the field around it, so focus
        // on the parent counts as well.
        QTRY_VERIFY(first->hasFocus() || first->parentWidget()->hasFocus());
    }

private slots:
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }
    // Runs after a failed test too, so a dialog left open by an early return is still closed.
    void cleanup() { dialog.reset(); }

    // The type is a QVariant so that the "no type" row can hold an invalid one, for which the key
    // is left out of the entry. Unknown types fall back to a line edit, and matching is
    // case-sensitive: "Number" is not "number".
    void widgets_by_type_data()
    {
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<QString>("widget_class");
        QTest::newRow("text") << QVariant(QStringLiteral("text")) << "QLineEdit";
        QTest::newRow("no type") << QVariant() << "QLineEdit";
        QTest::newRow("unknown type") << QVariant(QStringLiteral("email")) << "QLineEdit";
        QTest::newRow("type in capitals") << QVariant(QStringLiteral("Number")) << "QLineEdit";
        QTest::newRow("multiline") << QVariant(QStringLiteral("multiline")) << "QTextEdit";
        QTest::newRow("number") << QVariant(QStringLiteral("number")) << "QDoubleSpinBox";
        QTest::newRow("date") << QVariant(QStringLiteral("date")) << "IconDateEdit";
        QTest::newRow("combo") << QVariant(QStringLiteral("combo")) << "QComboBox";
    }

    void widgets_by_type()
    {
        QFETCH(QVariant, type);
        QFETCH(QString, widget_class);
        FormField entry{{QStringLiteral("name"), QStringLiteral("f")},
                        {QStringLiteral("label"), QStringLiteral("Field")}};
        if (type.isValid()) entry.insert(QStringLiteral("type"), type);
        FormDialog form(QStringLiteral("T"), {entry});
        QCOMPARE(QString::fromLatin1(form.inputs.value(QStringLiteral("f"))->metaObject()->className()), widget_class);
        QCOMPARE(form.findChild<QLabel*>()->text(), QStringLiteral("Field"));
        QCOMPARE(form.windowTitle(), QStringLiteral("T"));
    }

    // The range of 0 to 1000000000 and the two decimals explain the clamping and rounding rows in
    // round_trips_data.
    void number_and_date_settings()
    {
        FormDialog form(QStringLiteral("T"), patient_fields());
        auto* fee = qobject_cast<QDoubleSpinBox*>(form.inputs.value(QStringLiteral("fee")));
        QCOMPARE(fee->minimum(), 0.0);
        QCOMPARE(fee->maximum(), 1000000000.0);
        QCOMPARE(fee->decimals(), 2);
        auto* visit = qobject_cast<QDateEdit*>(form.inputs.value(QStringLiteral("visit")));
        QVERIFY(visit->calendarPopup());
        QCOMPARE(visit->displayFormat(), QStringLiteral("yyyy-MM-dd"));
        // The panel carries no style sheet of its own.
        QCOMPARE(form.findChild<QFrame*>(QStringLiteral("FormDialogPanel"))->styleSheet(), QString());
    }

    // A row gives the values written one after another, then the value and type read back. Many
    // rows first write something valid, so that a second value that clears the field can be told
    // from one that is ignored.
    void round_trips_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariantList>("writes");
        QTest::addColumn<QVariant>("expected");
        const auto w = [](std::initializer_list<QVariant> values) { return QVariantList(values); };
        QTest::newRow("text trimmed") << "text" << w({QStringLiteral("  Asha Rao ")})
                                      << QVariant(QStringLiteral("Asha Rao"));
        QTest::newRow("text from a number") << "text" << w({5}) << QVariant(QStringLiteral("5"));
        // Zero, false and an invalid value all empty a text field, although 5 above becomes "5".
        // The earlier "x" proves that the old text is cleared.
        QTest::newRow("text zero empties") << "text" << w({QStringLiteral("x"), 0}) << QVariant(QString());
        QTest::newRow("text false empties") << "text" << w({QStringLiteral("x"), false}) << QVariant(QString());
        QTest::newRow("text nothing empties") << "text" << w({QStringLiteral("x"), QVariant()}) << QVariant(QString());
        QTest::newRow("text markup kept as text")
            << "text" << w({QStringLiteral("<b>x</b>'; --")}) << QVariant(QStringLiteral("<b>x</b>'; --"));
        // Breaks and spaces are trimmed at both ends only; the break between the two lines stays.
        QTest::newRow("multiline keeps inner breaks")
            << "multiline" << w({QStringLiteral("\n\n line one\nline two  \n\n")})
            << QVariant(QStringLiteral("line one\nline two"));
        QTest::newRow("number as it is") << "number" << w({250}) << QVariant(250.0);
        QTest::newRow("number rounded to cents") << "number" << w({12.345}) << QVariant(12.35);
        QTest::newRow("number from text") << "number" << w({QStringLiteral(" 7.5 ")}) << QVariant(7.5);
        // Unreadable numbers reset the field to 0 and do not keep the earlier 10. Dates and combos
        // below do the opposite and keep their last good value.
        QTest::newRow("number from bad text") << "number" << w({10, QStringLiteral("abc")}) << QVariant(0.0);
        QTest::newRow("number from nothing") << "number" << w({10, QVariant()}) << QVariant(0.0);
        QTest::newRow("number from nan") << "number" << w({10, QStringLiteral("nan")}) << QVariant(0.0);
        // Out-of-range numbers are clamped, not refused: -5 reads back as 0 and 2e12 as 1e9.
        QTest::newRow("negative number held at 0") << "number" << w({-5}) << QVariant(0.0);
        QTest::newRow("huge number held at the top") << "number" << w({2e12}) << QVariant(1e9);
        QTest::newRow("date") << "date" << w({QStringLiteral("2026-03-04")}) << QVariant(QStringLiteral("2026-03-04"));
        // Only the yyyy-MM-dd form is taken, so "04/03/2026" leaves 2026-03-04 in place.
        QTest::newRow("date in another form kept")
            << "date" << w({QStringLiteral("2026-03-04"), QStringLiteral("04/03/2026")})
            << QVariant(QStringLiteral("2026-03-04"));
        QTest::newRow("empty date kept") << "date" << w({QStringLiteral("2026-03-04"), QString()})
                                         << QVariant(QStringLiteral("2026-03-04"));
        QTest::newRow("combo by data") << "combo" << w({QStringLiteral("F")}) << QVariant(QStringLiteral("F"));
        QTest::newRow("combo unmatched keeps the choice")
            << "combo" << w({QStringLiteral("F"), QStringLiteral("X")}) << QVariant(QStringLiteral("F"));
        // With no writes at all the combo already holds its first option, "M".
        QTest::newRow("combo starts at the first option") << "combo" << w({}) << QVariant(QStringLiteral("M"));
    }

    void round_trips()
    {
        QFETCH(QString, type);
        QFETCH(QVariantList, writes);
        QFETCH(QVariant, expected);
        // The options go along with every type so that one call serves the combo rows too. The
        // field "other" is there to show that writing "f" leaves the rest of the form alone.
        FormDialog form(QStringLiteral("T"),
                        {field(QStringLiteral("f"), type, kGenders), field(QStringLiteral("other"))},
                        {{QStringLiteral("other"), QStringLiteral("kept")}});
        // Each value goes in through its own set_data call with a map that names only "f", so
        // partial maps must be accepted.
        for (const QVariant& value : writes) form.set_data({{QStringLiteral("f"), value}});
        const QVariantMap data = form.get_data();
        QCOMPARE(data.value(QStringLiteral("f")), expected);
        // QVariant equality converts between numeric types, so an int 250 would equal a double
        // 250.0; comparing the type ids catches that.
        QCOMPARE(data.value(QStringLiteral("f")).typeId(), expected.typeId());
        QCOMPARE(data.value(QStringLiteral("other")), QVariant(QStringLiteral("kept")));
    }

    void data_given_at_construction_fills_the_form()
    {
        const QVariantMap data{{QStringLiteral("name"), QStringLiteral("Asha")},
                               {QStringLiteral("fee"), 300},
                               {QStringLiteral("notes"), QStringLiteral("fasting")},
                               {QStringLiteral("visit"), QStringLiteral("2026-01-10")},
                               {QStringLiteral("gender"), QStringLiteral("F")}};
        FormDialog form(QStringLiteral("T"), patient_fields(), data);
        QVariantMap expected = data;
        // The fee goes in as the int 300 and comes back as a double. Comparing whole maps also
        // proves that get_data adds no other keys.
        expected[QStringLiteral("fee")] = 300.0;
        QCOMPARE(form.get_data(), expected);
    }

    void a_combo_without_options_gives_nothing()
    {
        FormDialog form(QStringLiteral("T"), {field(QStringLiteral("c"), QStringLiteral("combo"))});
        QVERIFY(!form.get_data().value(QStringLiteral("c")).isValid());
        // QVariantMap::value() returns an invalid value for a missing key as well, so this line is
        // what shows that the field is still listed.
        QVERIFY(form.get_data().contains(QStringLiteral("c")));
    }

    void bad_descriptions_are_refused_data()
    {
        QTest::addColumn<FormField>("entry");
        QTest::newRow("no name") << FormField{{QStringLiteral("label"), QStringLiteral("Name")}};
        QTest::newRow("option not a pair")
            << field(QStringLiteral("c"), QStringLiteral("combo"), {QVariantList{QStringLiteral("only text")}});
        QTest::newRow("option a plain text")
            << field(QStringLiteral("c"), QStringLiteral("combo"), {QStringLiteral("x")});
    }

    void bad_descriptions_are_refused()
    {
        QFETCH(FormField, entry);
        // A good field comes first, so the faulty entry must be noticed in second place, and the
        // constructor itself has to throw.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 FormDialog(QStringLiteral("T"), {field(QStringLiteral("a")), entry}));
    }

    // Two fields with one name make two widgets and two navigation targets, but inputs can hold
    // only one of them. Writing "n" reaches the later widget and the first stays empty.
    void a_repeated_name_reads_the_last_widget()
    {
        FormDialog form(QStringLiteral("T"), {field(QStringLiteral("n")), field(QStringLiteral("n"))});
        QCOMPARE(form.nav_targets().size(), 2);
        form.set_data({{QStringLiteral("n"), QStringLiteral("x")}});
        QCOMPARE(qobject_cast<QLineEdit*>(form.nav_targets()[0].widget.data())->text(), QString());
        QCOMPARE(qobject_cast<QLineEdit*>(form.nav_targets()[1].widget.data())->text(), QStringLiteral("x"));
    }

    // From name, three presses reach fee, visit and gender, passing over notes. Three with Shift
    // lead back to name, and a fourth stays there, so walking backwards does not wrap round to the
    // end.
    void enter_walks_the_fields_and_accepts_on_the_last()
    {
        open(patient_fields());
        QSignalSpy accepted(dialog.get(), &QDialog::accepted);
        QStringList reached;
        for (int i = 0; i < 3; ++i) {
            press();
            reached << dialog->inputs.key(focused_field(*dialog));
        }
        QCOMPARE(reached, (QStringList{"fee", "visit", "gender"}));
        QCOMPARE(accepted.count(), 0);
        press(Qt::ShiftModifier);
        press(Qt::ShiftModifier);
        press(Qt::ShiftModifier);
        QCOMPARE(dialog->inputs.key(focused_field(*dialog)), QStringLiteral("name"));
        press(Qt::ShiftModifier);
        QCOMPARE(dialog->inputs.key(focused_field(*dialog)), QStringLiteral("name"));

        // Setting the focus directly skips the walk; Enter on the last target is then enough to
        // accept the dialog, which also drops the highlight.
        dialog->inputs.value(QStringLiteral("gender"))->setFocus();
        press();
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->last_highlighted());
    }

    void skipped_fields_and_a_closed_end_keep_the_dialog_open()
    {
        open({field(QStringLiteral("a")), field(QStringLiteral("b")), field(QStringLiteral("c")),
              field(QStringLiteral("d"))});
        QSignalSpy accepted(dialog.get(), &QDialog::accepted);
        // Read-only and disabled fields are both passed over, so one press goes from a to d.
        qobject_cast<QLineEdit*>(dialog->inputs.value(QStringLiteral("b")))->setReadOnly(true);
        dialog->inputs.value(QStringLiteral("c"))->setEnabled(false);
        press();
        QCOMPARE(dialog->inputs.key(focused_field(*dialog)), QStringLiteral("d"));
        // With d hidden as well, a has no open field after it. Enter then neither moves nor
        // accepts: running out of reachable fields is not the same as standing on the last one.
        dialog->inputs.value(QStringLiteral("d"))->hide();
        dialog->inputs.value(QStringLiteral("a"))->setFocus();
        press();
        QCOMPARE(dialog->inputs.key(focused_field(*dialog)), QStringLiteral("a"));
        QCOMPARE(accepted.count(), 0);
        QVERIFY(dialog->isVisible());
    }

    // The multi-line box is not a navigation target, so a is both first and last and a single
    // press accepts.
    void a_single_field_accepts_at_once_and_a_closing_text_box_is_passed()
    {
        open({field(QStringLiteral("a")), field(QStringLiteral("n"), QStringLiteral("multiline"))});
        QSignalSpy accepted(dialog.get(), &QDialog::accepted);
        press();
        QCOMPARE(accepted.count(), 1);
    }

    void enter_works_the_same_in_number_and_date_fields()
    {
        open(patient_fields());
        dialog->inputs.value(QStringLiteral("fee"))->setFocus();
        // The key goes to the field widget itself here, not to the focus widget that press() uses.
        // Going back from visit lands on fee because notes lies between them and is skipped.
        QTest::keyClick(dialog->inputs.value(QStringLiteral("fee")), Qt::Key_Return);
        QCOMPARE(dialog->inputs.key(focused_field(*dialog)), QStringLiteral("visit"));
        QTest::keyClick(dialog->inputs.value(QStringLiteral("visit")), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(dialog->inputs.key(focused_field(*dialog)), QStringLiteral("fee"));
    }

    // The number of presses is the distance from name: fee 1, visit 2, gender 3. The declarations
    // keep %1, %2 and %3 open for the border, background and text colours, which the test fills
    // in.
    void the_mark_covers_the_whole_field_data()
    {
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("declarations");
        const QString bg = LIGHT_THEME.bg_surface;
        const QString text = LIGHT_THEME.text_primary;
        QTest::newRow("number") << 1 << "fee"
                                << QStringLiteral(
                                       "QDoubleSpinBox[navFocus=\"true\"] { border: 2px solid %1; border-radius: 4px; "
                                       "background-color: %2; padding: 7px 11px; color: %3; font-size: 14px; }");
        QTest::newRow("date") << 2 << "visit"
                              << QStringLiteral(
                                     "QDateEdit[navFocus=\"true\"] { border: 2px solid %1; border-radius: 4px; "
                                     "background-color: %2; padding: 7px 35px 7px 11px; color: %3; font-size: 14px; }");
        QTest::newRow("combo") << 3 << "gender"
                               << QStringLiteral(
                                      "QComboBox[navFocus=\"true\"] { border: 2px solid %1; border-radius: 4px; "
                                      "background-color: %2; padding: 7px 11px; padding-right: 31px; color: %3; "
                                      "font-size: 14px; }");
    }

    void the_mark_covers_the_whole_field()
    {
        QFETCH(int, presses);
        QFETCH(QString, name);
        QFETCH(QString, declarations);
        open(patient_fields());
        QWidget* widget = dialog->inputs.value(name);
        // Taken before the first press, while the field is still unmarked, so it can serve as the
        // base for the marked sheet and as the expected result once the mark is gone.
        const QString own = widget->styleSheet();
        for (int i = 0; i < presses; ++i) press();
        QCOMPARE(dialog->last_highlighted(), widget);
        QCOMPARE(widget->property("navFocus").toBool(), true);
        // The mark is appended to the field's own sheet between two line breaks and does not
        // replace it. The comparison is exact, so a change in spacing or in the order of
        // declarations fails here.
        QCOMPARE(widget->styleSheet(),
                 own + QLatin1Char('\n')
                     + declarations.arg(LIGHT_THEME.primary, LIGHT_THEME.bg_surface, LIGHT_THEME.text_primary)
                     + QLatin1Char('\n'));
        // Where the field has an inner line edit, reaching it by Enter also selects the whole
        // text. The check retries because the selection may come after the key press returns;
        // fields without one skip it.
        if (QLineEdit* line = inner_line_edit(widget)) QTRY_COMPARE(line->selectedText(), line->text());
        // Moving off must restore the original sheet exactly, or leftovers would pile up with
        // every visit.
        press(Qt::ShiftModifier);
        QCOMPARE(widget->styleSheet(), own);
        QCOMPARE(widget->property("navFocus").toBool(), false);
    }

    void tab_keeps_the_mark_and_the_buttons_clear_it()
    {
        open(patient_fields());
        press();
        QWidget* fee = dialog->inputs.value(QStringLiteral("fee"));
        QCOMPARE(dialog->last_highlighted(), fee);
        dialog->inputs.value(QStringLiteral("name"))->setFocus();
        // Gives a delayed clearing time to happen. A retrying check would pass at once, since the
        // mark is still set at this point.
        QTest::qWait(120);
        QCOMPARE(fee->property("navFocus").toBool(), true);
        // Focus on another field left the mark on fee, while focus on a dialog button removes it.
        // That may happen a little later, hence the retry below.
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->setFocus();
        QTRY_COMPARE(fee->property("navFocus").toBool(), false);
        QVERIFY(!dialog->last_highlighted());
    }
};

QTEST_MAIN(FormDialogTest)
#include "test_form_dialog.moc"
