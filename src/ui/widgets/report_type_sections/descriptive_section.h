#pragma once

#include "data/json_text.h"
#include "data/record.h"

#include <QList>
#include <QWidget>

class DescriptiveRow;
class QVBoxLayout;

// The descriptive part of a test: named parameters with a default text. It keeps no settings,
// so its document is always empty ("{}" once stored).
class DescriptiveSection : public QWidget {
    Q_OBJECT

public:
    explicit DescriptiveSection(QWidget* parent = nullptr);

    DescriptiveRow* add_row(const Record& record = {});
    void clear_rows();
    // Named rows, numbered by position among all rows.
    Records get_parameters() const;
    Json get_config() const;
    // Accepts any document and changes nothing.
    void load_config(const Json& config);

    QList<DescriptiveRow*> rows;
    QVBoxLayout* rows_layout;

private:
    void _remove_row(DescriptiveRow* row);
};
