#pragma once

#include "pages/diagnostic_tests/report_type_sections/section_kit.h"

#include <QList>
#include <QObject>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

// The list of parameter rows a section editor holds: rows one below the other, each removed by
// its own delete button, and the button below them that adds an empty one. `Row` has a
// `remove_btn` and `get_data()`.
template <typename Row>
class ParameterRows {
public:
    QList<Row*> rows;
    QVBoxLayout* rows_layout = nullptr;

    void clear_rows() { report_type_sections::_clear_rows_from(rows, rows_layout); }

protected:
    // Puts the list, its rows `spacing` apart, into `layout`, with an "add" button showing
    // `add_text` below it that runs `add_empty`.
    void place_rows(QObject* owner, QVBoxLayout* layout, const QString& add_text,
                    const std::function<void()>& add_empty, int spacing = 2)
    {
        rows_layout = new QVBoxLayout;
        rows_layout->setContentsMargins(0, 0, 0, 0);
        rows_layout->setSpacing(spacing);
        layout->addLayout(rows_layout);
        QPushButton* add = report_type_sections::_add_btn(add_text);
        QObject::connect(add, &QPushButton::clicked, owner, add_empty);
        layout->addWidget(add, 0, Qt::AlignLeft);
    }

    // `row` at the end of the list; `changed` runs once it is added and once it is removed.
    Row* append_row(QObject* owner, Row* row, const std::function<void()>& changed = {})
    {
        QObject::connect(row->remove_btn, &QPushButton::clicked, owner, [this, row, changed] {
            if (report_type_sections::_remove_row_from(rows, rows_layout, row) && changed) changed();
        });
        rows.append(row);
        rows_layout->addWidget(row);
        if (changed) changed();
        return row;
    }

    // Every row's data, with `parameter_group` set when it is given.
    QList<TestParameterRow> row_data(const QString& parameter_group = QString()) const
    {
        QList<TestParameterRow> all;
        for (const Row* row : rows) {
            TestParameterRow parameter = row->get_data();
            if (!parameter_group.isEmpty()) parameter.parameter_group = parameter_group;
            all.append(parameter);
        }
        return all;
    }
};
