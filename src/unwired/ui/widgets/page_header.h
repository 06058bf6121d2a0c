#pragma once

#include <QWidget>

class QHBoxLayout;

// A page header: a breadcrumb line ("A / B" shows the last crumb bold), a title with an accent
// bar, an optional description and a right-aligned action area.
class PageHeader : public QWidget {
    Q_OBJECT

public:
    explicit PageHeader(const QString& title, const QString& breadcrumb = {}, const QString& description = {},
                        QWidget* parent = nullptr);

    // Appends to the action area, right of the widgets added before.
    void add_action(QWidget* widget);

    QHBoxLayout* action_layout;
};
