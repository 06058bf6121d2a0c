/*
 * Checks the building blocks of the sign-in and registration windows: input rows, buttons, picture
 * panel, tinted icons, and the shared window base, header, card and footer. Most looks are judged
 * by pixels: a widget or icon is drawn into an image, and single points or whole images are
 * compared with theme colours or an earlier image. Pictures are made in temporary folders, and
 * paths under `/nowhere` stand for missing files. The theme is global state, so `cleanup()` puts
 * it back to light after each test.
 */
#include "app/login/auth_frame.h"
#include "app/login/auth_image_frame.h"
#include "app/login/auth_input.h"
#include "app/login/auth_primary_button.h"
#include "app/login/auth_secondary_button.h"
#include "app/login/colored_icon.h"
#include "support/program_style.h"
#include "support/temp_app_data.h"
#include "ui/theme.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Both sides of a comparison go through the same size and pixel format, so two images are equal
// exactly when the icons look the same.
QImage icon_image(const QIcon& icon, int side)
{
    return icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A picture all red but for one green column (or row) at `line`.
QString picture_with_line(const QTemporaryDir& dir, const QSize& size, bool column, int line)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // The loop follows the length of the line: a column has as many pixels as the picture is high,
    // a row as many as it is wide.
    for (int i = 0; i < (column ? size.height() : size.width()); ++i) {
        image.setPixelColor(column ? line : i, column ? i : line, Qt::green);
    }
    // PNG keeps the colours exactly. The name is fixed, so a second picture in the same folder
    // would replace the first, and the file disappears with `dir`.
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    image.save(path);
    return path;
}

QImage painted(QWidget& widget, const QSize& size)
{
    widget.resize(size);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // With only `DrawChildren` set, the widget's window background is left out. Pixels the widget
    // does not paint stay transparent, which the checks on rounded corners depend on.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The texts of the footer row's labels, left to right ("" for an icon).
QStringList footer_texts(QHBoxLayout* footer)
{
    QStringList texts;
    for (int i = 0; i < footer->count(); ++i) {
        QLayoutItem* item = footer->itemAt(i);
        // A footer entry is either a small row of an icon and a text or a single label such as the
        // separator. Items that are neither, such as stretches, fail both casts and are skipped.
        if (auto* row = qobject_cast<QHBoxLayout*>(item->layout())) {
            QStringList parts;
            for (int j = 0; j < row->count(); ++j) {
                // The cast result is used unchecked, so these inner rows must hold nothing but
                // labels.
                auto* label = qobject_cast<QLabel*>(row->itemAt(j)->widget());
                parts << (label->pixmap().isNull() ? label->text() : QStringLiteral("[icon]"));
            }
            texts << parts.join(QLatin1Char(' '));
        } else if (auto* label = qobject_cast<QLabel*>(item->widget())) {
            texts << label->text();
        }
    }
    return texts;
}

}  // namespace

class TestAuthComponents : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        // A test may end in the dark theme or with the program's style applied; without this reset
        // the next one would compare against the wrong colours.
        ThemeManager::set_theme(QStringLiteral("light"));
        drop_program_style();
    }

    void password_row_shows_and_masks();
    void eye_without_pictures_still_switches();
    void plain_row_has_no_eye();
    void focus_look_follows_the_field();
    void picture_is_centre_cropped_data();
    void picture_is_centre_cropped();
    void missing_picture_is_a_primary_block();
    void colored_icon_is_a_silhouette_data();
    void colored_icon_is_a_silhouette();
    void buttons_keep_their_effects();
    void looks_follow_the_theme_switch();
    void window_base_follows_the_arguments();
    void header_card_and_footer();
};

void TestAuthComponents::password_row_shows_and_masks()
{
    AuthInput row(QStringLiteral("Password"), QStringLiteral("/nowhere/lock.svg"), true);
    QVERIFY(row.eye_btn);
    QCOMPARE(row.height(), 46);
    QCOMPARE(row.input_field->echoMode(), QLineEdit::Password);
    QVERIFY(row.eye_closed_path.endsWith(QLatin1String("assets/icons/used_icons/eye-off.svg")));
    QVERIFY(QFileInfo::exists(row.eye_closed_path) && QFileInfo::exists(row.eye_open_path));
    // The icon is kept as an image so that the first click must change it and the second must
    // bring back exactly the same one.
    const QImage masked = icon_image(row.eye_btn->icon(), 16);
    QVERIFY(!masked.isNull());
    QTest::mouseClick(row.eye_btn, Qt::LeftButton);
    QCOMPARE(row.input_field->echoMode(), QLineEdit::Normal);
    const QImage shown = icon_image(row.eye_btn->icon(), 16);
    QVERIFY(shown != masked);
    QTest::mouseClick(row.eye_btn, Qt::LeftButton);
    QCOMPARE(row.input_field->echoMode(), QLineEdit::Password);
    QCOMPARE(icon_image(row.eye_btn->icon(), 16), masked);
    row.input_field->setText(QStringLiteral(" admin "));
    // The spaces around the word survive: `text()` returns what was typed, so any trimming is left
    // to the caller.
    QCOMPARE(row.text(), QStringLiteral(" admin "));
}

void TestAuthComponents::eye_without_pictures_still_switches()
{
    AuthInput row(QStringLiteral("Password"), QString(), true);
    // The paths are replaced after the row is built, so it is the switching, not the construction,
    // that meets missing files. The echo mode must still change, and the icon must end as it
    // began.
    row.eye_closed_path = row.eye_open_path = QStringLiteral("/nowhere/eye.svg");
    const QImage before = icon_image(row.eye_btn->icon(), 16);
    QTest::mouseClick(row.eye_btn, Qt::LeftButton);
    QCOMPARE(row.input_field->echoMode(), QLineEdit::Normal);
    QTest::mouseClick(row.eye_btn, Qt::LeftButton);
    QCOMPARE(row.input_field->echoMode(), QLineEdit::Password);
    QCOMPARE(icon_image(row.eye_btn->icon(), 16), before);
}

void TestAuthComponents::plain_row_has_no_eye()
{
    AuthInput row(QStringLiteral("Username"), QStringLiteral("/nowhere/user.svg"));
    QVERIFY(!row.eye_btn);
    QVERIFY(row.eye_closed_path.isEmpty());
    QCOMPARE(row.input_field->echoMode(), QLineEdit::Normal);
    // The height of 80 is asked for only to show that the row keeps its own 46.
    row.resize(300, 80);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QCOMPARE(row.height(), 46);
    // The field reaches to 12 pixels from the right edge, so no room is held back for an eye
    // button. The next check puts a lower bound on its width: 300 - 24 - 20 - 10 - 6 = 240.
    QCOMPARE(row.input_field->geometry().right(), row.contentsRect().right() - 12);
    QVERIFY(row.input_field->width() > 300 - 2 * 12 - 20 - 10 - 2 * 3);
    QCOMPARE(row.input_field->placeholderText(), QStringLiteral("Username"));
}

void TestAuthComponents::focus_look_follows_the_field()
{
    style_as_the_program(QStringLiteral("light"));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new AuthInput(QStringLiteral("Username"), QString());
    auto* second = new AuthInput(QStringLiteral("Password"), QString(), true);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    // Keyboard focus is given only within an active window, so waiting for the window to be merely
    // exposed would not be enough here.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Samples the middle of the topmost pixel row, where the border runs.
    const auto border = [](AuthInput* row) { return row->grab().toImage().pixelColor(row->width() / 2, 0); };
    first->input_field->setFocus();
    QTRY_VERIFY(first->property("focused").toBool());
    QCOMPARE(border(first).name(), QColor(current_theme.primary).name());
    second->input_field->setFocus();
    // Focus is moved by giving it to the other row. The property is awaited before the colour is
    // read, because the border follows it.
    QTRY_VERIFY(!first->property("focused").toBool());
    QCOMPARE(border(first).name(), QColor(current_theme.border).name());
    QCOMPARE(border(second).name(), QColor(current_theme.primary).name());
}

void TestAuthComponents::picture_is_centre_cropped_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<bool>("column");
    QTest::addColumn<int>("line");      // in the picture
    QTest::addColumn<QPoint>("lands");  // where the line must show in the panel
    // Pictures already at the covering size, so the crop offset alone places the line.
    QTest::newRow("wide, even overflow") << QSize(1200, 600) << QSize(400, 600) << true << 500 << QPoint(100, 300);
    // The left edge is placed at (401 - 1200) / 2 = -399.5, rounded down to -400, so column 400
    // lands at x = 0. Rounding towards zero would put it at x = 1.
    QTest::newRow("wide, odd overflow rounds down")
        << QSize(1200, 600) << QSize(401, 600) << true << 400 << QPoint(0, 300);
    // Here the height overflows: (600 - 920) / 2 = -160, so row 160 of the picture becomes the top
    // row of the panel.
    QTest::newRow("tall") << QSize(460, 920) << QSize(460, 600) << false << 160 << QPoint(230, 0);
    // Covering 400 x 600 needs the larger factor, 600 / 300 = 2, which makes the picture 1200 x
    // 600. Column 250 moves to 500, and the crop of 400 leaves it at x = 100.
    QTest::newRow("wide picture scaled up") << QSize(600, 300) << QSize(400, 600) << true << 250 << QPoint(100, 300);
}

void TestAuthComponents::picture_is_centre_cropped()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, frame);
    QFETCH(bool, column);
    QFETCH(int, line);
    QFETCH(QPoint, lands);
    QTemporaryDir dir;
    AuthImageFrame panel(picture_with_line(dir, picture, column, line));
    QCOMPARE(panel.img.size(), picture);
    const QImage shown = painted(panel, frame);
    // The limits are loose because scaling may blend the green line with the red around it.
    QVERIFY2(shown.pixelColor(lands).green() > 100 && shown.pixelColor(lands).red() < 160,
             qPrintable(shown.pixelColor(lands).name()));
    // Three pixels away is beyond any such blending, so the colour there must be pure red. This
    // also shows that the line was not smeared over a wider area.
    const QPoint beside = lands + (column ? QPoint(3, 0) : QPoint(0, 3));
    QCOMPARE(shown.pixelColor(beside), QColor(Qt::red));
}

void TestAuthComponents::missing_picture_is_a_primary_block()
{
    AuthImageFrame panel(QStringLiteral("/nowhere/login.png"));
    QVERIFY(panel.img.isNull());
    QImage shown = painted(panel, QSize(300, 400));
    QCOMPARE(shown.pixelColor(150, 200), QColor(LIGHT_THEME.primary));
    // The two right corners are filled and the two left ones stay transparent, so the block is
    // rounded on its left side only.
    QCOMPARE(shown.pixelColor(299, 0), QColor(LIGHT_THEME.primary));
    QCOMPARE(shown.pixelColor(299, 399), QColor(LIGHT_THEME.primary));
    QCOMPARE(shown.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(shown.pixelColor(0, 399).alpha(), 0);
    ThemeManager::set_theme(QStringLiteral("dark"));
    // The same panel is painted again after the switch, so the colour has to be looked up at
    // painting time and not kept from construction.
    shown = painted(panel, QSize(300, 400));
    QCOMPARE(shown.pixelColor(150, 200), QColor(DARK_THEME.primary));
}

void TestAuthComponents::colored_icon_is_a_silhouette_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("icon");
    QTest::newRow("square") << QSize(24, 24) << QSize(18, 18);
    // The longer side is scaled to 18 and the proportions are kept: 48 x 24 becomes 18 x 9.
    QTest::newRow("wide") << QSize(48, 24) << QSize(18, 9);
}

void TestAuthComponents::colored_icon_is_a_silhouette()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, icon);
    QTemporaryDir dir;
    QImage image(picture, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Only the left half is drawn. The tint must replace the black there and leave the transparent
    // half alone, which the two sampled corners check.
    for (int x = 0; x < picture.width() / 2; ++x) {
        for (int y = 0; y < picture.height(); ++y) image.setPixelColor(x, y, Qt::black);
    }
    const QString path = dir.filePath(QStringLiteral("mark.png"));
    image.save(path);
    QVERIFY(create_colored_icon(dir.filePath(QStringLiteral("none.png")), QStringLiteral("#FFFFFF")).isNull());
    const QIcon made = create_colored_icon(path, QStringLiteral("#475569"));
    QCOMPARE(made.availableSizes(), QList<QSize>{icon});
    const QImage result = made.pixmap(icon).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(result.pixelColor(1, 1), QColor(QStringLiteral("#475569")));
    QCOMPARE(result.pixelColor(icon.width() - 1, icon.height() - 1).alpha(), 0);
}

void TestAuthComponents::buttons_keep_their_effects()
{
    AuthPrimaryButton primary(QStringLiteral(" Sign In"), QStringLiteral("login"));
    QCOMPARE(primary.height(), 48);
    QCOMPARE(primary.iconSize(), QSize(20, 20));
    QVERIFY(!primary.icon().isNull());
    primary.setEnabled(false);
    // The shadow must still be there on a disabled primary button, unlike the secondary one below,
    // whose effect comes and goes with its state.
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(primary.graphicsEffect());
    QVERIFY(shadow);
    QCOMPARE(shadow->color(), QColor(11, 94, 215, 80));
    QCOMPARE(shadow->offset(), QPointF(8, 4));
    QVERIFY(AuthPrimaryButton(QStringLiteral("x")).icon().isNull());
    QVERIFY(AuthSecondaryButton(QStringLiteral("x"), QString("")).icon().isNull());

    AuthSecondaryButton secondary(QStringLiteral("Cancel"), QStringLiteral("x"));
    QCOMPARE(secondary.height(), 40);
    QCOMPARE(secondary.iconSize(), QSize(18, 18));
    QVERIFY(!secondary.graphicsEffect());
    secondary.setEnabled(false);
    auto* half = qobject_cast<QGraphicsOpacityEffect*>(secondary.graphicsEffect());
    QVERIFY(half);
    QCOMPARE(half->opacity(), 0.5);
    // Enabling the button takes the opacity effect away again. Qt deletes an effect that is
    // removed from its widget, so `half` must not be used after this line.
    secondary.setEnabled(true);
    QVERIFY(!secondary.graphicsEffect());
}

void TestAuthComponents::looks_follow_the_theme_switch()
{
    style_as_the_program(QStringLiteral("light"));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* primary = new AuthPrimaryButton(QStringLiteral(" Sign In"));
    auto* secondary = new AuthSecondaryButton(QStringLiteral("Cancel"), QString());
    layout->addWidget(primary);
    layout->addWidget(secondary);
    apply_auth_window_base(&window, create_auth_window_base(QStringLiteral("Login")));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Beside the text, clear of the rounded corners; the window's gradient starts at its corner.
    const auto inside = [](QWidget* widget) { return widget->grab().toImage().pixelColor(14, widget->height() / 2); };
    // Both samplers grab the widget anew at each call, so the same two lambdas serve before and
    // after the theme switch.
    const auto corner = [&] { return window.grab().toImage().pixelColor(0, 0); };
    QCOMPARE(inside(primary), QColor(LIGHT_THEME.primary));
    QCOMPARE(inside(secondary), QColor(LIGHT_THEME.input_bg));
    QCOMPARE(corner(), QColor(LIGHT_THEME.bg_main));

    // Nothing is rebuilt here. The widgets and the window base made under the light theme must
    // take on the dark colours by themselves.
    style_as_the_program(QStringLiteral("dark"));
    QCOMPARE(inside(primary), QColor(DARK_THEME.primary));
    QCOMPARE(inside(secondary), QColor(DARK_THEME.input_bg));
    QCOMPARE(corner(), QColor(DARK_THEME.bg_main));
}

void TestAuthComponents::window_base_follows_the_arguments()
{
    const AuthWindowBase login = create_auth_window_base(QStringLiteral("Login"));
    QCOMPARE(login.title, QString::fromUtf8("Corvun \u2014 Login"));
    QCOMPARE(login.min_size, QSize(800, 560));
    QCOMPARE(login.resize, QSize(960, 680));
    // The two numbers replace only the minimum size, whose default is 800 x 560; the opening size
    // stays 960 x 680.
    const AuthWindowBase registration = create_auth_window_base(QStringLiteral("Register"), 800, 600);
    QCOMPARE(registration.min_size, QSize(800, 600));
    QCOMPARE(registration.resize, QSize(960, 680));

    QWidget window;
    apply_auth_window_base(&window, login);
    QCOMPARE(window.windowTitle(), login.title);
    QCOMPARE(window.minimumSize(), QSize(800, 560));
    QCOMPARE(window.size(), QSize(960, 680));
}

void TestAuthComponents::header_card_and_footer()
{
    // The card comes without a parent, so the test owns it and must free it. It also comes without
    // a layout, which leaves the caller free to set its own.
    std::unique_ptr<QFrame> card(create_auth_container());
    QCOMPARE(card->objectName(), QStringLiteral("AuthContainer"));
    QCOMPARE(card->minimumSize(), QSize(780, 520));
    QCOMPARE(card->maximumSize(), QSize(920, 640));
    QVERIFY(!card->layout());
    std::unique_ptr<QFrame> other(create_auth_container());
    // A graphics effect belongs to one widget at a time, so a shared one would be taken from the
    // first card when the second is made.
    QVERIFY(other->graphicsEffect() != card->graphicsEffect());

    QWidget holder;
    auto* column = new QVBoxLayout(&holder);
    QHBoxLayout* footer = create_auth_footer();
    // Adding a layout to the holder's column makes its labels children of `holder`, which is what
    // lets `findChildren` reach them below.
    column->addLayout(footer);
    QCOMPARE(footer_texts(footer), (QStringList{QStringLiteral("[icon] Secure Login"), QStringLiteral("|"),
                                                QStringLiteral("[icon] HIPAA Ready"), QStringLiteral("|"),
                                                QStringLiteral("[icon] Encrypted")}));
    QVBoxLayout* header = create_auth_header();
    column->addLayout(header);
    QStringList texts;
    for (QLabel* label : holder.findChildren<QLabel*>()) texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("Advanced Lab Management System")));
    QVERIFY(!texts.contains(QStringLiteral("Corvun")));  // the built-in logo is there
    int pictures = 0;
    for (QLabel* label : holder.findChildren<QLabel*>()) pictures += label->pixmap().isNull() ? 0 : 1;
    QCOMPARE(pictures, 3 + 2);  // three footer icons, the program icon and the logo
}

QTEST_MAIN(TestAuthComponents)
#include "test_auth_components.moc"
