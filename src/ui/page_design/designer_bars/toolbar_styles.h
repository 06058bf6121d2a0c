#pragma once

#include <QString>

// The designer toolbar's style sheets, built from the live theme when the toolbar is built.
namespace toolbar_styles {

// The combo popups' hover and selection colour: the primary colour, lighter in the light theme.
QString popup_hover();
QString scroll_area();
QString input(const QString& popup_hover);
QString caption();
QString pathologist_menu();
QString toggle();
QString zoom_button();
QString outline();
QString cloud();

}  // namespace toolbar_styles
