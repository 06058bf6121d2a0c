#pragma once

#include "data/json_text.h"

#include <QList>
#include <QString>

#include <optional>

class Db;

// The header or footer designer's stored row of `section` with its `config` parsed; nothing when
// the section has none. Throws DataError when the stored config is not JSON.
std::optional<Json> header_footer_settings(Db& conn, const QString& section);

// One section of the header and footer designer as it is stored.
struct HeaderFooterSection {
    QString section;
    QString type;
    Json config;
};

// Stores the sections (each replacing its stored row) as one write. Throws when the write fails;
// the database then stays as it was.
void store_header_footer_settings(Db& conn, const QList<HeaderFooterSection>& sections);
