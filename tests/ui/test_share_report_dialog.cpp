// The share dialog as a user meets it: its frame and texts, the QR code read back by an outside
// decoder, the clipboard, the WhatsApp address handed to the browser, and a hostile link.
#include "data/repositories/settings.h"
#include "operations/report_sharing/share_message.h"
#include "operations/reports/reports_service.h"
#include "render/canvas_probe.h"
#include "support/committed.h"
#include "support/program_style.h"
#include "support/repo_database.h"
#include "support/scripted_seams.h"
#include "support/shot_path.h"
#include "ui/dialogs/share_report_dialog.h"
#include "ui/theme.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Has no trailing slash: the address opened is this base followed by "/send?text=".
const QString kBase = QStringLiteral("https://api.whatsapp.com");
const QString kLink = QStringLiteral("https://drive.example/file/d/ID/view?usp=sharing");

}  // namespace

// The tests create the dialog without a parent and drive it through its public widgets, with
// show() rather than exec(), so control stays with the test. Where a click or an activated link
// would start the browser, a RecordedUrls is installed first.
class ShareReportDialogTest : public QObject {
    Q_OBJECT

private slots:
    void the_dialog_shows_the_link_as_a_code_data()
    {
        // The rows differ in length because a longer text needs more modules in its code, while
        // the picture stays 220 by 220. Each must therefore be scaled differently and remain
        // readable.
        QTest::addColumn<QString>("link");
        QTest::newRow("short link, code enlarged") << QStringLiteral("https://d.example/x");
        QTest::newRow("drive link") << kLink;
        QTest::newRow("long link, code reduced") << QStringLiteral(
            "https://drive.google.com/file/d/1AbCdEfGhIjKlMnOpQrStUvWxYz0123456789-_/view?usp=sharing"
            "&resourcekey=0-AbCdEfGhIjKlMnOpQrStUv");
    }

    void the_dialog_shows_the_link_as_a_code()
    {
        QFETCH(QString, link);
        ShareReportDialog dialog(nullptr, QStringLiteral("Ann Lee"), link, kBase);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Share Report"));
        // Equal minimum and maximum sizes make the dialog fixed: the user cannot resize it.
        QCOMPARE(dialog.minimumSize(), QSize(400, 480));
        QCOMPARE(dialog.maximumSize(), QSize(400, 480));
        QCOMPARE(dialog.title_label->text(), QStringLiteral("Report Uploaded\nAnn Lee"));
        const QPixmap code = dialog.qr_label->pixmap();
        QCOMPARE(code.size(), QSize(220, 220));
        // Decodes the pixmap the label really shows, after scaling, so a code spoiled by the
        // resize would fail here.
        QCOMPARE(QString::fromUtf8(zxing_decode(code.toImage(), QStringLiteral("QRCode"))), link);
        for (QPushButton* button : {dialog.copy_button, dialog.whatsapp_button, dialog.close_button}) {
            QCOMPARE(button->minimumHeight(), 34);
            QCOMPARE(button->maximumHeight(), 34);
        }
    }

    void copying_twice_leaves_the_link_once()
    {
        // Puts other text on the clipboard first, so a link left there by an earlier test cannot
        // pass for a copied one.
        QApplication::clipboard()->setText(QStringLiteral("something else"));
        ShareReportDialog dialog(nullptr, QStringLiteral("Ann Lee"), kLink, kBase);
        dialog.show();
        QTest::mouseClick(dialog.copy_button, Qt::LeftButton);
        QTest::mouseClick(dialog.copy_button, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), kLink);
        QVERIFY(dialog.isVisible());
    }

    void whatsapp_opens_the_send_address_and_the_dialog_stays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QByteArray>("opened");
        // The message is one query value, so the link inside it is escaped too: ":" becomes %3A,
        // "?" %3F, "=" %3D and the line break %0A. The slash stays as it is.
        QTest::newRow("the drive link")
            << "Ann Lee" << kLink
            << QByteArray(
                   "https://api.whatsapp.com/send?text=Hello%2C%20here%20is%20the%20lab%20report%20for%20Ann%20Lee"
                   "%3A%0Ahttps%3A//drive.example/file/d/ID/view%3Fusp%3Dsharing");
        // Each letter beyond ASCII becomes its UTF-8 bytes: "ë" is C3 AB, hence %C3%AB.
        QTest::newRow("letters beyond ASCII as UTF-8")
            << QStringLiteral("Zoë Ünal") << QStringLiteral("https://d.example/x")
            << QByteArray(
                   "https://api.whatsapp.com/send?text=Hello%2C%20here%20is%20the%20lab%20report%20for%20"
                   "Zo%C3%AB%20%C3%9Cnal%3A%0Ahttps%3A//d.example/x");
        // The link's own "&" must turn into %26. Left bare it would end the text value, and "c=2"
        // would become a parameter of the send address.
        QTest::newRow("no name: a blank before the colon")
            << QString() << QStringLiteral("https://d.example/a?b=1&c=2")
            << QByteArray(
                   "https://api.whatsapp.com/send?text=Hello%2C%20here%20is%20the%20lab%20report%20for%20"
                   "%3A%0Ahttps%3A//d.example/a%3Fb%3D1%26c%3D2");
    }

    void whatsapp_opens_the_send_address_and_the_dialog_stays()
    {
        QFETCH(QString, name);
        QFETCH(QString, link);
        QFETCH(QByteArray, opened);
        RecordedUrls browser;
        ShareReportDialog dialog(nullptr, name, link, kBase);
        dialog.show();
        QTest::mouseClick(dialog.whatsapp_button, Qt::LeftButton);
        QCOMPARE(browser.opened.size(), 1);
        // Compares the encoded bytes, since a decoded form of the address could hide a missing or
        // doubled escape.
        QCOMPARE(browser.opened.first().toEncoded(), opened);
        QVERIFY(dialog.isVisible());
        QTest::mouseClick(dialog.close_button, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void the_send_base_is_a_setting_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("base");
        QTest::newRow("unset") << QVariant() << kBase;
        QTest::newRow("set, trailing slash dropped")
            << QVariant(QStringLiteral("https://wa.lab.example/")) << QStringLiteral("https://wa.lab.example");
        QTest::newRow("not a web address") << QVariant(QStringLiteral("javascript:alert(1)")) << kBase;
        // A base with a query cannot be extended: "/send?text=" would land behind "?x=1" and
        // become part of the query instead of the path. The default is used instead.
        QTest::newRow("with a query") << QVariant(QStringLiteral("https://wa.example/?x=1")) << kBase;
    }

    void the_send_base_is_a_setting()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, base);
        RepoDatabase db;
        // The invalid variant of the "unset" row writes nothing, so the service reads a database
        // without this setting.
        if (stored.isValid()) set_setting(committed(db.conn()), WHATSAPP_SEND_BASE_SETTING, stored.toString());
        QCOMPARE(ReportsService(db.conn()).whatsapp_send_base(), base);
    }

    void a_hostile_link_stays_text_and_opens_as_stored()
    {
        // The single quote could end an attribute, the tag could add an element, and "&amp;" would
        // shrink to "&" if the link went into the markup unescaped.
        const QString link = QStringLiteral("https://d.example/x' onclick='y'><img src=q>&amp;");
        RecordedUrls browser;
        ShareReportDialog dialog(nullptr, QStringLiteral("<b>Ann</b>"), link, kBase);
        dialog.show();
        QCOMPARE(dialog.title_label->textFormat(), Qt::PlainText);
        const QString markup = dialog.link_label->text();
        QVERIFY2(!markup.contains(QStringLiteral("<img")) && !markup.contains(QStringLiteral("' onclick")),
                 qPrintable(markup));
        QVERIFY(!dialog.link_label->openExternalLinks());
        // Sends the signal with a different address on purpose. The browser must get the link the
        // dialog was given, not the one the label's markup reports.
        emit dialog.link_label->linkActivated(QStringLiteral("https://elsewhere.example/"));
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(link)});
        // The escaping belongs to the label alone; the code holds the link exactly as given.
        QCOMPARE(QString::fromUtf8(zxing_decode(dialog.qr_label->pixmap().toImage(), QStringLiteral("QRCode"))), link);
    }

    void a_link_no_code_can_hold_is_refused()
    {
        // The largest QR code holds 2953 bytes, and lower-case letters need byte mode, so 8000 of
        // them cannot fit. The constructor throws, and no dialog without a code comes into being.
        QVERIFY_THROWS_EXCEPTION(
            std::exception, ShareReportDialog(nullptr, QStringLiteral("Ann"), QString(8000, QLatin1Char('x')), kBase));
    }

    void the_theme_of_the_moment_colours_it_and_the_link_colours_stay()
    {
        for (const bool dark : {false, true}) {
            ThemeManager::set_theme(dark ? QStringLiteral("dark") : QStringLiteral("light"));
            const Theme& theme = dark ? DARK_THEME : LIGHT_THEME;
            ShareReportDialog dialog(nullptr, QStringLiteral("Ann Lee"), kLink, kBase);
            // The link colour is the same literal in both passes, unlike the theme colours checked
            // below.
            QVERIFY(dialog.link_label->text().contains(QStringLiteral("color: #2563EB;")));
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            // A point 2 pixels in from the corner lies in the margin, clear of the widgets, and so
            // shows the dialog's own background.
            QCOMPARE(dialog.grab().toImage().pixelColor(2, 2).rgb(), QColor(theme.bg_main).rgb());
            QCOMPARE(dialog.qr_label->palette().color(QPalette::WindowText), QColor(theme.text_primary));
            // Left of the centred caption: the button's own fill.
            const auto fill_of = [](QWidget* button) {
                return button->grab().toImage().pixelColor(8, button->height() / 2).rgb();
            };
            QCOMPARE(fill_of(dialog.copy_button), QColor(theme.bg_surface).rgb());
            QCOMPARE(fill_of(dialog.close_button), QColor(theme.bg_surface).rgb());
            // The WhatsApp button keeps its green fill and white caption in both themes.
            QCOMPARE(fill_of(dialog.whatsapp_button), QColor(QStringLiteral("#10B981")).rgb());
            QCOMPARE(dialog.whatsapp_button->palette().color(QPalette::ButtonText), QColor(Qt::white));
            QVERIFY(dialog.grab().save(
                shot_path(dark ? QStringLiteral("share_report_dialog_dark") : QStringLiteral("share_report_dialog"))));
        }
        // The theme is shared by the whole process, so the light one is put back for the tests
        // that follow.
        ThemeManager::set_theme(QStringLiteral("light"));
    }

    void a_theme_switch_restyles_an_open_dialog()
    {
        ThemeManager::set_theme(QStringLiteral("light"));
        ShareReportDialog dialog(nullptr, QStringLiteral("Ann Lee"), kLink, kBase);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Switches only after the dialog is built and shown under the light theme, so the colours
        // below can be dark only if the open dialog follows.
        style_as_the_program(QStringLiteral("dark"));
        // The colours are read first and compared after the style is dropped. A failing QCOMPARE
        // leaves the function at once, and the dark style would then stay on for later tests.
        const QRgb backdrop = dialog.grab().toImage().pixelColor(2, 2).rgb();
        const QRgb copy = dialog.copy_button->grab().toImage().pixelColor(8, dialog.copy_button->height() / 2).rgb();
        drop_program_style();
        ThemeManager::set_theme(QStringLiteral("light"));
        QCOMPARE(backdrop, QColor(DARK_THEME.bg_main).rgb());
        QCOMPARE(copy, QColor(DARK_THEME.bg_surface).rgb());
    }
};

QTEST_MAIN(ShareReportDialogTest)
#include "test_share_report_dialog.moc"
