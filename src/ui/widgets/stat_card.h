#pragma once

#include <QColor>
#include <QFrame>
#include <QStringList>
#include <QVariant>

class QLabel;

// The dashboard's clickable tile: optional icon, a title on the left, a value on the right on a
// coloured or two-colour gradient background, all three in one text colour that reads on it. It takes no parent; a
// layout gives it one.
class StatCard : public QFrame {
    Q_OBJECT

public:
    // `value` empty, zero or null shows no value; `subtext` is accepted and not shown;
    // `bg_gradient` is used only with exactly two colours, else `bg_color`.
    StatCard(const QString& title, const QVariant& value, const QString& subtext = {}, const QString& icon_name = {},
             const QStringList& bg_gradient = {}, const QString& bg_color = {});

    // Shows the value's text ("0" for zero); a null or empty value only hides the label.
    void set_value(const QVariant& val);

    QLabel* title_lbl;
    QLabel* value_lbl;
    // White or near-black, whichever reads on the background.
    QColor text_colour;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
