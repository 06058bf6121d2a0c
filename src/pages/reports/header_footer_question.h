#pragma once

#include <QString>

#include <optional>

class QWidget;

// Asks, before a report's download or print, whether the laboratory's header and footer go on
// the pages or their space stays blank for letterhead paper; `title` names the window. True for
// "Yes (With Header/Footer)", false for "No (Blank Space)", nothing for Cancel, Escape or a
// closed window. It opens on the first answer; Return presses the answer that holds the focus.
std::optional<bool> ask_header_footer(QWidget* parent, const QString& title);
