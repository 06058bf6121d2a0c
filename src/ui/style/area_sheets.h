#pragma once

#include <QString>

struct Theme;

// The sheets some areas carry on themselves rather than take from the application sheet: rules
// that reach every widget inside an area would, in the application sheet, be tried for every
// widget of the program against all of its ancestors. Set on the area where it is made, before
// its children are. An area's own sheet outranks every application rule for the widgets inside
// it, so the rules named ones inside would have lost to it come along.

// The contact page's content: everything in it shows the page through.
QString contact_content_sheet();

// The shortcuts page's content: shown through, its texts, cards, icons and key badges.
QString shortcuts_content_sheet(const Theme& t);

// The home page's chart stack: shown through but the chart cards.
QString dashboard_charts_sheet(const Theme& t);

// A page header: nothing of it shaded, its crumbs, accent bar, title and description.
QString page_header_sheet(const Theme& t);

// The header and footer designer's large group box: the small boxes inside it in its type size.
QString design_group_sheet();

// The template library's form: its labels shown through, and its header picture's preview.
QString template_form_dialog_sheet(const Theme& t);

// The doctors' hierarchy window: the dialogs over it, its search, splitter, tree, header, menu, and
// the details' texts and actions.
QString doctor_hierarchy_sheet(const Theme& t);
