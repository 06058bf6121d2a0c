#include "operations/common/services.h"
#include "pages/advance_payments/advance_payment_form_widget.h"
#include "pages/diagnostic_tests/test_form_widget.h"
#include "pages/doctors/doctor_form_widget.h"
#include "pages/doctors/new_doctor_dialog.h"
#include "pages/forms/patient_form_widget.h"
#include "support/clinical_rows.h"
#include "support/modal_answer.h"
#include "support/program_style.h"
#include "support/repo_database.h"
#include "support/shot_path.h"
#include "ui/icon_combo_box.h"
#include "ui/theme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The rows of `shot` from `from` up to (not including) `to` that are mostly another colour than
// `surface` (a band, not an outline's or a corner's few pixels), each as "row y: #colour" of the
// pixel halfway along it.
QStringList bands_off_the_surface(const QImage& shot, int from, int to, const QColor& surface)
{
    QStringList rows;
    for (int y = from; y < to; ++y) {
        int off = 0;
        for (int x = 0; x < shot.width(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            if (std::abs(pixel.red() - surface.red()) + std::abs(pixel.green() - surface.green())
                    + std::abs(pixel.blue() - surface.blue())
                > 60)
                ++off;
        }
        if (off > shot.width() / 2)
            rows << QStringLiteral("row %1: %2").arg(y).arg(shot.pixelColor(shot.width() / 2, y).name());
    }
    return rows;
}

// Adds to `layout` the drop-down `combo` names: "patient title" or "patient gender" of a patient
// form, or a "plain" one the application sheet alone styles.
QComboBox* add_box(QVBoxLayout* layout, Services& services, const QString& combo)
{
    if (combo == QLatin1String("plain")) {
        auto* box = new QComboBox;
        box->addItems({QStringLiteral("Pending"), QStringLiteral("Completed"), QStringLiteral("Cancelled")});
        layout->addWidget(box);
        layout->addStretch();
        return box;
    }
    auto* form = new PatientFormWidget(
        services, [](const PatientRegistration&, std::optional<qint64>) {}, [] {});
    form->refresh_collectors();
    form->load_data();
    layout->addWidget(form);
    return combo == QLatin1String("patient title") ? form->title_combo : form->gender_combo;
}

// The current entry of the open list `view` is drawn in the theme's selection colours: its text
// in the theme's text colour, on a shade of its primary colour over the list's surface. Shows
// the list in the screenshot `name`.
void expect_current_in_selection_colours(QAbstractItemView* view, const QString& name)
{
    QWidget* popup = view->window();
    const QImage shot = popup->grab().toImage();
    shot.save(shot_path(name));
    const QRect item = view->visualRect(view->currentIndex()).translated(view->viewport()->mapTo(popup, QPoint(0, 0)));

    const Theme& look = ThemeManager::current();
    const QPalette roles = view->palette();
    QCOMPARE(roles.color(QPalette::HighlightedText), QColor(look.text_primary));
    const QColor highlight = roles.color(QPalette::Highlight);
    QCOMPARE(highlight.rgb(), QColor(look.primary).rgb());
    QVERIFY(highlight.alpha() > 0 && highlight.alpha() < 255);

    const QColor surface(look.bg_surface);
    const double alpha = highlight.alphaF();
    const auto over = [alpha](int top, int under) { return int(std::lround(alpha * top + (1 - alpha) * under)); };
    const QColor shade(over(highlight.red(), surface.red()), over(highlight.green(), surface.green()),
                       over(highlight.blue(), surface.blue()));
    const auto apart = [](const QColor& one, const QColor& other) {
        return std::abs(one.red() - other.red()) + std::abs(one.green() - other.green())
               + std::abs(one.blue() - other.blue());
    };
    const QColor drawn = shot.pixelColor(item.left() + 4, item.center().y());
    QVERIFY2(apart(drawn, shade) <= 6, qPrintable(drawn.name() + QStringLiteral(" for ") + shade.name()));
    const QColor text = roles.color(QPalette::HighlightedText);
    int text_pixels = 0;
    for (int y = item.top(); y <= item.bottom(); ++y) {
        for (int x = item.left(); x <= item.right(); ++x) text_pixels += apart(shot.pixelColor(x, y), text) <= 48;
    }
    QVERIFY2(text_pixels >= 10, qPrintable(QString::number(text_pixels)));
}

// The open list `view` looks as the pickers' lists do: a 1 px outline in the theme's border
// colour around the theme's surface, its entries inset from that outline, and its current entry
// in the selection colours. Shows the list in the screenshot `name`.
void expect_the_pickers_look(QAbstractItemView* view, const QString& name)
{
    QWidget* popup = view->window();
    const QImage shot = popup->grab().toImage();
    const Theme& look = ThemeManager::current();
    const auto near = [](const QColor& one, const QColor& other) {
        return std::abs(one.red() - other.red()) + std::abs(one.green() - other.green())
                   + std::abs(one.blue() - other.blue())
               <= 6;
    };
    const int middle = shot.height() / 2;
    const QColor edges[] = {shot.pixelColor(0, middle), shot.pixelColor(shot.width() - 1, middle),
                            shot.pixelColor(shot.width() / 2, 0), shot.pixelColor(shot.width() / 2, shot.height() - 1)};
    for (const QColor& edge : edges) QVERIFY2(near(edge, QColor(look.border)), qPrintable(edge.name()));
    const QColor inside = shot.pixelColor(2, middle);
    QVERIFY2(near(inside, QColor(look.bg_surface)), qPrintable(inside.name()));
    const QRect first =
        view->visualRect(view->model()->index(0, 0)).translated(view->viewport()->mapTo(popup, QPoint(0, 0)));
    QVERIFY2(first.left() >= 4 && first.top() >= 4,
             qPrintable(QStringLiteral("%1,%2").arg(first.left()).arg(first.top())));
    expect_current_in_selection_colours(view, name);
}

}  // namespace

// An open drop-down list is the theme's surface from its top edge to its bottom edge: the frame
// Qt puts around the list (the popup window) takes the sheet's colours as the list does.
class ComboPopupLooksTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        style_as_the_program(QStringLiteral("light"));
    }

    void the_open_list_is_the_surface_to_its_edges_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("combo");
        for (const char* theme : {"dark", "light"}) {
            for (const char* combo : {"patient title", "patient gender", "plain"}) {
                QTest::addRow("%s, %s", theme, combo) << QString::fromLatin1(theme) << QString::fromLatin1(combo);
            }
        }
    }

    void the_open_list_is_the_surface_to_its_edges()
    {
        QFETCH(QString, theme);
        QFETCH(QString, combo);
        style_as_the_program(theme);
        RepoDatabase db;
        Services services{db.conn()};
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        QComboBox* box = add_box(layout, services, combo);
        host.resize(1100, 700);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        box->showPopup();
        QWidget* popup = box->view()->window();
        QTRY_COMPARE(QApplication::activePopupWidget(), popup);
        QTest::qWait(50);
        const QImage shot = popup->grab().toImage();
        shot.save(shot_path(QStringLiteral("combo_popup_%1_%2").arg(theme, combo).replace(QLatin1Char(' '), '_')));

        // Above the first item and below the last one, inside the popup window's 1 px outline.
        const QRect items = box->view()
                                ->visualRect(box->model()->index(0, 0))
                                .united(box->view()->visualRect(box->model()->index(box->count() - 1, 0)))
                                .translated(box->view()->viewport()->mapTo(popup, QPoint(0, 0)));
        QVERIFY2(items.top() >= 0 && items.bottom() < popup->height(), qPrintable(QString::number(items.top())));
        const QColor surface(ThemeManager::current().bg_surface);
        const QStringList off = bands_off_the_surface(shot, 1, items.top(), surface)
                                + bands_off_the_surface(shot, items.bottom() + 1, shot.height() - 1, surface);
        QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral(", "))));
    }

    // The current item of an open list reads in the theme's selection colours: its text in the
    // theme's text colour on the selection's shade, as every other list of the program shows it.
    void the_current_item_reads_in_the_selection_colours_data() { the_open_list_is_the_surface_to_its_edges_data(); }

    void the_current_item_reads_in_the_selection_colours()
    {
        QFETCH(QString, theme);
        QFETCH(QString, combo);
        style_as_the_program(theme);
        RepoDatabase db;
        Services services{db.conn()};
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        QComboBox* box = add_box(layout, services, combo);
        box->setCurrentIndex(1);
        host.resize(1100, 700);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        box->showPopup();
        QWidget* popup = box->view()->window();
        QTRY_COMPARE(QApplication::activePopupWidget(), popup);
        QTest::qWait(50);
        QCOMPARE(box->view()->currentIndex().row(), 1);
        expect_current_in_selection_colours(box->view(),
                                            QStringLiteral("combo_current_%1_%2").arg(theme, combo).replace(' ', '_'));
    }

    // So does the current entry of a box's type-ahead list.
    void the_current_entry_of_a_type_ahead_list_reads_in_the_selection_colours_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << "dark";
        QTest::newRow("light") << "light";
    }

    void the_current_entry_of_a_type_ahead_list_reads_in_the_selection_colours()
    {
        QFETCH(QString, theme);
        style_as_the_program(theme);
        RepoDatabase db;
        const qint64 centre = add_center(db.conn(), QStringLiteral("North Wing"));
        add_collector(db.conn(), QStringLiteral("Kiran"), QStringLiteral("Das"), centre);
        add_collector(db.conn(), QStringLiteral("Lata"), QStringLiteral("Rao"), centre);
        db.conn().commit();
        Services services{db.conn()};
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* form = new PatientFormWidget(
            services, [](const PatientRegistration&, std::optional<qint64>) {}, [] {});
        form->refresh_collectors();
        form->load_data();
        layout->addWidget(form);
        host.resize(1100, 700);
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        QLineEdit* typed = form->collector_combo->lineEdit();
        QTest::mouseClick(typed, Qt::LeftButton);
        QAbstractItemView* list = form->collector_combo->completer()->popup();
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_Down);
        QTRY_VERIFY(list->currentIndex().isValid());
        QTest::qWait(50);
        expect_current_in_selection_colours(list, QStringLiteral("type_ahead_current_%1").arg(theme));
    }

    // Every type-ahead or drop-down list opens with the pickers' look, whatever the card or dialog
    // it opens over: the surface inside the theme's border, its entries inset, the current one
    // marked. The advance form's patients and the test form's templates had a list of their own
    // without a sheet; the "New Doctor" dialog's card took its Hospital drop-down's border.
    void every_list_opens_with_the_pickers_look_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("list");
        for (const char* theme : {"dark", "light"}) {
            for (const char* list : {"advance patient", "test template", "new doctor hospital"})
                QTest::addRow("%s, %s", theme, list) << QString::fromLatin1(theme) << QString::fromLatin1(list);
        }
    }

    void every_list_opens_with_the_pickers_look()
    {
        QFETCH(QString, theme);
        QFETCH(QString, list);
        style_as_the_program(theme);
        RepoDatabase db(Catalogue::BuiltIn);
        const qint64 test = add_test(db.conn(), QStringLiteral("Lipid Profile"));
        for (const QString& last : {QStringLiteral("Iyer"), QStringLiteral("Menon")})
            db.link_report_test(add_report(db.conn(), add_patient(db.conn(), QStringLiteral("Meera"), last), test),
                                test);
        add_clinic(db.conn(), QStringLiteral("Lake Clinic"));
        add_clinic(db.conn(), QStringLiteral("Lakeview Care"));
        db.conn().commit();
        Services services{db.conn()};
        const QString name = QStringLiteral("list_look_%1_%2").arg(theme, list).replace(' ', '_');

        if (list == QLatin1String("new doctor hospital")) {
            QWidget host;
            host.show();
            bool looked = false;
            answer_next_modal([&looked, &name](QDialog* dialog) {
                QComboBox* box = dialog->findChild<DoctorFormWidget*>()->clinic_combo;
                box->showPopup();
                QWidget* popup = box->view()->window();
                QTRY_COMPARE(QApplication::activePopupWidget(), popup);
                box->view()->setCurrentIndex(box->model()->index(1, 0));
                QTest::qWait(50);
                expect_the_pickers_look(box->view(), name);
                box->hidePopup();
                looked = true;
                dialog->reject();
            });
            add_doctor_in_dialog(services, &host);
            QVERIFY(looked);
            return;
        }

        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        QComboBox* box = nullptr;
        QString typed;
        if (list == QLatin1String("advance patient")) {
            auto* form = new AdvancePaymentFormWidget(
                services.advances, [] {}, [] {}, nullptr, [] { return QDate(2026, 3, 1); });
            layout->addWidget(form);
            box = form->pt_combo;
            typed = QStringLiteral("Meera");
        } else {
            auto* form = new TestFormWidget(
                services.diagnostic_tests, [](const TestDraft&, std::optional<qint64>) {}, [] {});
            form->load_data();
            layout->addWidget(form);
            box = form->test_template_combo;
            typed = QStringLiteral("Blood");
        }
        host.resize(1100, 700);
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), typed);
        QAbstractItemView* open = box->completer()->popup();
        QTRY_VERIFY(open->isVisible());
        QTest::keyClick(open, Qt::Key_Down);
        QTRY_VERIFY(open->currentIndex().isValid());
        QTest::qWait(50);
        expect_the_pickers_look(open, name);
    }
};

QTEST_MAIN(ComboPopupLooksTest)
#include "test_combo_popup_looks.moc"
