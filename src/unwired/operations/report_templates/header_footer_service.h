#pragma once

#include "data/json_text.h"
#include "operations/common/service_base.h"

#include <QList>
#include <QString>

#include <optional>

// One section of the header and footer designer as it is stored.
struct HeaderFooterSection {
    QString section;
    QString type;
    Json config;
};

// The header and footer designer's stored sections.
class HeaderFooterService : public ServiceBase {
public:
    explicit HeaderFooterService(Db& db);

    // The stored row of `section` with its `config` parsed; nothing when the section has none.
    // Throws DataError when the stored config is not JSON.
    std::optional<Json> section_row(const QString& section) const;

    // Stores the sections (each replacing its stored row) as one write. Throws when the write
    // fails; the database then stays as it was.
    void store(const QList<HeaderFooterSection>& sections);
};
