#include "pages/user_management/account_form_look.h"
#include "support/program_style.h"
#include "ui/icon_combo_box.h"
#include "ui/theme.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

// A form's title and its role chooser take their look from the application sheet: a theme chosen
// after the form is built reaches them, where a sheet of their own would keep the first theme.
class FormLooksFollowThemeTest : public QObject {
    Q_OBJECT

private slots:
    void title_and_chooser_follow_a_theme_switch_data()
    {
        QTest::addColumn<QString>("built_in");
        QTest::addColumn<QString>("switched_to");
        QTest::newRow("light to dark") << QStringLiteral("light") << QStringLiteral("dark");
        QTest::newRow("dark to light") << QStringLiteral("dark") << QStringLiteral("light");
    }
    void title_and_chooser_follow_a_theme_switch()
    {
        QFETCH(QString, built_in);
        QFETCH(QString, switched_to);
        style_as_the_program(built_in);
        QWidget form;
        const AccountFormCard card = add_account_form_card(&form, QStringLiteral("Add New User"));
        IconComboBox* role = _styled_combo();
        card.body->addWidget(role);
        form.resize(420, 200);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        style_as_the_program(switched_to);
        const Theme& theme = ThemeManager::current();
        QCOMPARE(card.header->palette().color(QPalette::WindowText), QColor(theme.text_primary));
        // The empty chooser's field, left of its arrow.
        const QImage field = role->grab().toImage();
        QCOMPARE(field.pixelColor(field.width() / 2, field.height() / 2), QColor(theme.input_bg));
    }
};

QTEST_MAIN(FormLooksFollowThemeTest)
#include "test_form_looks_follow_theme.moc"
