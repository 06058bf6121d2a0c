// The patient form in the real main window at the screen sizes the front desk uses, in both
// themes: every field prints its text whole (descenders included) and the phone's country box
// shows its country and code.
#include "pages/forms/patient_form_widget.h"
#include "pages/patients/patients_page.h"
#include "support/desk_window.h"
#include "support/shot_window.h"
#include "support/signed_in_user.h"
#include "ui/widgets/inputs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QtTest>

namespace {

// The style options of a field as it paints itself; their builders are protected.
struct FieldOptions : QLineEdit {
    // Inside a derived class the protected initStyleOption may be named through that class, and
    // the resulting member pointer works on a plain QLineEdit. So the field is read as it stands,
    // with no cast and no FieldOptions object.
    static QStyleOptionFrame of(const QLineEdit& field)
    {
        QStyleOptionFrame option;
        (field.*(&FieldOptions::initStyleOption))(&option);
        return option;
    }
};

struct BoxOptions : QComboBox {
    static QStyleOptionComboBox of(const QComboBox& box)
    {
        QStyleOptionComboBox option;
        (box.*(&BoxOptions::initStyleOption))(&option);
        return option;
    }
};

// The room a field leaves its text, as it paints it.
QRect text_room(const QLineEdit& field)
{
    // The style's rectangle stops at the frame and knows nothing of margins set on the field
    // itself. Those come off separately, or a field with inner margins would report more room than
    // its text gets.
    const QStyleOptionFrame option = FieldOptions::of(field);
    return field.style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, &field)
        .marginsRemoved(field.textMargins());
}

QRect text_room(const QComboBox& box)
{
    const QStyleOptionComboBox option = BoxOptions::of(box);
    // The edit field part leaves out the drop-down arrow, so the box's full width would overstate
    // the room.
    return box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
}

}  // namespace

class PatientFormScreensTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each data row, even one that failed and returned early, so a dark
    // row does not carry over into what follows.
    void cleanup() { use_theme(QStringLiteral("light")); }

    // The rows must fill a QSize column "screen" and a QString column "theme", which the test
    // fetches by name.
    void every_field_shows_its_text_whole_data() { add_screen_and_theme_rows(); }
    void every_field_shows_its_text_whole()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, theme);
        use_theme(theme);
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("amna"), QStringLiteral("super_admin")));
        // The window takes the signed-in user's auth, so sign-in comes first, and being declared
        // after the user it is destroyed before it.
        DeskWindow desk(*user.auth(), screen);
        MainWindow& window = desk.window;
        window.switch_page(QStringLiteral("patients"));
        auto* page = qobject_cast<PatientsPage*>(window.pages.value(QStringLiteral("patients")));
        QVERIFY(page);
        page->add_patient();
        PatientFormWidget& form = *page->registration_form();
        QCOMPARE(page->stacked_widget->currentWidget(), &form);
        const QList<QLineEdit*> fields{form.fname_input, form.lname_input, form.age_input, form.phone_input,
                                       form.address_input};
        // Texts pair with fields by index, so both lists must keep the same order and length.
        const QStringList texts{QStringLiteral("Gypsy"), QStringLiteral("Pagey-Quigley"), QStringLiteral("39"),
                                QStringLiteral("9876543210"), QStringLiteral("Flat 9, Jaypee Greens, Gurgaon")};
        for (int i = 0; i < fields.size(); ++i) QTest::keyClicks(fields.at(i), texts.at(i));
        const int india = form.phone_country_combo->findData(QStringLiteral("+91"));
        // findData gives -1 when no entry matches, and setting that index would leave the box with
        // nothing selected.
        QVERIFY(india >= 0);
        form.phone_country_combo->setCurrentIndex(india);
        // Runs the event loop so that pending layout and style changes settle before any rectangle
        // is read.
        QTest::qWait(50);
        const QString name =
            QStringLiteral("patient_form_%1x%2_%3").arg(screen.width()).arg(screen.height()).arg(theme);
        // Saved ahead of the measurements, so a row that fails them still leaves its picture.
        QVERIFY(window.grab().save(shot_path(name)));

        for (int i = 0; i < fields.size(); ++i) {
            const QLineEdit& field = *fields.at(i);
            const QRect room = text_room(field);
            const QFontMetrics metrics = field.fontMetrics();
            // Height is held against the font's full line height, whatever the letters typed: a
            // line of 17 px in a room of 16 fails even for "39", which has no descenders.
            QVERIFY2(room.height() >= metrics.height() && room.width() >= metrics.horizontalAdvance(texts.at(i)),
                     qPrintable(QStringLiteral("%1 needs %2x%3, has %4x%5")
                                    .arg(texts.at(i))
                                    .arg(metrics.horizontalAdvance(texts.at(i)))
                                    .arg(metrics.height())
                                    .arg(room.width())
                                    .arg(room.height())));
        }
        const QComboBox& box = *form.phone_country_combo;
        const QRect room = text_room(box);
        const int needed = box.fontMetrics().horizontalAdvance(box.currentText());
        QVERIFY2(room.width() >= needed && room.height() >= box.fontMetrics().height(),
                 qPrintable(QStringLiteral("%1 needs %2 px, has %3x%4")
                                .arg(box.currentText())
                                .arg(needed)
                                .arg(room.width())
                                .arg(room.height())));
    }
};

QTEST_MAIN(PatientFormScreensTest)
#include "test_patient_form_screens.moc"
