/*
 * Fills in the record of a 0 x 0 px button, taking the icon name for an empty page id and the
 * gradient of the theme current at construction.
 */
#include "ui/ribbon/ribbon_button.h"

#include "ui/theme.h"

// _btn_color can read _btn_grad because the class declares _btn_grad first, and members are
// initialised in that order.
RibbonButton::RibbonButton(const QString& text, const QString& icon_name_, const QString& page_id_, QWidget* parent,
                           const QString& size)
    : QWidget(parent), page_id(page_id_.isEmpty() ? icon_name_ : page_id_), icon_name(icon_name_), button_text(text),
      _size(size), _btn_grad(_get_button_gradient(icon_name_, ThemeManager::current().name)),
      _btn_color(_btn_grad.first)
{
    setFixedSize(0, 0);
    setVisible(true);
}
