#pragma once

#include <QScrollArea>

class QGridLayout;

// The scrolled grid of a template library's cards: three to a row from the top left, or one
// line of text across the first row while the library is empty.
class TemplateCardGrid : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int kColumns = 3;

    explicit TemplateCardGrid(QWidget* parent = nullptr);

    QGridLayout* grid_layout() const { return _grid_layout; }
    // Takes out every card and text; each is deleted later, as the card whose button started a
    // reload is still in its click.
    void clear();
    // The card in the next place of the grid.
    void add_card(QWidget* card);
    void show_empty(const QString& text);

private:
    QGridLayout* _grid_layout;
};
