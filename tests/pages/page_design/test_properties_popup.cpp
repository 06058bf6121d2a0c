// The section properties popup: what each editor shows, what Apply hands back, what Close drops.
#include "pages/page_design/preview_items/properties_popup.h"
#include "support/picture_bytes.h"
#include "support/scripted_seams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The popup has no parent and is deleted once Apply or Close is clicked, so a raw pointer would
// dangle. The QPointer turns null at that moment, which lets a test check that the popup is really
// gone.
QPointer<PropertiesPopup> open_popup(const QVariantMap& settings, const QList<PopupField>& fields)
{
    auto* popup = new PropertiesPopup("Notes Settings", DesignSettings(settings), fields);
    popup->show();
    return popup;
}

// Finds the button by object name, so the name must exist in the popup. A deleteLater request
// waits for the event loop, which a test function does not return to, so the pending deletions are
// delivered here by hand. After this call the popup may no longer exist; callers must look at
// their QPointer before using it again.
void click(PropertiesPopup* popup, const char* name)
{
    QTest::mouseClick(popup->findChild<QPushButton*>(name), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

// Editors are found by widget type, and Apply and Close by object name, so changing either in the
// popup breaks these tests. Qt Test runs the private slots as tests, but one ending in _data only
// supplies the rows for its namesake.
class TestPropertiesPopup : public QObject {
    Q_OBJECT

private slots:
    void spin_box_units_and_ranges_data()
    {
        // Suffix and minimum are QVariant columns because an invalid QVariant can mean "not
        // given", which a plain string or int could not tell apart from empty or 0.
        QTest::addColumn<QVariant>("suffix");
        QTest::addColumn<QVariant>("min");
        QTest::addColumn<QString>("shown_suffix");
        QTest::addColumn<int>("shown_min");
        QTest::addColumn<int>("shown_max");
        QTest::newRow("no suffix, no range") << QVariant() << QVariant() << " px" << 0 << 500;
        // An empty suffix is a choice of its own: it shows no unit at all, while a missing one
        // falls back to " px". The maximum stays at 500 because no row sets it.
        QTest::newRow("empty suffix") << QVariant(QString("")) << QVariant(1) << "" << 1 << 500;
        // The field gives "%" and the spin box shows " %", so the popup puts the space in front of
        // a suffix that is not empty.
        QTest::newRow("percent") << QVariant(QString("%")) << QVariant(10) << " %" << 10 << 500;
    }
    void spin_box_units_and_ranges()
    {
        QFETCH(QVariant, suffix);
        QFETCH(QVariant, min);
        QFETCH(QString, shown_suffix);
        QFETCH(int, shown_min);
        QFETCH(int, shown_max);
        PopupField f{"spinbox", "Height", "height", {}, {}, {}, {}};
        // An empty string still makes a valid QVariant, so the "empty suffix" row does assign here
        // and only the first row leaves the field unset.
        if (suffix.isValid()) f.suffix = suffix.toString();
        if (min.isValid()) f.min = min.toInt();
        const QPointer<PropertiesPopup> popup = open_popup({}, {f});
        auto* spin = popup->findChild<QSpinBox*>();
        QCOMPARE(spin->suffix(), shown_suffix);
        QCOMPARE(spin->minimum(), shown_min);
        QCOMPARE(spin->maximum(), shown_max);
        popup->close();
    }

    void colour_and_file_fields_ask_their_choosers()
    {
        // Both scripted choosers must exist before the first click, since they supply the answers
        // and record what was asked.
        ScriptedColourDialog colours;
        ScriptedFileDialogs files;
        colours.answers << QColor(0xAB, 0xCD, 0xEF);
        // The directory is removed when this object goes out of scope, so it has to outlive the
        // clicks that use the picture inside it.
        QTemporaryDir pictures;
        const QString stamp = pictures.filePath(QStringLiteral("stamp.png"));
        QVERIFY(QImage::fromData(picture_bytes()).save(stamp));
        files.file_answers << stamp;
        const QList<PopupField> fields{{"color", "Background", "bg_color", {}, {}, {}, {}},
                                       {"file", "Image", "image_path", {}, {}, {}, {}}};
        const QPointer<PropertiesPopup> popup = open_popup({{"bg_color", "#FFFDE7"}}, fields);
        // The spy keeps copies of the signal's arguments, so they can still be read after Apply
        // has deleted the popup.
        QSignalSpy applied(popup.data(), &PropertiesPopup::applied);
        QPushButton* swatch = nullptr;
        QPushButton* browse = nullptr;
        for (QPushButton* button : popup->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Browse...")) browse = button;
            // The colour swatch has neither caption nor object name, and that is the only way to
            // tell it from the other buttons. Giving it either one would leave swatch null and
            // stop the test at the check below.
            if (button->text().isEmpty() && button->objectName().isEmpty()) swatch = button;
        }
        QVERIFY(swatch && browse);
        QTest::mouseClick(swatch, Qt::LeftButton);
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(colours.questions.size(), 1);
        // The dialog opens on the colour already in the settings: "#FFFDE7" is 0xFF, 0xFD, 0xE7.
        QCOMPARE(colours.questions.first().initial, QColor(0xFF, 0xFD, 0xE7));
        QCOMPARE(files.questions, (QList<QStringList>{{"Select Image", "Images (*.png *.jpg *.jpeg *.bmp *.svg)"}}));
        bool name_shown = false;
        // The label shows just the file name, while the value sent further down is the full path.
        for (QLabel* label : popup->findChildren<QLabel*>()) name_shown |= label->text() == QStringLiteral("stamp.png");
        QVERIFY(name_shown);
        click(popup, "applyBtn");
        QCOMPARE(applied.size(), 1);
        const QVariantMap sent = applied.first().at(0).value<DesignSettings>().values();
        // A picked colour is stored in lower case, as QColor writes its name, whatever case the
        // old value had.
        QCOMPARE(sent.value("bg_color").toString(), QStringLiteral("#abcdef"));
        QCOMPARE(sent.value("image_path").toString(), stamp);
    }

    void cancelled_choosers_keep_the_values()
    {
        // No answers are queued here, so both choosers come back as cancelled.
        ScriptedColourDialog colours;
        ScriptedFileDialogs files;
        const QList<PopupField> fields{{"color", "Background", "bg_color", {}, {}, {}, {}},
                                       {"file", "Image", "image_path", {}, {}, {}, {}}};
        const QVariantMap settings{{"bg_color", "#FFFDE7"}, {"image_path", "/kept.png"}};
        const QPointer<PropertiesPopup> popup = open_popup(settings, fields);
        QSignalSpy applied(popup.data(), &PropertiesPopup::applied);
        for (QPushButton* button : popup->findChildren<QPushButton*>()) {
            // Apply and Close carry object names and are skipped, which leaves the swatch and the
            // browse button. The two counts below confirm that each chooser was asked once.
            if (button->objectName().isEmpty()) QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(colours.questions.size(), 1);
        QCOMPARE(files.questions.size(), 1);
        click(popup, "applyBtn");
        // The whole map must match, including the capitals in "#FFFDE7". Rewriting the colour
        // after a cancel would give "#fffde7" and fail.
        QCOMPARE(applied.first().at(0).value<DesignSettings>().values(), settings);
    }

    void apply_hands_back_the_edits_over_the_untouched_keys()
    {
        // The map is uneven on purpose: notes_text has no editor, label is a number behind a text
        // editor, and bold and opacity are missing although they have editors.
        const QVariantMap settings{
            {"height", 60}, {"border_style", "solid"}, {"notes_text", "<p>kept</p>"}, {"label", 12}};
        const QList<PopupField> fields{
            {"heading", "📐 Dimensions", {}, {}, {}, {}, {}},
            {"spinbox", "Height", "height", 30, 500, {}, {}},
            {"combo", "Style", "border_style", {}, {}, {}, {"solid", "dashed"}},
            {"checkbox", "Bold", "bold", {}, {}, {}, {}},
            {"text", "Label", "label", {}, {}, {}, {}},
            {"slider", "Opacity", "opacity", 1, 100, {}, {}},
            {"no such editor", "x", "ignored", {}, {}, {}, {}},
        };
        const QPointer<PropertiesPopup> popup = open_popup(settings, fields);
        QSignalSpy applied(popup.data(), &PropertiesPopup::applied);
        QLineEdit* line = nullptr;
        for (QLineEdit* edit : popup->findChildren<QLineEdit*>()) {
            // Spin boxes and combo boxes hold line edits of their own.
            if (!qobject_cast<QAbstractSpinBox*>(edit->parent()) && !qobject_cast<QComboBox*>(edit->parent()))
                line = edit;
        }
        QCOMPARE(line->text(), QString("12"));
        auto* slider = popup->findChild<QSlider*>();
        // The settings hold no opacity, so 10 is the popup's own starting value, not the range's
        // minimum of 1.
        QCOMPARE(slider->value(), 10);
        popup->findChild<QSpinBox*>()->setValue(90);
        popup->findChild<QSpinBox*>()->setValue(60);  // changed and changed back
        popup->findChild<QComboBox*>()->setCurrentText("dashed");
        // The missing bold key starts as unchecked, so one press of the space bar turns it to
        // true.
        QTest::keyClick(popup->findChild<QCheckBox*>(), Qt::Key_Space);
        line->clear();
        // Quotes, semicolons and dashes must come back exactly as typed, with no escaping or
        // trimming.
        QTest::keyClicks(line, "Ref'; DROP TABLE x;--");
        slider->setValue(37);
        bool shows_percent = false;
        for (QLabel* label : popup->findChildren<QLabel*>()) shows_percent = shows_percent || label->text() == "37%";
        QVERIFY(shows_percent);
        click(popup, "applyBtn");

        // The click has already delivered the deferred deletion, so the QPointer is null by now.
        QVERIFY(!popup);
        QCOMPARE(applied.size(), 1);
        const QVariantMap sent = applied.first().at(0).value<DesignSettings>().values();
        QCOMPARE(sent.value("height"), QVariant(60));
        QCOMPARE(sent.value("border_style"), QVariant("dashed"));
        QCOMPARE(sent.value("bold"), QVariant(true));
        QCOMPARE(sent.value("label"), QVariant("Ref'; DROP TABLE x;--"));
        QCOMPARE(sent.value("opacity"), QVariant(37));
        // A key without an editor passes through untouched; dropping it would lose the notes
        // whenever the popup is applied.
        QCOMPARE(sent.value("notes_text"), QVariant("<p>kept</p>"));
        // A field of an unknown kind adds no key to the result, not even an empty one.
        QVERIFY(!sent.contains("ignored"));
        QCOMPARE(settings.value("border_style"), QVariant("solid"));
    }

    void apply_without_edits_equals_the_settings_and_close_sends_nothing()
    {
        const QVariantMap settings{{"height", 70}, {"bg_color", "#FFFDE7"}};
        const QList<PopupField> fields{{"spinbox", "Height", "height", 30, 500, {}, {}}};
        QPointer<PropertiesPopup> popup = open_popup(settings, fields);
        QSignalSpy applied(popup.data(), &PropertiesPopup::applied);
        click(popup, "applyBtn");
        QCOMPARE(applied.size(), 1);
        // Apply still sends its signal when nothing was edited, and bg_color survives although no
        // field shows it.
        QCOMPARE(applied.first().at(0).value<DesignSettings>().values(), settings);

        popup = open_popup(settings, fields);
        // The second popup needs its own spy, because the first spy listened to an object that is
        // now deleted.
        QSignalSpy none(popup.data(), &PropertiesPopup::applied);
        // The edit makes the zero count below meaningful: there is a changed value to send, and
        // Close drops it.
        popup->findChild<QSpinBox*>()->setValue(200);
        click(popup, "closeBtn");
        QVERIFY(!popup);
        QCOMPARE(none.size(), 0);
    }

    void opens_inside_the_available_screen()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The last argument is the wanted position, here 50 pixels beyond the bottom right corner,
        // so the popup must move itself back on both axes.
        auto* popup = new PropertiesPopup("Header Settings", {}, {}, nullptr, area.bottomRight() + QPoint(50, 50));
        // The popup keeps 10 pixels from the far edges, with one pixel of slack because
        // QRect::right() is left + width - 1. On an area 1920 wide starting at 0, right() is 1919
        // and the popup may reach 1910.
        QVERIFY(popup->geometry().right() <= area.right() - 10 + 1);
        QVERIFY(popup->geometry().bottom() <= area.bottom() - 10 + 1);
        popup->close();
        auto* left = new PropertiesPopup("Header Settings", {}, {}, nullptr, QPoint(area.left() - 50, area.top() + 20));
        // On the left there is no margin: x goes from 50 pixels outside to the edge itself, and y
        // stays as asked because it was already inside.
        QCOMPARE(left->pos(), QPoint(area.left(), area.top() + 20));
        left->close();
    }
};

QTEST_MAIN(TestPropertiesPopup)
#include "test_properties_popup.moc"
