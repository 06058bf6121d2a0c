#pragma once

#include "operations/diagnostic_tests/diagnostic_test.h"

#include <QDialog>

class QComboBox;

// "Add custom parameter to which test?": one entry per checked test, the first chosen.
class SelectTestDialog : public QDialog {
    Q_OBJECT

public:
    SelectTestDialog(const QList<DiagnosticTest>& tests, QWidget* parent = nullptr);

    QVariant chosen_test_id() const;
    QString chosen_test_name() const;

    QComboBox* test_combo;
};
