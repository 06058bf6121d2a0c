#pragma once

#include <QSize>
#include <QString>

class QFrame;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;

// The shared frame of the sign-in and registration windows. Each builder reads the live theme
// when it runs and hands the caller new pieces to own.

struct AuthWindowBase {
    QString title;  // "Corvun — " + the window's own title
    QSize min_size;
    QSize resize;  // always 960 x 680: the size the window opens at
};

AuthWindowBase create_auth_window_base(const QString& window_title, int min_width = 800, int min_height = 560);
// Title, minimum size and size; the object name "AuthWindow" gives the window and everything in
// it the application sheet's diagonal gradient.
void apply_auth_window_base(QWidget* window, const AuthWindowBase& base);
// The card ("AuthContainer"): 780 x 520 to 920 x 640, rounded, with a soft shadow; no layout.
QFrame* create_auth_container();
// Program icon and logo (or the word "Corvun"), then the tagline.
QVBoxLayout* create_auth_header();
// "Secure Login" | "HIPAA Ready" | "Encrypted", centred.
QHBoxLayout* create_auth_footer();
