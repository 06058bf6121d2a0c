#pragma once

#include "ui/ribbon/button_gradients.h"

#include <QString>
#include <QWidget>

// A classic ribbon entry kept off screen (0 x 0 px): it records whether its page is current
// and, through its visibility, whether the user may open it.
class RibbonButton : public QWidget {
    Q_OBJECT

public:
    RibbonButton(const QString& text, const QString& icon_name, const QString& page_id = QString(),
                 QWidget* parent = nullptr, const QString& size = QStringLiteral("large"));

    void set_active(bool active) { _is_active = active; }

    QString page_id;
    QString icon_name;
    QString button_text;
    QString _size;
    bool _is_active = false;
    GradientPair _btn_grad;
    QString _btn_color;

signals:
    // Declared for the classic interface; the hidden button takes no input.
    void clicked();
};
