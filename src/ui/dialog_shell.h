#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>

#include <optional>

class QFrame;
class QHBoxLayout;
class QPixmap;
class QPushButton;
class QVBoxLayout;
struct Theme;

// Hover and press colours the palette does not carry: the light set for a theme named "light",
// the dark set for any other name.
struct DialogColors {
    QString close_hover;
    QString secondary_hover;
    QString primary_hover;
    QString primary_active;
};
DialogColors dialog_colors(const Theme& theme);

// The styled dialogs' fixed width on a primary screen this wide: 35 % of it, at most 440 px.
int dialog_width_for_screen(int screen_width);

// "rgba(r, g, b, alpha)" of a "#RRGGBB" colour, for the faint circles behind icons.
QString tint(const QString& color, int alpha);

// The frameless, translucent window the styled message box and input dialog share: a card with
// a soft shadow inside a 12 px margin, a 48 px title bar with a close button (which rejects),
// transparent body and button-row sections, and dragging by the title bar. Colours are read
// from the live theme when the pieces are built.
class DialogShell : public QDialog {
    Q_OBJECT

public:
    explicit DialogShell(QWidget* parent);

    // The fixed width and the height the wrapped contents need at that width.
    QSize sizeHint() const override;

protected:
    // The card, already in the window's layout, with a vertical layout of its own (no margins,
    // no spacing) that the other pieces are added to in order.
    QFrame* add_card(const QString& object_name);
    // `accent` names the theme colour of the icon's circle: "primary", "warning" or "error".
    void add_title_bar(QFrame* card, const QString& object_name, const QPixmap& icon, const QString& accent,
                       const QString& title);
    QVBoxLayout* add_body(QFrame* card, const QString& object_name, int spacing);
    // The row's layout starts with a stretch, so buttons added to it sit at the right.
    QHBoxLayout* add_button_row(QFrame* card, const QString& object_name);
    QPushButton* make_button(const QString& text, bool primary);
    // For a box without fields, as the toolkit's own message boxes: Return presses the button
    // that holds the focus (the title bar's close button too), and `fallback`, when given, while
    // no button holds it.
    void let_return_press_buttons(QPushButton* fallback);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Offset of the pointer from the window's corner while a title-bar drag is under way.
    std::optional<QPoint> _mouse_press_pos;
    DialogColors colors_;
};
