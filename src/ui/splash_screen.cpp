#include "ui/splash_screen.h"

#include "core/environment.h"
#include "ui/style/dialog_looks.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kSize = 360;
constexpr int kAnimationSize = 200;
constexpr int kLogoSize = 32;
constexpr int kCloseDelayMs = 150;
}  // namespace

QString _get_asset(const QString& relative_path) { return QDir(assets_dir()).filePath(relative_path); }

CorvunSplashScreen::CorvunSplashScreen()
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen | Qt::Tool);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kSize, kSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move((area.width() - kSize) / 2, (area.height() - kSize) / 2);
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setSpacing(0);
    _card = new QWidget(this);
    _card->setObjectName(QStringLiteral("SplashCard"));
    outer->addWidget(_card);

    auto* card_layout = new QVBoxLayout(_card);
    card_layout->setContentsMargins(24, 32, 24, 28);
    card_layout->setSpacing(10);
    card_layout->setAlignment(Qt::AlignCenter);

    _gif_label = new QLabel(_card);
    _gif_label->setFixedSize(kAnimationSize, kAnimationSize);
    _gif_label->setAlignment(Qt::AlignCenter);
    _gif_label->setObjectName(QStringLiteral("SplashAnimation"));
    card_layout->addWidget(_gif_label, 0, Qt::AlignCenter);

    auto* name_row = new QWidget(_card);
    name_row->setObjectName(QStringLiteral("SplashNameRow"));
    auto* name_layout = new QHBoxLayout(name_row);
    name_layout->setContentsMargins(0, 0, 0, 0);
    name_layout->setSpacing(10);
    name_layout->setAlignment(Qt::AlignCenter);
    const QString logo_path = _get_asset(QStringLiteral("img/icon.png"));
    if (QFileInfo::exists(logo_path)) {
        auto* logo = new QLabel(name_row);
        logo->setPixmap(QPixmap(logo_path).scaled(kLogoSize, kLogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        logo->setObjectName(QStringLiteral("SplashLogo"));
        name_layout->addWidget(logo);
    }
    auto* name = new QLabel(QStringLiteral("Corvun"), name_row);
    name->setAlignment(Qt::AlignCenter);
    QFont name_font(QStringLiteral("Segoe UI"), 20);
    name_font.setBold(true);
    name->setFont(name_font);
    name->setObjectName(QStringLiteral("SplashName"));
    name_layout->addWidget(name);
    card_layout->addWidget(name_row);

    _status_lbl = new QLabel(QStringLiteral("Starting up..."), _card);
    _status_lbl->setAlignment(Qt::AlignCenter);
    _status_lbl->setFont(QFont(QStringLiteral("Segoe UI"), 10));
    _status_lbl->setObjectName(QStringLiteral("SplashStatus"));
    card_layout->addWidget(_status_lbl);

    const QString animation_path = _get_asset(QStringLiteral("img/Loading.gif"));
    if (QFileInfo::exists(animation_path)) {
        _movie = new QMovie(animation_path, QByteArray(), this);
        _movie->setScaledSize(QSize(kAnimationSize, kAnimationSize));
        _gif_label->setMovie(_movie);
        _movie->start();
    } else {
        _gif_label->setText(QStringLiteral("Loading..."));
        _gif_label->setProperty("fallback", true);
    }
    // Its own sheet: the splash is up before the application sheet is built.
    setStyleSheet(splash_sheet());
}

void CorvunSplashScreen::set_status(const QString& text)
{
    _status_lbl->setText(text);
    QApplication::processEvents();
}

void CorvunSplashScreen::finish(QWidget*)
{
    if (_movie) _movie->stop();
    QTimer::singleShot(kCloseDelayMs, this, &QWidget::close);
}
