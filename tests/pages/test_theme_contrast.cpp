#include "pages/user_management/account_form_look.h"
#include "ui/readable_colours.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"

#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// The themes' colours as the widgets paint them: text reads at 4.5 : 1 on its background and
// the outline of a control at 3 : 1 on what lies around it, in the light and the dark theme.
namespace {

// The colour in `area` of `image` that stands out most from `background`.
QColor strongest_against(const QImage& image, const QRect& area, const QColor& background)
{
    QColor strongest = background;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (contrast_ratio(pixel, background) > contrast_ratio(strongest, background)) strongest = pixel;
        }
    }
    return strongest;
}

void both_themes()
{
    QTest::addColumn<QString>("theme");
    QTest::newRow("light") << "light";
    QTest::newRow("dark") << "dark";
}

}  // namespace

class ThemeContrastTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void control_borders_data() { both_themes(); }
    void control_borders()
    {
        QFETCH(QString, theme);
        ThemeManager::set_theme(theme);
        const Theme& t = ThemeManager::current();
        const QColor border(theme_colors(t).control_border);
        for (const QString& background : {t.bg_surface, t.bg_main, t.input_bg}) {
            QVERIFY2(contrast_ratio(border, QColor(background)) >= 3.0,
                     qPrintable(border.name() + " on " + background));
        }
    }

    // An unticked box under the program's sheet, on the page and on a card.
    void unticked_box_outline_data() { both_themes(); }
    void unticked_box_outline()
    {
        QFETCH(QString, theme);
        ThemeManager::set_theme(theme);
        const Theme& t = ThemeManager::current();
        for (const QString& background : {t.bg_main, t.bg_surface}) {
            QWidget host;
            host.setStyleSheet(build_global_style_sheet(t)
                               + QStringLiteral("QWidget#host { background-color: %1; }").arg(background));
            host.setObjectName(QStringLiteral("host"));
            host.setAttribute(Qt::WA_StyledBackground);
            auto* layout = new QVBoxLayout(&host);
            auto* box = new QCheckBox(QStringLiteral("Active"));
            layout->addWidget(box);
            host.resize(200, 60);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            const QImage image = host.grab().toImage();
            const QRect indicator(box->x(), box->y(), 24, box->height());
            const QColor outline = strongest_against(image, indicator, QColor(background));
            QVERIFY2(contrast_ratio(outline, QColor(background)) >= 3.0,
                     qPrintable(outline.name() + " on " + background));
        }
    }

    // "New Report": white words on the whole of the button's gradient.
    void primary_button_text_data() { both_themes(); }
    void primary_button_text()
    {
        QFETCH(QString, theme);
        ThemeManager::set_theme(theme);
        PrimaryButton button(QStringLiteral("  New Report"));
        button.setFixedSize(160, 40);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        const QImage image = button.grab().toImage();
        for (int x : {10, button.width() / 2, button.width() - 11}) {
            const QColor fill = image.pixelColor(x, 3);
            QVERIFY2(contrast_ratio(QColor(ON_ACCENT), fill) >= 4.5, qPrintable(fill.name()));
        }
    }

    // The user list's badges: "Staff" green on pale green read at 4.5 : 1, painted.
    void badge_text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("colour");
        QTest::newRow("staff") << "Staff"
                               << "#F0FDF4"
                               << "#16A34A";
        QTest::newRow("super admin") << "Super Admin"
                                     << "#DBEAFE"
                                     << "#1D4ED8";
        QTest::newRow("active") << "Active"
                                << "#DCFCE7"
                                << "#166534";
    }
    void badge_text()
    {
        QFETCH(QString, text);
        QFETCH(QString, background);
        QFETCH(QString, colour);
        std::unique_ptr<QLabel> badge(_pill_badge(text, background, colour));
        badge->show();
        QVERIFY(QTest::qWaitForWindowExposed(badge.get()));
        static const QRegularExpression text_colour(QStringLiteral(" color: (#[0-9A-F]{6})"));
        const QColor shown(text_colour.match(badge->styleSheet()).captured(1));
        QVERIFY2(contrast_ratio(shown, QColor(background)) >= 4.5, qPrintable(shown.name()));
        // A colour that read already is kept.
        if (contrast_ratio(QColor(colour), QColor(background)) >= 4.5) QCOMPARE(shown.name().toUpper(), colour);
        const QImage image = badge->grab().toImage();
        const QColor darkest = strongest_against(image, image.rect(), QColor(background));
        QVERIFY2(contrast_ratio(darkest, QColor(background)) >= 4.5, qPrintable(darkest.name()));
    }

    // A field's own sheet still greys it out once disabled, as the receipt's "Amount Paid" is
    // while the receipt is paid.
    void disabled_field_looks_disabled_data() { both_themes(); }
    void disabled_field_looks_disabled()
    {
        QFETCH(QString, theme);
        ThemeManager::set_theme(theme);
        const ThemeColors muted = theme_colors(ThemeManager::current());
        ModernInput field;
        field.setText(QStringLiteral("1700.00"));
        field.resize(200, 38);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        const QColor enabled_fill = field.grab().toImage().pixelColor(150, 19);
        field.setEnabled(false);
        const QImage disabled = field.grab().toImage();
        QCOMPARE(disabled.pixelColor(150, 19).name().toUpper(), QColor(muted.disabled_bg).name().toUpper());
        QVERIFY(enabled_fill != disabled.pixelColor(150, 19));
        // The digits are drawn in the muted colour, not the normal text colour.
        const QColor text = strongest_against(disabled, QRect(12, 8, 60, 22), QColor(muted.disabled_bg));
        QVERIFY2(contrast_ratio(text, QColor(muted.disabled_text)) < 1.3, qPrintable(text.name()));
    }
};

QTEST_MAIN(ThemeContrastTest)
#include "test_theme_contrast.moc"
