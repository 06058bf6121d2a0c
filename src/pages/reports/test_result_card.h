#pragma once

#include <QFrame>
#include <QVariant>

class ModernInput;
class QPushButton;
class QVBoxLayout;

// The bordered card of one test in the result section: a header with the name, a collapse arrow
// and the " INTERPRETATION" switch, the interpretation bar, and the body that takes the rows.
class TestResultCard : public QFrame {
    Q_OBJECT

public:
    TestResultCard(const QString& test_name, const QVariant& test_id, QWidget* parent = nullptr);

    QVBoxLayout* body_layout;
    QPushButton* _interp_active;
    ModernInput* _interp_test_name_input;
    ModernInput* _interp_text_input;
    QVariant _test_id;
};
