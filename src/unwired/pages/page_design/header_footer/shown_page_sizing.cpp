#include "unwired/pages/page_design/header_footer/shown_page_sizing.h"

#include <QStackedWidget>

void size_by_shown_page(QStackedWidget* stack)
{
    // The stack's layout leaves pages of an ignored size out of its own size.
    const auto fit = [stack](int shown) {
        for (int i = 0; i < stack->count(); ++i) {
            const auto policy = i == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            stack->widget(i)->setSizePolicy(policy, policy);
        }
        stack->updateGeometry();
    };
    fit(stack->currentIndex());
    QObject::connect(stack, &QStackedWidget::currentChanged, stack, fit);
}
