// The report print preview's zoom box over a window of the sizes the desk uses, in both themes:
// every zoom it offers, and the widest it takes typed in, reads whole inside the box's text room.
#include "render/page/pagination.h"
#include "support/shot_window.h"
#include "ui/print_report_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStyleOptionFrame>
#include <QtTest>

#include <memory>

namespace {

// The part of `field` its text is drawn in, as its style lays the frame out.
QRect text_room(const QLineEdit& field)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.contentsRect();
    option.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    option.state |= QStyle::State_Sunken;
    QRect room = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    room = room.marginsRemoved(field.textMargins());
    // The line edit keeps a small margin of its own on each side of the text.
    constexpr int kOwnMargin = 2;
    return room.adjusted(kOwnMargin, 0, -kOwnMargin, 0);
}

}  // namespace

class PrintPreviewZoomTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { use_theme(QStringLiteral("light")); }

    void the_zoom_reads_whole_data() { add_screen_and_theme_rows(); }
    void the_zoom_reads_whole()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, theme);
        use_theme(theme);
        QWidget window;
        window.resize(screen);
        const auto printer = make_report_printer();
        const QList<PageDescriptor> pages = PaginationManager::paginate(Json::object(), {}, QList<ResultRow>{}, {}, {});
        const std::unique_ptr<QPrintPreviewDialog> dialog(
            make_print_preview(&window, printer.get(), pages, {}, QStringLiteral("Report")));
        dialog->resize(screen);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

        QComboBox* zoom = nullptr;
        for (QComboBox* box : dialog->findChildren<QComboBox*>())
            if (box->isEditable() && box->isVisible()) zoom = box;
        QVERIFY(zoom);
        const QString name =
            QStringLiteral("print_preview_zoom_%1x%2_%3").arg(screen.width()).arg(screen.height()).arg(theme);
        QVERIFY(dialog->grab().save(shot_path(name)));

        QStringList values{QStringLiteral("100%"), QStringLiteral("200%"), QStringLiteral("1000%")};
        for (int i = 0; i < zoom->count(); ++i) values << zoom->itemText(i);
        for (const QString& value : std::as_const(values)) {
            zoom->setEditText(value);
            const QLineEdit& field = *zoom->lineEdit();
            const QSize needed(field.fontMetrics().horizontalAdvance(field.text()), field.fontMetrics().height());
            const QSize room = text_room(field).size();
            QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                     qPrintable(QStringLiteral("\"%1\" needs %2 x %3 px, has %4 x %5")
                                    .arg(field.text())
                                    .arg(needed.width())
                                    .arg(needed.height())
                                    .arg(room.width())
                                    .arg(room.height())));
        }
        zoom->setEditText(QStringLiteral("100%"));
        QVERIFY(zoom->grab().save(shot_path(name + QStringLiteral("_box"))));
    }
};

QTEST_MAIN(PrintPreviewZoomTest)
#include "test_print_preview_zoom.moc"
