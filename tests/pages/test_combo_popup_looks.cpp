#include "operations/common/services.h"
#include "pages/forms/patient_form_widget.h"
#include "support/program_style.h"
#include "support/repo_database.h"
#include "support/shot_path.h"
#include "ui/icon_combo_box.h"
#include "ui/theme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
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
        QComboBox* box = nullptr;
        if (combo == QLatin1String("plain")) {
            box = new QComboBox;
            box->addItems({QStringLiteral("Pending"), QStringLiteral("Completed"), QStringLiteral("Cancelled")});
            layout->addWidget(box);
            layout->addStretch();
        } else {
            auto* form = new PatientFormWidget(
                services, [](const PatientRegistration&, std::optional<qint64>) {}, [] {});
            form->refresh_collectors();
            form->load_data();
            layout->addWidget(form);
            box = combo == QLatin1String("patient title") ? form->title_combo : form->gender_combo;
        }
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
};

QTEST_MAIN(ComboPopupLooksTest)
#include "test_combo_popup_looks.moc"
