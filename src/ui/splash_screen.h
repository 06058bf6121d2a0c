#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QMovie;

// The asset file `relative_path` (below assets/) of the program's assets folder; whether it
// exists is not asked.
QString _get_asset(const QString& relative_path);

// The borderless, always-on-top window shown while the program starts: a white rounded card
// with the loading animation, the logo and name, and one status line. It does not follow the
// theme.
class CorvunSplashScreen : public QWidget {
    Q_OBJECT

public:
    CorvunSplashScreen();

    // Shows `text` and paints it at once, also while the caller goes on with blocking work.
    void set_status(const QString& text);
    // Stops the animation and closes (and so deletes) the window 150 ms later.
    void finish(QWidget* _main_window = nullptr);

    QWidget* _card;
    QLabel* _gif_label;
    QMovie* _movie = nullptr;
    QLabel* _status_lbl;
};
