#pragma once

#include "ui/styles.h"
#include "ui/theme.h"

#include <QApplication>

// The theme and the application sheet built from it, as the program sets them; built again even
// when a case before dropped the sheet of the same theme.
inline void style_as_the_program(const QString& theme)
{
    ThemeManager::set_theme(theme);
    apply_global_styles(qApp);
    reapply_global_styles();
}

// Back to no application sheet, for the cases that check a widget on its own.
inline void drop_program_style() { qApp->setStyleSheet(QString()); }
