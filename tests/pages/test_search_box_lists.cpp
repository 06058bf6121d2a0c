// The search boxes of the record forms: once an entry is chosen from a box's list, no list of
// it stays open over the form, so the next click reaches the button under it. A click into a
// box opens one list, which leaves the typing to the box, and a click beside an open list
// reaches what it was aimed at.
#include "app/global_behavior_filter.h"
#include "core/doctor_title.h"
#include "core/isolated_text.h"
#include "operations/common/services.h"
#include "pages/advance_payments/advance_payment_form_widget.h"
#include "pages/diagnostic_tests/test_form_widget.h"
#include "pages/doctors/doctor_form_widget.h"
#include "pages/forms/new_report_wizard_form.h"
#include "pages/forms/patient_form_widget.h"
#include "pages/forms/quick_add_dialogs.h"
#include "pages/forms/searchable_combo.h"
#include "pages/receipts/receipt_form_widget.h"
#include "pages/reports/report_form_widget.h"
#include "pages/sample_collectors/collector_form_widget.h"
#include "pages/samples/sample_combo_box.h"
#include "pages/samples/sample_form_widget.h"
#include "support/clinical_rows.h"
#include "support/program_style.h"
#include "support/repo_database.h"
#include "support/shot_path.h"
#include "support/signed_in_user.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <optional>
#include <utility>

namespace {

// Builds a form and returns it with the search box the test types into.
using FormMaker = std::function<std::pair<QWidget*, QComboBox*>(Services&)>;

// A form with a type-ahead box and its Cancel button, which runs `on_cancel`.
struct CancellableForm {
    // Made without a parent. The test adds it to its host's layout, which reparents it, so the
    // host deletes it at the end of the test.
    QWidget* form;
    QComboBox* box;
    // May be null for forms whose button is looked up by its text, so the test that clicks it
    // checks the pointer first.
    QPushButton* cancel;
};
using CancellableFormMaker = std::function<CancellableForm(Services&, std::function<void()> on_cancel)>;

// The button of `form` that reads `text`.
QPushButton* button_saying(QWidget* form, const QString& text)
{
    // Searches children at any depth and returns the first whose text is exactly the one asked
    // for, or null when there is none. It therefore suits forms where that text occurs once.
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        if (button->text() == text) return button;
    }
    return nullptr;
}

}  // namespace

// Lets the two function types travel in a QVariant, which is how Qt Test stores its data columns.
// The macro has to stand at global scope, so the unnamed namespace is closed before it and opened
// again after it.
Q_DECLARE_METATYPE(FormMaker)
Q_DECLARE_METATYPE(CancellableFormMaker)

namespace {

// A form with one of the program's type-ahead boxes: the text that finds entries in it (none for
// a box chosen from its list only).
struct TypeAheadBox {
    // Does two jobs: it names the data row, and its last word decides which text is typed into the
    // box.
    const char* name;
    CancellableFormMaker make;
    // When this is empty, the tests that type skip the box, and it is opened by its arrow alone.
    QString typed;
};

// Every form's type-ahead box, over the names the tests below store: hospitals and centres
// beginning "Lake", collectors "Lata", doctors "Lal", patients "Meera" and built-in templates.
QList<TypeAheadBox> type_ahead_boxes()
{
    // The makers share one shape: build the form with callbacks that do nothing except for
    // cancelling, fill its lists, and return the form, the box under test and the button that
    // cancels.
    const CancellableFormMaker doctor_hospital = [](Services& services, std::function<void()> on_cancel) {
        auto* form = new DoctorFormWidget(
            services, [](const DoctorDraft&, std::optional<qint64>) {}, on_cancel);
        form->load_data();
        return CancellableForm{form, form->clinic_combo, form->btn_cancel};
    };
    const CancellableFormMaker receipt_patient = [](Services& services, std::function<void()> on_cancel) {
        auto* form = new ReceiptFormWidget(
            services.receipts, [] {}, on_cancel);
        return CancellableForm{form, form->pt_combo, form->btn_cancel};
    };
    const CancellableFormMaker advance_patient = [](Services& services, std::function<void()> on_cancel) {
        // The last argument supplies today's date, fixed so that the form does not depend on the
        // clock.
        auto* form = new AdvancePaymentFormWidget(
            services.advances, [] {}, on_cancel, nullptr, [] { return QDate(2026, 3, 1); });
        return CancellableForm{form, form->pt_combo, form->btn_cancel};
    };
    const CancellableFormMaker test_template = [](Services& services, std::function<void()> on_cancel) {
        auto* form = new TestFormWidget(
            services.diagnostic_tests, [](const TestDraft&, std::optional<qint64>) {}, on_cancel);
        form->load_data();
        return CancellableForm{form, form->test_template_combo, form->btn_cancel};
    };
    const CancellableFormMaker collector_centre = [](Services& services, std::function<void()> on_cancel) {
        auto* form = new CollectorFormWidget(
            services.sample_collectors, [](const SampleCollector&, std::optional<qint64>) {}, on_cancel);
        form->load_data();
        return CancellableForm{form, form->center_combo, form->btn_cancel};
    };
    const CancellableFormMaker patient_collector = [](Services& services, std::function<void()> on_cancel) {
        auto* form = new PatientFormWidget(
            services, [](const PatientRegistration&, std::optional<qint64>) {}, on_cancel);
        form->load_data({});
        return CancellableForm{form, form->collector_combo, form->btn_cancel};
    };
    const CancellableFormMaker wizard_collector = [](Services& services, std::function<void()> on_cancel) {
        auto* form = new NewReportWizardForm(
            services, [](const PatientRegistration&, std::optional<qint64>) {}, on_cancel, nullptr,
            [] { return QDate(2026, 3, 1); });
        form->load_data();
        // The wizard's steps have their own buttons; this one belongs to the step that holds the
        // collector.
        return CancellableForm{form, form->collector_combo, form->btn_cancel1};
    };
    // Step 2's Back stands for its Cancel.
    const CancellableFormMaker wizard_doctor = [](Services& services, std::function<void()> on_cancel) {
        // The wizard's own cancel callback is left empty here, so that the count can rise through
        // Back alone and a single click cannot be counted for another reason.
        auto* form = new NewReportWizardForm(
            services, [](const PatientRegistration&, std::optional<qint64>) {}, [] {}, nullptr,
            [] { return QDate(2026, 3, 1); });
        form->load_data();
        // The doctor box is on the second step. The stack has to show it before the test clicks,
        // as a box on a hidden step cannot be reached through the window.
        form->wizard_stack->setCurrentIndex(1);
        QObject::connect(form->btn_back, &QPushButton::clicked, form, on_cancel);
        return CancellableForm{form, form->doctor_combo, form->btn_back};
    };
    // The report form's and the quick adds' Cancel is the one button that says so.
    const auto report_box = [](std::function<QComboBox*(ReportFormWidget*)> box) {
        // Returns a maker for whichever box the selector picks, so one function serves the sample,
        // doctor and centre boxes. The selector is captured by value because the maker is run long
        // after report_box() has returned.
        return CancellableFormMaker([box](Services& services, std::function<void()> on_cancel) {
            auto* form = new ReportFormWidget(
                services, [] {}, on_cancel, nullptr, [] { return QDate(2026, 3, 1); });
            form->force_refresh_combos();
            return CancellableForm{form, box(form), button_saying(form, QStringLiteral("Cancel"))};
        });
    };
    const CancellableFormMaker quick_doctor_hospital = [](Services& services, std::function<void()> on_cancel) {
        auto* dialog = new QuickAddDoctorDialog(services);
        // The dialog takes no cancel callback, so its rejected signal stands in for one. It is not
        // run as a dialog but laid out in the host like the other forms.
        QObject::connect(dialog, &QDialog::rejected, dialog, on_cancel);
        return CancellableForm{dialog, dialog->clinic_combo, button_saying(dialog, QStringLiteral("Cancel"))};
    };
    const CancellableFormMaker quick_collector_centre = [](Services& services, std::function<void()> on_cancel) {
        auto* dialog = new QuickAddCollectorDialog(services);
        QObject::connect(dialog, &QDialog::rejected, dialog, on_cancel);
        return CancellableForm{dialog, dialog->center_combo, button_saying(dialog, QStringLiteral("Cancel"))};
    };
    // Works like report_box, but this form exposes its Cancel button, so no search by text is
    // needed.
    const auto sample_box = [](std::function<QComboBox*(SampleFormWidget*)> box) {
        return CancellableFormMaker([box](Services& services, std::function<void()> on_cancel) {
            auto* form = new SampleFormWidget(
                services, [](const Sample&) {}, on_cancel, nullptr, [] { return QDate(2026, 3, 1); });
            form->load_data();
            return CancellableForm{form, box(form), form->btn_cancel};
        });
    };
    // A new box is added here. Its name must end in one of the words that the map below knows, or
    // it gets an empty text and is tested by its arrow alone.
    const QList<std::pair<const char*, CancellableFormMaker>> boxes{
        {"the doctor form's hospital", doctor_hospital},
        {"the receipt form's patient", receipt_patient},
        {"the advance form's patient", advance_patient},
        {"the test form's template", test_template},
        {"the collector form's centre", collector_centre},
        {"the patient form's collector", patient_collector},
        {"the wizard's collector", wizard_collector},
        {"the wizard's doctor", wizard_doctor},
        {"the report form's sample",
         report_box([](ReportFormWidget* form) -> QComboBox* { return form->sample_combo; })},
        {"the report form's doctor",
         report_box([](ReportFormWidget* form) -> QComboBox* { return form->doctor_combo; })},
        {"the report form's centre",
         report_box([](ReportFormWidget* form) -> QComboBox* { return form->center_combo; })},
        {"the quick doctor's hospital", quick_doctor_hospital},
        {"the quick collector's centre", quick_collector_centre},
        {"the sample form's patient",
         sample_box([](SampleFormWidget* form) -> QComboBox* { return form->patient_combo; })},
        {"the sample form's doctor",
         sample_box([](SampleFormWidget* form) -> QComboBox* { return form->doctor_combo; })},
        {"the sample form's collector",
         sample_box([](SampleFormWidget* form) -> QComboBox* { return form->collector_combo; })},
        {"the sample form's centre",
         sample_box([](SampleFormWidget* form) -> QComboBox* { return form->center_combo; })},
    };
    // Maps a box's last word to a text that finds stored entries. A report's sample is searched by
    // "Meera", the patient's first name, since the entries name the patient as well.
    const QMap<QString, QString> typed{{"hospital", "Lake"}, {"patient", "Meera"},  {"template", "Blood"},
                                       {"centre", "Lake"},   {"collector", "Lata"}, {"sample", "Meera"},
                                       {"doctor", "Lal"}};
    QList<TypeAheadBox> found;
    for (const auto& [name, make] : boxes) {
        // Takes the part after the last space: "the doctor form's hospital" gives "hospital",
        // which the map turns into "Lake".
        const QString box = QString::fromLatin1(name).section(QLatin1Char(' '), -1);
        // The wizard's collector ends in a word the map knows, so it is singled out by its full
        // name to get an empty text instead of "Lata".
        found.append({name, make, qstrcmp(name, "the wizard's collector") == 0 ? QString() : typed.value(box)});
    }
    return found;
}

}  // namespace

// Tests that opening, typing into, choosing from and closing a search box's lists leave the form
// usable. They send real mouse and key events and look at QApplication::activePopupWidget() to see
// which list, if any, is open.
class SearchBoxListsTest : public QObject {
    Q_OBJECT

private slots:
    // The forms as the program shows them: its filter and its sheet.
    void initTestCase()
    {
        // Installed on the application, so it sees the events of all the widgets the tests create.
        // It is a member of the test object and so stays alive for the whole run.
        qApp->installEventFilter(&program_filter_);
        style_as_the_program(QStringLiteral("light"));
    }
    void cleanupTestCase() { drop_program_style(); }

    // One box lists centres and the other collectors. The chosen text is just the beginning of an
    // entry, since the entry may go on with more, such as a collector's centre.
    void a_choice_closes_the_lists_data()
    {
        QTest::addColumn<FormMaker>("make");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("the collector form's centre")
            << FormMaker([](Services& services) -> std::pair<QWidget*, QComboBox*> {
                   auto* form = new CollectorFormWidget(
                       services.sample_collectors, [](const SampleCollector&, std::optional<qint64>) {}, [] {});
                   form->load_data();
                   return {form, form->center_combo};
               })
            << "North Wing";
        QTest::newRow("the patient form's collector")
            << FormMaker([](Services& services) -> std::pair<QWidget*, QComboBox*> {
                   auto* form = new PatientFormWidget(
                       services, [](const PatientRegistration&, std::optional<qint64>) {}, [] {});
                   form->load_data({});
                   return {form, form->collector_combo};
               })
            << "Kiran Das";
    }
    // Picks an entry by mouse from whichever list a click opens, then waits to see that neither of
    // the box's two lists comes back.
    void a_choice_closes_the_lists()
    {
        QFETCH(FormMaker, make);
        QFETCH(QString, chosen);
        RepoDatabase db;
        const qint64 north = add_center(db.conn(), QStringLiteral("North Wing"));
        add_center(db.conn(), QStringLiteral("South Wing"));
        add_collector(db.conn(), QStringLiteral("Kiran"), QStringLiteral("Das"), north);
        add_collector(db.conn(), QStringLiteral("Anil"), QStringLiteral("Kumar"), north);
        db.conn().commit();
        Services services(db.conn());
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        const auto [form, box] = make(services);
        // Adding the form to the layout makes the host its parent, so it needs no delete.
        layout->addWidget(form);
        host.resize(1000, 700);
        host.show();
        // The window has to be active before the first click, or the box may not take the focus
        // and its list may not open.
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));

        // A click into the box opens its list, as the program's input filter and the box both do.
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QTest::qWait(100);
        QWidget* open_list = QApplication::activePopupWidget();
        // A box has two possible lists, the completer's popup and its own view. The one that is
        // open is used, so the test holds for either.
        QAbstractItemView* list = open_list == box->completer()->popup() ? box->completer()->popup() : box->view();
        QVERIFY(list->isVisible());
        QModelIndex entry;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            // Entries carry invisible marks around names. These are stripped before comparing, or
            // an entry starting with a mark would never match plain "Kiran Das".
            if (without_isolates(index.data().toString()).startsWith(chosen)) entry = index;
        }
        QVERIFY(entry.isValid());
        // Scrolls the entry into view first, because a click at the position of an entry outside
        // the viewport would hit nothing.
        list->scrollTo(entry);
        // visualRect() gives viewport coordinates, so the click goes to the viewport and not to
        // the list around it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());

        QTRY_VERIFY(without_isolates(box->currentText()).startsWith(chosen));
        // A list that reopens does so after a delay, following the choice. Checking at once would
        // miss it, so the test waits 400 ms.
        QTest::qWait(400);
        host.grab().save(shot_path(QStringLiteral("search_box_after_choice_") + QTest::currentDataTag()));
        // On failure the message gives the class of the popup left open. The conditional keeps the
        // message from following a null pointer when there is none.
        QVERIFY2(
            QApplication::activePopupWidget() == nullptr,
            qPrintable(QApplication::activePopupWidget() ? QApplication::activePopupWidget()->metaObject()->className()
                                                         : QString()));
        QVERIFY(!box->completer()->popup()->isVisible());
        QVERIFY(!box->view()->isVisible());
    }

    // An Arabic name with an emoji, titled and joined with its hospital, as a doctor box lists it:
    // the name and the hospital are isolated, and the entry as it reads, typed without the marks,
    // finds it in the list and names it.
    void a_joined_name_is_isolated_and_found_as_it_reads()
    {
        const QString name = QStringLiteral("أحمد الفارس 🩺");
        const QString hospital = QStringLiteral("مستشفى النور");
        const QString entry = titled_doctor_name(name) + QStringLiteral(" (") + isolated(hospital) + QLatin1Char(')');
        // U+2068 opens an isolate and U+2069 closes it. They keep right-to-left text from
        // reordering the brackets and the title around it, and "Dr. " itself stays outside the
        // marks.
        QCOMPARE(entry, QStringLiteral("Dr. \u2068") + name + QStringLiteral("\u2069 (\u2068") + hospital
                            + QStringLiteral("\u2069)"));
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* box = new IconComboBox;
        layout->addWidget(box);
        setup_searchable_combo(box);
        // The ids 1 and 7 differ from the entries' positions, 0 and 1, so a result that returned
        // an index by mistake could not pass.
        fill_picker(box, {{titled_doctor_name(QStringLiteral("Mehta")), 1}, {entry, 7}}, QString(),
                    QStringLiteral("Select Doctor..."));
        host.resize(500, 200);
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        // Clears the text so that the typing starts from an empty box, and sets the focus that the
        // completer needs to open its popup.
        box->lineEdit()->clear();
        box->lineEdit()->setFocus();
        // Typed key by key, as the Arabic keyboard sends its letters.
        for (const QChar letter : QStringLiteral("Dr. أحمد"))
            QTest::sendKeyEvent(QTest::Click, box->lineEdit(), Qt::Key_unknown, QString(letter), Qt::NoModifier);
        QCOMPARE(box->lineEdit()->text(), QStringLiteral("Dr. أحمد"));
        QCompleter* completer = box->completer();
        QTRY_VERIFY(completer->popup()->isVisible());
        // One match: "Dr. Mehta" shares the title but not the name, so the filter must go by the
        // whole typed text.
        QCOMPARE(completer->completionCount(), 1);
        QCOMPARE(completer->completionModel()->index(0, 0).data().toString(), entry);
        host.grab().save(shot_path(QStringLiteral("search_box_isolated_name")));
        completer->popup()->grab().save(shot_path(QStringLiteral("search_box_isolated_name_list")));
        // Down selects the first match and Return accepts it. The keys go to the popup because an
        // open popup is what receives them.
        QTest::keyClick(completer->popup(), Qt::Key_Down);
        QTest::keyClick(completer->popup(), Qt::Key_Return);
        QTRY_COMPARE(box->currentData().toLongLong(), 7);
        // currentData() follows the chosen index, while named_entry_id() works from the box; after
        // a pick the two must agree.
        QCOMPARE(named_entry_id(box).toLongLong(), 7);
        // The box shows the entry itself, its name isolated.
        QTRY_COMPARE(box->lineEdit()->text(), entry);

        // The whole entry typed as it reads names it too, in any case.
        box->lineEdit()->setText(QStringLiteral("dr. ") + name + QStringLiteral(" (") + hospital + QLatin1Char(')'));
        // Typed in lower case for the title and without isolation marks, the text still leads to
        // id 7.
        QCOMPARE(named_entry_id(box).toLongLong(), 7);
        box->lineEdit()->setText(QStringLiteral("Dr. Mehta"));
        // The last pick was id 7, yet the answer is 1: the text in the box decides, not the entry
        // chosen earlier.
        QCOMPARE(named_entry_id(box).toLongLong(), 1);
    }

    // Clicks and keys go through the window as the window system delivers them.
    void a_click_opens_one_list_and_the_typing_shows_in_the_box()
    {
        RepoDatabase db;
        const qint64 clinic = add_clinic(db.conn(), QStringLiteral("City Clinic"));
        add_clinic(db.conn(), QStringLiteral("Lake Hospital"));
        db.conn().commit();
        Services services(db.conn());
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        DoctorDraft saved;
        int saves = 0;
        auto* form = new DoctorFormWidget(
            services,
            [&](const DoctorDraft& values, std::optional<qint64>) {
                // Keeps a copy of the draft because the test looks at it after the callback has
                // returned. The counter beside it tells a save with empty values from no save at
                // all.
                saved = values;
                ++saves;
            },
            [] {});
        form->load_data();
        layout->addWidget(form);
        host.resize(1000, 700);
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        // The native window exists once the host has been shown, so its handle is taken after that
        // and not earlier.
        QWindow* window = host.windowHandle();
        QTest::keyClicks(form->name_input, QStringLiteral("Mehta"));

        QComboBox* box = form->clinic_combo;
        // The event is given to the window, so the middle of the line edit is translated into the
        // host's coordinates. Qt then finds the target itself, open popups included.
        QTest::mouseClick(window, Qt::LeftButton, {}, box->lineEdit()->mapTo(&host, box->lineEdit()->rect().center()));
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        // Gives a second list time to open. Checked straight away, the first list could be seen
        // before another one covered it.
        QTest::qWait(100);
        // The list that opens is the completer's, which passes typed letters on to the box; the
        // box's own view must stay shut.
        QCOMPARE(QApplication::activePopupWidget(), box->completer()->popup());
        QVERIFY(!box->view()->isVisible());

        // Keys go to the window and not to the line edit, so they take the route they take while a
        // popup is open. Letters swallowed by the list would leave the text short.
        for (const QChar letter : QStringLiteral("City Clinic")) QTest::keyClick(window, letter.toLatin1());
        QTRY_COMPARE(box->lineEdit()->text(), QStringLiteral("City Clinic"));
        // Past the pause that the typing starts, so a list opened by the delayed search would be
        // visible by now.
        QTest::qWait(400);
        host.grab().save(shot_path(QStringLiteral("search_box_typed_with_list_open")));
        QVERIFY(!box->view()->isVisible());

        // Esc closes the list; Save stores the hospital typed.
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QCOMPARE(box->lineEdit()->text(), QStringLiteral("City Clinic"));
        QWidget* save = form->btn_save;
        QTest::mouseClick(window, Qt::LeftButton, {}, save->mapTo(&host, save->rect().center()));
        QTRY_COMPARE(saves, 1);
        // Nothing was picked from the list. The save matched the typed text to the stored hospital
        // and put its id in the draft.
        QCOMPARE(saved.doctor.clinic_id, std::optional<qint64>(clinic));
    }

    // Qt closes a popup on the press outside it and sends that press nowhere else: every
    // type-ahead list hands it on, so one click on Cancel with the list open cancels, whether the
    // text typed or the box's arrow opened it.
    void a_click_beside_an_open_list_reaches_the_button_data()
    {
        // Most boxes give two rows, one with the type-ahead list opened by typing and one with the
        // box's own list opened by its arrow. The text is empty in the second, as nothing is typed
        // there.
        QTest::addColumn<CancellableFormMaker>("make");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("own_list");
        for (const TypeAheadBox& box : type_ahead_boxes()) {
            // The wizard's collector is chosen from its list only.
            if (!box.typed.isEmpty()) QTest::addRow("%s", box.name) << box.make << box.typed << false;
            QTest::addRow("%s, by its arrow", box.name) << box.make << QString() << true;
        }
    }
    // Opens the list in the chosen way, clicks the form's Cancel once, and expects one call of the
    // callback and no popup left.
    void a_click_beside_an_open_list_reaches_the_button()
    {
        QFETCH(CancellableFormMaker, make);
        QFETCH(QString, typed);
        QFETCH(bool, own_list);
        RepoDatabase db(Catalogue::BuiltIn);
        // Names come in pairs with the same beginning, so a typed text matches more than one
        // entry: "Lake" finds both Lake Hospital and Lakeside Clinic.
        const qint64 lake_hospital = add_clinic(db.conn(), QStringLiteral("Lake Hospital"));
        add_clinic(db.conn(), QStringLiteral("Lakeside Clinic"));
        const qint64 lake_centre = add_center(db.conn(), QStringLiteral("Lake Centre"));
        add_center(db.conn(), QStringLiteral("Lakeview Centre"));
        add_collector(db.conn(), QStringLiteral("Lata"), QStringLiteral("Rao"), lake_centre);
        add_collector(db.conn(), QStringLiteral("Lata"), QStringLiteral("Menon"), lake_centre);
        add_doctor(db.conn(), QStringLiteral("Lal"), lake_hospital);
        add_doctor(db.conn(), QStringLiteral("Lalitha"), lake_hospital);
        const qint64 test = add_test(db.conn(), QStringLiteral("Lipid Profile"));
        // Two patients share the first name "Meera", each with a report and a sample, so that the
        // patient and sample boxes of the different forms all have entries to find.
        for (const QString& last : {QStringLiteral("Iyer"), QStringLiteral("Menon")}) {
            const qint64 patient = add_patient(db.conn(), QStringLiteral("Meera"), last);
            const qint64 report = add_report(db.conn(), patient, test);
            db.link_report_test(report, test);
            add_sample(db.conn(), patient, QStringLiteral("S-") + last, QStringLiteral("2026-03-01"), lake_centre);
        }
        db.conn().commit();
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        Services services(db.conn());
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        int cancels = 0;
        const CancellableForm made = make(services, [&cancels] { ++cancels; });
        // Stops here with a clear failure if no button was found by its text; the pointer is used
        // further down.
        QVERIFY(made.cancel);
        layout->addWidget(made.form);
        host.resize(1300, 860);
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        QWindow* window = host.windowHandle();

        QComboBox* box = made.box;
        QWidget* list = nullptr;
        if (own_list) {
            // Asks the style where the arrow is instead of guessing at the right edge, since the
            // style sheet decides its place and size. The option is marked editable because the
            // arrow is laid out for a box with a line edit.
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.editable = true;
            const QRect arrow =
                box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
            // The rectangle is in the box's coordinates, so it is mapped into the host before the
            // click is sent to the window.
            QTest::mouseClick(window, Qt::LeftButton, {}, box->mapTo(&host, arrow.center()));
            // The view sits inside a container that is the real popup, so its window() is what
            // activePopupWidget() is compared with.
            list = box->view()->window();
            QTRY_COMPARE(QApplication::activePopupWidget(), list);
        } else {
            QTest::mouseClick(window, Qt::LeftButton, {},
                              box->lineEdit()->mapTo(&host, box->lineEdit()->rect().center()));
            // Over whatever the box shows.
            QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
            for (const QChar letter : typed) QTest::keyClick(window, letter.toLatin1());
            QTRY_COMPARE(box->lineEdit()->text(), typed);
            QTRY_COMPARE(QApplication::activePopupWidget(), box->completer()->popup());
            // Past the pause after which a search box asks the database and opens its list again.
            QTest::qWait(600);
            // Asked a second time after the wait, because the delayed search may refill the list
            // and open it again. The click below must meet the list in its final state.
            QTRY_COMPARE(QApplication::activePopupWidget(), box->completer()->popup());
            list = box->completer()->popup();
        }
        QVERIFY(list->isVisible());
        host.grab().save(shot_path(QStringLiteral("search_box_list_open_before_cancel_") + QTest::currentDataTag()));

        const QPoint aim = made.cancel->mapTo(&host, made.cancel->rect().center());
        // Makes sure that the button is not underneath the list, or the click would choose an
        // entry instead. A popup's geometry is in screen coordinates, so the aim is converted to
        // match.
        QVERIFY(!list->geometry().contains(host.mapToGlobal(aim)));
        QTest::mouseClick(window, Qt::LeftButton, {}, aim);
        // Exactly one: with 0 the press was lost in closing the list, and with 2 it was delivered
        // twice.
        QTRY_COMPARE(cancels, 1);
        QVERIFY(!list->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    // An entry picked from a box's type-ahead list shows from its start, the sample's id, the
    // patient's or doctor's name, not the end of a long entry, while the box keeps the focus:
    // picked by a click and by the keys.
    void a_picked_entry_shows_from_its_start_data()
    {
        QTest::addColumn<CancellableFormMaker>("make");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("by_click");
        for (const TypeAheadBox& box : type_ahead_boxes()) {
            // A box without a text to type has no type-ahead list to pick from, so it gets no row
            // here.
            if (box.typed.isEmpty()) continue;
            QTest::addRow("%s, by a click", box.name) << box.make << box.typed << true;
            QTest::addRow("%s, by the keys", box.name) << box.make << box.typed << false;
        }
    }
    // Stores entries too long for their boxes, picks one, and checks that the text is scrolled to
    // its beginning.
    void a_picked_entry_shows_from_its_start()
    {
        QFETCH(CancellableFormMaker, make);
        QFETCH(QString, typed);
        QFETCH(bool, by_click);
        RepoDatabase db(Catalogue::BuiltIn);
        // Added to hospitals and centres to make their entries longer than the box. A short entry
        // would show from its start in either case and prove nothing.
        const QString far = QStringLiteral(" of the Northern District Health and Research Network");
        const qint64 lake_hospital = add_clinic(db.conn(), QStringLiteral("Lake Hospital") + far);
        add_clinic(db.conn(), QStringLiteral("Lakeside Clinic") + far);
        const qint64 lake_centre = add_center(db.conn(), QStringLiteral("Lake Centre") + far);
        add_center(db.conn(), QStringLiteral("Lakeview Centre") + far);
        const QString long_name = QStringLiteral("Venkataraghavan Chakravarthy-Subramanyam Iyengar");
        add_collector(db.conn(), QStringLiteral("Lata"), long_name, lake_centre);
        add_doctor(db.conn(), QStringLiteral("Lal ") + long_name, lake_hospital);
        const qint64 test = add_test(db.conn(), QStringLiteral("Lipid Profile"));
        const qint64 patient = add_patient(db.conn(), QStringLiteral("Meera"), long_name);
        // Gives the patient a phone number, one more detail for the entries that list it.
        db.conn().execute(QStringLiteral("UPDATE patients SET phone = '+91 98765 43210' WHERE id = ?"), {patient});
        db.link_report_test(add_report(db.conn(), patient, test), test);
        add_sample(db.conn(), patient, QStringLiteral("SMP-7F3A9C2E"), QStringLiteral("2026-12-31"), lake_centre);
        db.conn().commit();
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        Services services(db.conn());
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        const CancellableForm made = make(services, [] {});
        layout->addWidget(made.form);
        host.resize(1300, 860);
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        QWindow* window = host.windowHandle();

        QComboBox* box = made.box;
        QLineEdit* shown = box->lineEdit();
        QTest::mouseClick(window, Qt::LeftButton, {}, shown->mapTo(&host, shown->rect().center()));
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        for (const QChar letter : typed) QTest::keyClick(window, letter.toLatin1());
        QTRY_COMPARE(shown->text(), typed);
        // Past the pause after which a search box asks the database and opens its list again.
        QTest::qWait(600);
        // The picked row must belong to the refreshed list, so the list is taken once it is open
        // after the search.
        QTRY_COMPARE(QApplication::activePopupWidget(), box->completer()->popup());
        QAbstractItemView* list = box->completer()->popup();
        QVERIFY(list->model()->rowCount() > 0);
        // A click and the keys reach the completer by different routes, so both are tried on the
        // first entry.
        if (by_click) {
            const QPoint first = list->visualRect(list->model()->index(0, 0)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
        } else {
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        }
        QTRY_VERIFY(!list->isVisible());
        // The pick's own work after the event.
        QTest::qWait(50);
        host.grab().save(shot_path(QStringLiteral("search_box_picked_") + QTest::currentDataTag()));
        // The full entry is longer than the text typed, so a greater length shows that the pick
        // replaced the typing.
        QVERIFY2(shown->text().size() > typed.size(), qPrintable(shown->text()));
        // The focus matters because a line edit that loses it may scroll back on its own; the
        // check is meant for a box still in use.
        QVERIFY(shown->hasFocus());
        // Setting a line edit's text leaves the cursor at the end, which scrolls a long entry to
        // its tail. Position 0 is what brings the beginning into view.
        QVERIFY2(shown->cursorPosition() == 0,
                 qPrintable(QStringLiteral("%1 at %2").arg(shown->text()).arg(shown->cursorPosition())));
        // What shows is the entry's start.
        QVERIFY(shown->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < shown->width() / 4);
    }

    // The press that closes a list is the one that clicks Save: Qt closes a popup on it and
    // sends it nowhere else.
    void a_save_click_with_a_list_open_saves_data()
    {
        QTest::addColumn<bool>("own_list");
        QTest::newRow("the type-ahead list") << false;
        QTest::newRow("the box's own list") << true;
    }
    // The same single click as for Cancel, but here the form also has to turn the typed text into
    // a hospital while its list is closing.
    void a_save_click_with_a_list_open_saves()
    {
        QFETCH(bool, own_list);
        RepoDatabase db;
        add_clinic(db.conn(), QStringLiteral("City Clinic"));
        const qint64 lake = add_clinic(db.conn(), QStringLiteral("Lake Hospital"));
        db.conn().commit();
        Services services(db.conn());
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        DoctorDraft saved;
        int saves = 0;
        auto* form = new DoctorFormWidget(
            services,
            [&](const DoctorDraft& values, std::optional<qint64>) {
                saved = values;
                ++saves;
            },
            [] {});
        form->load_data();
        layout->addWidget(form);
        host.resize(1000, 700);
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        QWindow* window = host.windowHandle();
        QTest::keyClicks(form->name_input, QStringLiteral("Mehta"));

        QComboBox* box = form->clinic_combo;
        QTest::mouseClick(window, Qt::LeftButton, {}, box->lineEdit()->mapTo(&host, box->lineEdit()->rect().center()));
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        for (const QChar letter : QStringLiteral("Lake Hospital")) QTest::keyClick(window, letter.toLatin1());
        QTRY_COMPARE(box->lineEdit()->text(), QStringLiteral("Lake Hospital"));
        // Past the pause after which the typed text refills the list.
        QTest::qWait(DoctorFormWidget::CLINIC_SEARCH_PAUSE_MS + 300);
        if (own_list) {
            // The type-ahead list is closed first, so that the box's own list is the one active
            // popup and the press below acts on that one.
            box->completer()->popup()->hide();
            box->showPopup();
        }
        QWidget* open_list = own_list ? box->view()->window() : box->completer()->popup();
        QTRY_COMPARE(QApplication::activePopupWidget(), open_list);
        host.grab().save(shot_path(QStringLiteral("search_box_list_open_before_save_") + QTest::currentDataTag()));

        QWidget* save = form->btn_save;
        QTest::mouseClick(window, Qt::LeftButton, {}, save->mapTo(&host, save->rect().center()));
        QTRY_COMPARE(saves, 1);
        // The id must be that of the second hospital stored, so a save that fell back to the first
        // entry would not pass.
        QCOMPARE(saved.doctor.clinic_id, std::optional<qint64>(lake));
        QVERIFY(!open_list->isVisible());
        // A press that is passed on could arrive a second time from the event queue. After 200 ms
        // the count must still be 1.
        QTest::qWait(200);
        QCOMPARE(saves, 1);
    }

    // The page hides the form on a save; the search the typing started must not open a list
    // over the page then.
    void a_search_pending_at_save_opens_no_list_over_the_page()
    {
        RepoDatabase db;
        add_clinic(db.conn(), QStringLiteral("City Clinic"));
        add_clinic(db.conn(), QStringLiteral("Lake Hospital"));
        db.conn().commit();
        Services services(db.conn());
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        // Declared before it is created so that the save callback can capture it by reference; it
        // has its value by the time Save can be clicked.
        DoctorFormWidget* form = nullptr;
        int saves = 0;
        form = new DoctorFormWidget(
            services,
            [&](const DoctorDraft&, std::optional<qint64>) {
                ++saves;
                // Stands in for the page, which leaves the form as soon as a save is reported.
                form->hide();
            },
            [] {});
        form->load_data();
        layout->addWidget(form);
        host.resize(1000, 700);
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        QWindow* window = host.windowHandle();
        QTest::keyClicks(form->name_input, QStringLiteral("Mehta"));

        QComboBox* box = form->clinic_combo;
        QTest::mouseClick(window, Qt::LeftButton, {}, box->lineEdit()->mapTo(&host, box->lineEdit()->rect().center()));
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        // There is no wait between the typing and the click on Save, so the search started by the
        // last letter is still pending when the form is hidden.
        for (const QChar letter : QStringLiteral("Lake Hospital")) QTest::keyClick(window, letter.toLatin1());
        QWidget* save = form->btn_save;
        QTest::mouseClick(window, Qt::LeftButton, {}, save->mapTo(&host, save->rect().center()));
        QTRY_COMPARE(saves, 1);
        // Waits 300 ms beyond the pause of the hospital search. If the pending search still opened
        // its list, that would have happened by now.
        QTest::qWait(DoctorFormWidget::CLINIC_SEARCH_PAUSE_MS + 300);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

private:
    // Held by value: when the test object goes, so does the filter, and Qt drops a destroyed
    // filter from the application by itself.
    GlobalBehaviorFilter program_filter_;
};

QTEST_MAIN(SearchBoxListsTest)
#include "test_search_box_lists.moc"
