/*
 * A form stack page holds unsaved input when a form is open and has edits.
 */
#include "pages/page_hooks.h"

#include <QStackedWidget>

bool FormStackPage::holds_unsaved_input() const
{
    const QStackedWidget* stack = form_stack();
    // The index is tested first, so has_unsaved_edits is not asked while the list view (index 0)
    // shows.
    return stack && stack->currentIndex() > 0 && has_unsaved_edits();
}
