// The search boxes of the record forms: once an entry is chosen from a box's list, no list of
// it stays open over the form, so the next click reaches the button under it. A click into a
// box opens one list, which leaves the typing to the box.
#include "app/global_behavior_filter.h"
#include "core/doctor_title.h"
#include "core/isolated_text.h"
#include "operations/common/services.h"
#include "pages/doctors/doctor_form_widget.h"
#include "pages/forms/patient_form_widget.h"
#include "pages/forms/searchable_combo.h"
#include "pages/sample_collectors/collector_form_widget.h"
#include "support/clinical_rows.h"
#include "support/program_style.h"
#include "support/repo_database.h"
#include "support/shot_path.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <utility>

namespace {

// Builds a form and returns it with the search box the test types into.
using FormMaker = std::function<std::pair<QWidget*, QComboBox*>(Services&)>;

}  // namespace

Q_DECLARE_METATYPE(FormMaker)

class SearchBoxListsTest : public QObject {
    Q_OBJECT

private slots:
    // The forms as the program shows them: its filter and its sheet.
    void initTestCase()
    {
        qApp->installEventFilter(&program_filter_);
        style_as_the_program(QStringLiteral("light"));
    }
    void cleanupTestCase() { drop_program_style(); }

    void a_choice_closes_the_lists_data()
    {
        QTest::addColumn<FormMaker>("make");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("the collector form's centre")
            << FormMaker([](Services& services) -> std::pair<QWidget*, QComboBox*> {
                   auto* form = new CollectorFormWidget(
                       services.sample_collectors, [](const QVariantMap&, const QVariant&) {}, [] {});
                   form->load_data();
                   return {form, form->center_combo};
               })
            << "North Wing";
        QTest::newRow("the patient form's collector")
            << FormMaker([](Services& services) -> std::pair<QWidget*, QComboBox*> {
                   auto* form = new PatientFormWidget(
                       services, [](const QVariantMap&, const QVariant&) {}, [] {});
                   form->load_data({});
                   return {form, form->collector_combo};
               })
            << "Kiran Das";
    }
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
        layout->addWidget(form);
        host.resize(1000, 700);
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));

        // A click into the box opens its list, as the program's input filter and the box both do.
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QTest::qWait(100);
        QWidget* open_list = QApplication::activePopupWidget();
        QAbstractItemView* list = open_list == box->completer()->popup() ? box->completer()->popup() : box->view();
        QVERIFY(list->isVisible());
        QModelIndex entry;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (without_isolates(index.data().toString()).startsWith(chosen)) entry = index;
        }
        QVERIFY(entry.isValid());
        list->scrollTo(entry);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());

        QTRY_VERIFY(without_isolates(box->currentText()).startsWith(chosen));
        QTest::qWait(400);
        host.grab().save(shot_path(QStringLiteral("search_box_after_choice_") + QTest::currentDataTag()));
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
        QCOMPARE(entry, QStringLiteral("Dr. \u2068") + name + QStringLiteral("\u2069 (\u2068") + hospital
                            + QStringLiteral("\u2069)"));
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* box = new IconComboBox;
        layout->addWidget(box);
        setup_searchable_combo(box);
        fill_picker(box, {{titled_doctor_name(QStringLiteral("Mehta")), 1}, {entry, 7}}, QString(),
                    QStringLiteral("Select Doctor..."));
        host.resize(500, 200);
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        box->lineEdit()->clear();
        box->lineEdit()->setFocus();
        // Typed key by key, as the Arabic keyboard sends its letters.
        for (const QChar letter : QStringLiteral("Dr. أحمد"))
            QTest::sendKeyEvent(QTest::Click, box->lineEdit(), Qt::Key_unknown, QString(letter), Qt::NoModifier);
        QCOMPARE(box->lineEdit()->text(), QStringLiteral("Dr. أحمد"));
        QCompleter* completer = box->completer();
        QTRY_VERIFY(completer->popup()->isVisible());
        QCOMPARE(completer->completionCount(), 1);
        QCOMPARE(completer->completionModel()->index(0, 0).data().toString(), entry);
        host.grab().save(shot_path(QStringLiteral("search_box_isolated_name")));
        completer->popup()->grab().save(shot_path(QStringLiteral("search_box_isolated_name_list")));
        QTest::keyClick(completer->popup(), Qt::Key_Down);
        QTest::keyClick(completer->popup(), Qt::Key_Return);
        QTRY_COMPARE(box->currentData().toLongLong(), 7);
        QCOMPARE(named_entry_id(box).toLongLong(), 7);
        // The box shows the entry itself, its name isolated.
        QTRY_COMPARE(box->lineEdit()->text(), entry);

        // The whole entry typed as it reads names it too, in any case.
        box->lineEdit()->setText(QStringLiteral("dr. ") + name + QStringLiteral(" (") + hospital + QLatin1Char(')'));
        QCOMPARE(named_entry_id(box).toLongLong(), 7);
        box->lineEdit()->setText(QStringLiteral("Dr. Mehta"));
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
        QVariantMap saved;
        int saves = 0;
        auto* form = new DoctorFormWidget(
            services,
            [&](const QVariantMap& values, const QVariant&) {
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
        QTest::qWait(100);
        QCOMPARE(QApplication::activePopupWidget(), box->completer()->popup());
        QVERIFY(!box->view()->isVisible());

        for (const QChar letter : QStringLiteral("City Clinic")) QTest::keyClick(window, letter.toLatin1());
        QTRY_COMPARE(box->lineEdit()->text(), QStringLiteral("City Clinic"));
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
        QCOMPARE(saved.value(QStringLiteral("clinic_id")).toLongLong(), clinic);
    }

    // The press that closes a list is the one that clicks Save: Qt closes a popup on it and
    // sends it nowhere else.
    void a_save_click_with_a_list_open_saves_data()
    {
        QTest::addColumn<bool>("own_list");
        QTest::newRow("the type-ahead list") << false;
        QTest::newRow("the box's own list") << true;
    }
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
        QVariantMap saved;
        int saves = 0;
        auto* form = new DoctorFormWidget(
            services,
            [&](const QVariantMap& values, const QVariant&) {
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
            box->completer()->popup()->hide();
            box->showPopup();
        }
        QWidget* open_list = own_list ? box->view()->window() : box->completer()->popup();
        QTRY_COMPARE(QApplication::activePopupWidget(), open_list);
        host.grab().save(shot_path(QStringLiteral("search_box_list_open_before_save_") + QTest::currentDataTag()));

        QWidget* save = form->btn_save;
        QTest::mouseClick(window, Qt::LeftButton, {}, save->mapTo(&host, save->rect().center()));
        QTRY_COMPARE(saves, 1);
        QCOMPARE(saved.value(QStringLiteral("clinic_id")).toLongLong(), lake);
        QVERIFY(!open_list->isVisible());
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
        DoctorFormWidget* form = nullptr;
        int saves = 0;
        form = new DoctorFormWidget(
            services,
            [&](const QVariantMap&, const QVariant&) {
                ++saves;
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
        for (const QChar letter : QStringLiteral("Lake Hospital")) QTest::keyClick(window, letter.toLatin1());
        QWidget* save = form->btn_save;
        QTest::mouseClick(window, Qt::LeftButton, {}, save->mapTo(&host, save->rect().center()));
        QTRY_COMPARE(saves, 1);
        QTest::qWait(DoctorFormWidget::CLINIC_SEARCH_PAUSE_MS + 300);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

private:
    GlobalBehaviorFilter program_filter_;
};

QTEST_MAIN(SearchBoxListsTest)
#include "test_search_box_lists.moc"
