#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

// Caption, swatch, colour text and a "Pick Color" button. The colour text is kept exactly as
// given; a colour picked in the dialog comes back as QColor::name() gives it.
class ColorPicker : public QWidget {
    Q_OBJECT

public:
    explicit ColorPicker(const QString& initial_color = QColor(Qt::black).name(),
                         const QString& label_text = QStringLiteral("Color"), QWidget* parent = nullptr);

    void pick_color();
    // Emits colorChanged on every call, also for the colour already shown.
    void set_color(const QString& hex_color);
    QString get_color() const;

    QString current_color;
    QWidget* preview;
    QLabel* hex_label;

signals:
    void colorChanged(const QString& color);
};
