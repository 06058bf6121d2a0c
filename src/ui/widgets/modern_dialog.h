#pragma once

#include <QDialog>

class PrimaryButton;
class QFrame;
class QHBoxLayout;
class QVBoxLayout;

// The frameless modal form dialog: one rounded card with a drop shadow, a primary-coloured
// header with the title and a close button, a vertically scrolling body and a footer for the
// Cancel and Save buttons. Return in a field of the body moves to the next field and, on the
// last one, presses Save; it never closes the form any other way.
class ModernDialog : public QDialog {
    Q_OBJECT

public:
    // `height` 0 means none asked for.
    explicit ModernDialog(const QString& title, QWidget* parent = nullptr, int width = 850, int height = 0);

    // Appends Cancel (rejects) and Save (accepts) at the right of the footer.
    void add_action_buttons(const QString& save_text = QStringLiteral("Save"),
                            const QString& cancel_text = QStringLiteral("Cancel"));

    QFrame* container;
    QVBoxLayout* inner_layout;
    QWidget* body_widget;
    QVBoxLayout* body_layout;
    QFrame* footer = nullptr;
    QHBoxLayout* footer_layout = nullptr;
    PrimaryButton* save_btn = nullptr;

protected:
    // For a dialog of a field or two: drops the form minimums so it opens at `size`, kept within
    // the screen as every dialog is.
    void use_exact_size(QSize size);

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The card's and the body's sheets from the theme of the moment, again after a theme switch.
    void apply_look();
    void _setup_header(const QString& title_text);
    void _setup_footer();
    // The body's inputs in focus order: what takes keyboard focus and is shown, buttons and
    // multi-line texts aside.
    QList<QWidget*> body_fields() const;
};
