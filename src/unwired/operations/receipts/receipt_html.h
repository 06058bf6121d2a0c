#pragma once

#include <QString>

class Db;

// One stored receipt as a complete HTML document for Qt's rich text (preview in a text browser,
// print through a printer): inline styles only, no style sheet and no classes, images by file
// address. The laboratory's identity and images come from the settings row, the layout from the
// default invoice template's design keys (else the settings' older single design, else the
// defaults). Every text and value written is escaped. Exactly "<h1>Receipt Not Found</h1>"
// when no receipt has the id; a database error reading the receipt or the settings propagates.
QString generate_receipt_html(Db& db_conn, qint64 receipt_id);
