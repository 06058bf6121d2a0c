#include "operations/common/services.h"
#include "pages/forms/patient_form_widget.h"
#include "support/clinical_rows.h"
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
};

QTEST_MAIN(ComboPopupLooksTest)
#include "test_combo_popup_looks.moc"
