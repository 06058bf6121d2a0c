#pragma once

#include <QString>
#include <QWidget>

// Stands in for a page this build does not have yet: its title and a short notice.
class PlaceholderPage : public QWidget {
    Q_OBJECT

public:
    explicit PlaceholderPage(const QString& title, QWidget* parent = nullptr);
};
