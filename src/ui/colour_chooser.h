#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

// The colour dialog, replaceable so that tests answer with a colour or with the invalid colour
// of a cancelled dialog: (parent, starting colour, title, style sheet) -> the chosen colour. An
// empty title keeps the dialog's own ("Select Color"); an empty style sheet keeps the parent's look.
using ColourChooser = std::function<QColor(QWidget*, const QColor&, const QString&, const QString&)>;

// The chooser the program asks: the platform's own dialog until a test installs another in its
// place (InstalledSeam). Used from the UI thread only.
ColourChooser& colour_chooser();
