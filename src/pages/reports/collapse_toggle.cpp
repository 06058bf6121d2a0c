/*
 * Folds a widget away and back with a button, through one connection.
 */
#include "pages/reports/collapse_toggle.h"

#include <QPushButton>

#include <memory>

void install_collapse_toggle(QPushButton* button, QWidget* container)
{
    auto expanded = std::make_shared<bool>(true);
    // With the container as context, the connection ends when the container is destroyed.
    QObject::connect(button, &QPushButton::clicked, container, [button, container, expanded] {
        *expanded = !*expanded;
        container->setVisible(*expanded);
        button->setText(*expanded ? QStringLiteral("▼") : QStringLiteral("▶"));
    });
}
