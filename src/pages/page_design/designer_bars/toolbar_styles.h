#pragma once

#include <QString>

// The style sheets of the report and invoice designers' toolbars, built from the live theme when
// a toolbar is built.
namespace toolbar_styles {

// The combo popups' hover and selection colour: the primary colour, lighter in the light theme.
QString popup_hover();
QString input(const QString& popup_hover);
QString caption();
QString pathologist_menu();
QString toggle();
QString zoom_button();
QString outline();
QString cloud();

}  // namespace toolbar_styles
