// Writes the sign-in windows as PNG files into <build>/screenshots for review, styled by the
// application sheet as the program styles them; the checks only guard what a picture cannot be
// trusted to show (sizes and that nothing is cut off).
#include "app/login/auth_input.h"
#include "app/login/loading_button.h"
#include "app/login/login_window.h"
#include "app/login/password_reset_dialog.h"
#include "app/login/registration_window.h"
#include "app/login/reset_key_prompt.h"
#include "support/sign_in_fixture.h"
#include "ui/message_box.h"
#include "ui/styles.h"
#include "ui/theme.h"

#include <QDir>
#include <QLabel>
#include <QtTest>

#include <memory>

namespace {

// The folder sits beside the test executable, so the pictures land in the same place whatever the
// working directory is. It is created on demand, and an existing folder is no error.
QString screenshot_path(const QString& name)
{
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(folder);
    return QDir(folder).filePath(name + QStringLiteral(".png"));
}

// Every visible label and input of `window` lies wholly inside it.
void verify_nothing_cut_off(QWidget* window)
{
    const QRect inside = window->rect();
    // Positions are mapped to window coordinates first, because a nested widget's own position is
    // relative to its parent. In a window 800 wide, a label 20 wide placed at x = 790 ends at 809
    // and is reported. QVERIFY2 returns from this lambda only, so the remaining widgets are still
    // checked after a failure.
    const auto check = [&](QWidget* widget) {
        if (!widget->isVisible()) return;
        const QRect placed(widget->mapTo(window, QPoint(0, 0)), widget->size());
        QVERIFY2(inside.contains(placed),
                 qPrintable(QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 leaves the window")
                                .arg(widget->metaObject()->className(),
                                     qobject_cast<QLabel*>(widget) ? qobject_cast<QLabel*>(widget)->text() : QString())
                                .arg(placed.x())
                                .arg(placed.y())
                                .arg(placed.width())
                                .arg(placed.height())));
    };
    for (QLabel* label : window->findChildren<QLabel*>()) check(label);
    for (AuthInput* input : window->findChildren<AuthInput*>()) check(input);
    for (QPushButton* button : window->findChildren<QPushButton*>()) check(button);
}

// Shows the window, brings it to `size`, checks it and saves its picture. A window with a larger
// minimum keeps that minimum, so the picture can be bigger than asked for.
void shoot(QWidget* window, const QSize& size, const QString& name)
{
    window->show();
    window->resize(size);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Lets pending layout and paint events run, since the geometry check and the picture both need
    // the final positions.
    QCoreApplication::processEvents();
    verify_nothing_cut_off(window);
    QVERIFY(window->grab().save(screenshot_path(name)));
}

}  // namespace

class TestLoginScreenshots : public QObject {
    Q_OBJECT

private slots:
    // The theme and the application sheet are global to the process, so they are put back to light
    // after each row and don't leak into the next one.
    void cleanup()
    {
        ThemeManager::set_theme(QStringLiteral("light"));
        apply_global_styles(qApp);
    }
    void windows_data();
    void windows();
};

// Two themes by two sizes give four rows, with names such as "dark 1920x1080".
void TestLoginScreenshots::windows_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QSize>("size");
    for (const QString& theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
        for (const QSize& size : {QSize(800, 560), QSize(1920, 1080)}) {
            QTest::addRow("%s %dx%d", qPrintable(theme), size.width(), size.height()) << theme << size;
        }
    }
}

void TestLoginScreenshots::windows()
{
    QFETCH(QString, theme);
    QFETCH(QSize, size);
    // Theme first, then the sheet, then the windows: the sheet is applied for the theme just set,
    // and the windows are built under it.
    ThemeManager::set_theme(theme);
    apply_global_styles(qApp);
    SignInFixture fixture;
    // Gives each row its own files, for example "login_dark_1920x1080.png".
    const QString suffix = QStringLiteral("_%1_%2x%3").arg(theme).arg(size.width()).arg(size.height());

    LoginWindow login(fixture.auth, SignInFixture::identity(), fixture.files());
    shoot(&login, size, QStringLiteral("login") + suffix);
    RegistrationWindow registration(fixture.auth, SignInFixture::identity(), fixture.files());
    shoot(&registration, size, QStringLiteral("registration") + suffix);
    // The registration window does not go below 600 in height: asked for 560 it stays at 600,
    // asked for 1080 it takes 1080.
    QCOMPARE(registration.height(), std::max(size.height(), 600));
    PasswordResetDialog reset(&login, fixture.auth, SignInFixture::identity(), fixture.files());
    shoot(&reset, size, QStringLiteral("reset") + suffix);
    // Set up before show_error() opens the box, so that the box is photographed and closed while
    // it is up.
    answer_next_modal([&](QDialog* box) {
        QVERIFY(box->grab().save(screenshot_path(QStringLiteral("login_failed_box") + suffix)));
        box->accept();
    });
    show_error(&login, QStringLiteral("Login Failed"), QStringLiteral("Invalid username or password."));
    ResetKeyPrompt prompt(&registration, QStringLiteral("asha"), kTestResetKey, kTestIdentity.machine_id,
                          fixture.files());
    // Shot at its own size, so the file name carries the theme only, and the second size of a
    // theme writes the same file again.
    shoot(&prompt, prompt.size(), QStringLiteral("reset_key_prompt_") + theme);
    QCOMPARE(prompt.size(), QSize(480, 340));
}

QTEST_MAIN(TestLoginScreenshots)
#include "test_login_screenshots.moc"
