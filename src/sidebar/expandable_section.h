#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

// A sidebar group: a header row (icon, title, chevron) that opens and closes the container of
// its child entries at once, without animation. Closed when built.
class ExpandableSection : public QWidget {
    Q_OBJECT

public:
    ExpandableSection(const QString& title, const QString& page_id, QWidget* parent = nullptr);

    void add_child(QWidget* child_widget);
    void toggle();
    // Opens a closed section; an open one stays as it is.
    void expand();

    QString page_id;
    bool is_expanded = false;
    QList<QWidget*> children_widgets;
    QPushButton* header;
    QLabel* icon_label;
    QLabel* title_label;
    QLabel* chevron;
    QWidget* children_container;
    QVBoxLayout* children_layout;
};
