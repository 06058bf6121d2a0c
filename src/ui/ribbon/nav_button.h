#pragma once

#include "ui/ribbon/button_gradients.h"

#include <QFrame>
#include <QPointer>
#include <QString>

class QLabel;
class QPropertyAnimation;
struct Theme;

// A compact ribbon navigation button: a gradient icon and a label; the active one is filled
// with its gradient. Emits clicked on a left press, with a small hop of the icon.
class NavButton : public QFrame {
    Q_OBJECT

public:
    NavButton(const QString& text, const QString& icon_name, const QString& page_id = QString(),
              QWidget* parent = nullptr);

    void set_active(bool active);
    void _update_icon();
    void _apply_base_style(const Theme& theme);
    void _apply_active_style(const Theme& theme);

    QString page_id;
    QString icon_name;
    QString button_text;
    bool _is_active = false;
    GradientPair _btn_grad;
    QString _btn_color;
    QLabel* icon_label;
    QLabel* text_label;
    QPointer<QPropertyAnimation> anim;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
