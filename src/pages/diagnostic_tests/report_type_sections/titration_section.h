#pragma once

#include "data/json_text.h"
#include "operations/diagnostic_tests/diagnostic_test.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class ModernInput;
class QCheckBox;
class QComboBox;
class QFrame;
class QVBoxLayout;

// One antigen row of the grid. `name` is the name it was built with, then its trimmed text.
struct AntigenEntry {
    QString name;
    ModernInput* name_input = nullptr;
    // Dilution -> cell box, in column order.
    QList<std::pair<QString, QComboBox*>> combos;
    // Cell values held by a row shown while no dilution is ticked, given back when one is.
    QMap<QString, QString> held;
    // The stored parameters the row was loaded from, in their order, and the cells the row gave
    // once loaded: while it gives the same, its stored parameters are saved as they are.
    QList<TestParameterRow> stored;
    QList<TestParameterRow> built;
    QWidget* widget = nullptr;
};

// The titration part of a test: antigens by dilution columns with the expected "+" or "-" per
// cell. Its document is {"antigens": [...], "dilutions": [...], "significant_titre": ""}; its
// parameters are one per antigen and ticked dilution, "Antigen (1/80)", grouped by antigen.
// To reopen a stored test, call load_config with its document, then load_parameters with its
// stored parameters: that brings back the cell values, and an antigen left untouched gives its
// stored parameters back as they are; an edited one rewrites the stored cells of its dilutions.
class TitrationSection : public QWidget {
    Q_OBJECT

public:
    static const QStringList ALL_DILUTIONS;

    explicit TitrationSection(QWidget* parent = nullptr);

    void add_antigen(const QString& name = {});
    void clear_all();
    void load_config(const Json& config);
    // Rebuilds the antigen rows from stored parameters: one row per distinct parameter_group
    // in display order, cells seeded from reference_low. An empty list changes nothing.
    void load_parameters(const QList<TestParameterRow>& parameters);
    Json get_config() const;
    // Named antigens' parameters, numbered from 0 in grid order.
    QList<TestParameterRow> get_parameters() const;
    // The same, each stored parameter with the `id` it was loaded with.
    QList<TestParameterRow> saved_parameters() const;

    QStringList _get_active_dilutions() const;
    QComboBox* _make_cell_combo(const QString& default_value = QStringLiteral("-")) const;
    void _rebuild_grid();
    void _add_antigen_to_grid(const QString& name = {}, const QMap<QString, QString>& values = {});

    QList<std::shared_ptr<AntigenEntry>> _antigen_data;
    // Dilution -> box, in ALL_DILUTIONS order.
    QList<std::pair<QString, QCheckBox*>> dilution_checks;
    QFrame* grid_frame;
    QVBoxLayout* grid_inner_layout;

private:
    AntigenEntry* _add_antigen_row_to_grid(const QString& name, const QMap<QString, QString>& values,
                                           const QStringList& active_dils, int idx);
    // The parameters the row's cells give, one per dilution of `active`, unnumbered.
    static QList<TestParameterRow> _cells_of(const AntigenEntry& entry, const QStringList& active);
    void _remove_antigen_row(const std::shared_ptr<AntigenEntry>& entry);
    void _add_header(const QStringList& active);
    void _add_hint(const QString& text, const QString& padding);
    void _tick_dilutions(const QStringList& dilutions);
};
