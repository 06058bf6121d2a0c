/*
 * Drives a colour picker through its setter and its button, and checks that the stored colour, the
 * hex label, the preview and the colorChanged signal agree. The button's dialog is answered in two
 * ways: answer_next_modal steers a real QColorDialog, while ScriptedColourDialog hands out queued
 * answers and records what it was asked. Either has to be set up before the click, since the
 * checks that follow expect the dialog to be over.
 */
#include "support/modal_answer.h"
#include "support/scripted_seams.h"
#include "unwired/ui/widgets/color_picker/color_picker.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// findChild returns the first button it meets, or null when there is none, so a second button in
// the picker could change which one the tests click.
QPushButton* pick_button(ColorPicker& picker) { return picker.findChild<QPushButton*>(); }

}  // namespace

class ColorPickerTest : public QObject {
    Q_OBJECT

private slots:
    void a_default_picker_shows_black_and_says_nothing()
    {
        ColorPicker picker;
        QCOMPARE(picker.get_color(), QStringLiteral("#000000"));
        QCOMPARE(picker.hex_label->text(), QStringLiteral("#000000"));
        auto* caption = qobject_cast<QLabel*>(picker.layout()->itemAt(0)->widget());
        QVERIFY(caption);
        QCOMPARE(caption->text(), QStringLiteral("Color"));
        QVERIFY(picker.preview->styleSheet().contains(QStringLiteral("background-color: #000000;")));
        QCOMPARE(pick_button(picker)->text(), QStringLiteral("Pick Color"));

        ColorPicker bare(QStringLiteral("#0D9488"), QString());
        // With no caption its label is left out, and the preview moves up to the first place in
        // the layout.
        QCOMPARE(bare.layout()->itemAt(0)->widget(), bare.preview);
    }

    void set_color_keeps_the_text_and_always_announces_it_data()
    {
        QTest::addColumn<QString>("color");
        QTest::newRow("upper case stays") << "#0D9488";
        QTest::newRow("eight digits stay") << "#00000033";
        // This is the colour a default picker starts with, so skipping the signal for an unchanged
        // value would fail here.
        QTest::newRow("the colour already shown") << "#000000";
    }

    void set_color_keeps_the_text_and_always_announces_it()
    {
        QFETCH(QString, color);
        ColorPicker picker;
        QSignalSpy changed(&picker, &ColorPicker::colorChanged);
        picker.set_color(color);
        // The text comes back as it was given; passing it through QColor::name would turn #0D9488
        // into lower case.
        QCOMPARE(picker.get_color(), color);
        QCOMPARE(picker.hex_label->text(), color);
        QVERIFY(picker.preview->styleSheet().contains(QStringLiteral("background-color: %1;").arg(color)));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toString(), color);
    }

    void the_dialog_result_decides_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("announced");
        QTest::newRow("white picked on white comes back lower case") << "#FFFFFF" << true << "#ffffff" << 1;
        QTest::newRow("alpha is dropped by a pick") << "#00000033" << true << "#ffffff" << 1;
        QTest::newRow("cancel changes nothing") << "#0D9488" << false << "#0D9488" << 0;
    }

    void the_dialog_result_decides()
    {
        QFETCH(QString, start);
        QFETCH(bool, accept);
        QFETCH(QString, after);
        QFETCH(int, announced);
        ColorPicker picker(start);
        QSignalSpy changed(&picker, &ColorPicker::colorChanged);
        // The answer is arranged before the click, because a modal dialog holds the click up until
        // it closes. The lambda copies the row's values.
        answer_next_modal([=](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Select Color"));
            if (!accept) return dialog->reject();
            // Accepting the dialog takes its current colour as the choice, so the colour is set
            // first.
            qobject_cast<QColorDialog*>(dialog)->setCurrentColor(Qt::white);
            dialog->accept();
        });
        QTest::mouseClick(pick_button(picker), Qt::LeftButton);
        QCOMPARE(picker.get_color(), after);
        QCOMPARE(picker.hex_label->text(), after);
        QCOMPARE(changed.count(), announced);
    }

    void the_colour_chooser_is_asked_with_the_shown_colour()
    {
        ScriptedColourDialog dialog;
        // One answer is queued for two clicks, so that the second click meets a cancelled dialog.
        dialog.answers << QColor(0x12, 0x34, 0x56);
        ColorPicker picker(QStringLiteral("#0D9488"));
        QSignalSpy changed(&picker, &ColorPicker::colorChanged);
        QTest::mouseClick(pick_button(picker), Qt::LeftButton);
        QCOMPARE(dialog.questions.size(), 1);
        QCOMPARE(dialog.questions.first().initial, QColor(0x0D, 0x94, 0x88));
        QCOMPARE(dialog.questions.first().title, QStringLiteral("Select Color"));
        QCOMPARE(picker.get_color(), QStringLiteral("#123456"));
        QCOMPARE(changed.count(), 1);

        QTest::mouseClick(pick_button(picker), Qt::LeftButton);  // no answer queued: cancelled
        // The second question starts from the colour just picked, not from the one the picker was
        // built with.
        QCOMPARE(dialog.questions.last().initial, QColor(0x12, 0x34, 0x56));
        QCOMPARE(picker.get_color(), QStringLiteral("#123456"));
        QCOMPARE(changed.count(), 1);
    }
};

QTEST_MAIN(ColorPickerTest)
#include "test_color_picker.moc"
