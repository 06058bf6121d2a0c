#include "ui/lay_out_ahead.h"

#include <QPixmap>
#include <QRect>
#include <QWidget>

namespace {

bool has_pending_resize(const QWidget& page)
{
    if (page.testAttribute(Qt::WA_PendingResizeEvent)) return true;
    const QList<QWidget*> children = page.findChildren<QWidget*>();
    for (const QWidget* child : children) {
        if (child->testAttribute(Qt::WA_PendingResizeEvent)) return true;
    }
    return false;
}

} // namespace

void lay_out_ahead(QWidget& hidden_page)
{
    hidden_page.ensurePolished();
    // A resize delivered here can change a child again (a list's columns fitted to its view bring
    // in a scroll bar, which narrows the viewport), so draw until the layout holds still.
    constexpr int kMostPasses = 4;
    for (int pass = 0; pass < kMostPasses && (pass == 0 || has_pending_resize(hidden_page)); ++pass)
        (void)hidden_page.grab(QRect(0, 0, 1, 1));
}
