#include "ui/lay_out_ahead.h"

#include <QPixmap>
#include <QRect>
#include <QWidget>

void lay_out_ahead(QWidget& hidden_page)
{
    hidden_page.ensurePolished();
    (void)hidden_page.grab(QRect(0, 0, 1, 1));
}
