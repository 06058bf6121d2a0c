/*
 * Gives both scroll bars one object name, so a single style sheet rule can match them.
 */
#include "pages/page_design/page_backdrop.h"

#include <QScrollArea>
#include <QScrollBar>

void name_page_scroll_bars(QScrollArea* area)
{
    area->verticalScrollBar()->setObjectName(QStringLiteral("DesignerPageBar"));
    area->horizontalScrollBar()->setObjectName(QStringLiteral("DesignerPageBar"));
}
