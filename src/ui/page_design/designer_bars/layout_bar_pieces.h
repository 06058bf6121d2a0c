#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QWidget;

// The parts the report and invoice designers' layout bars are both made of: the strip of
// page-wide options under the toolbar, in the look of the live theme when the bar is built.
class LayoutBarRow {
public:
    // Makes `area` the bar, a 46-high strip that scrolls sideways, with an empty row to fill.
    explicit LayoutBarRow(QScrollArea* area);
    // Closes the row with a stretch and puts it into the bar; once, after the last control.
    void finish();

    // A group's heading ("LAYOUT").
    void group(const QString& text);
    // A field caption ("T").
    void caption(const QString& text);
    // The caption and a spin box of `minimum` to `maximum` px at `value`, not yet connected.
    QSpinBox* spin(const QString& caption, int minimum, int maximum, int value);
    QComboBox* combo(const QStringList& entries);
    QPushButton* button(const QString& text);
    // A 28-high button with a small icon in front, for a menu the caller attaches.
    QPushButton* menu_button(const QString& text, const QString& icon, int min_width);
    // A 24 x 24 colour swatch; show a colour on it with swatch_style.
    QPushButton* swatch(const QString& tooltip);
    void separator();

    // The look of a menu opened from the bar.
    static QString menu_style();
    // The look of a swatch showing `colour`.
    static QString swatch_style(const QString& colour, const QString& radius = QStringLiteral("6px"));

private:
    QScrollArea* _area;
    QWidget* _inner;
    QHBoxLayout* _row;
};
