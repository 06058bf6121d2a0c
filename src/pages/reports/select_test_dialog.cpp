#include "pages/reports/select_test_dialog.h"

#include "ui/icon_combo_box.h"
#include "ui/theme.h"
#include "ui/widgets/color_tint.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SelectTestDialog::SelectTestDialog(const QList<DiagnosticTest>& tests, QWidget* parent) : QDialog(parent)
{
    const Theme& t = current_theme;
    setWindowTitle(QStringLiteral("Select Test"));
    setFixedSize(400, 200);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* card = new QFrame(this);
    card->setGeometry(0, 0, 400, 200);
    // The theme's surface (white in the light theme): a fixed white card left the dark theme's
    // light text unreadable.
    card->setStyleSheet(QStringLiteral("QFrame { background-color: %1; }").arg(t.bg_surface));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(16);
    auto* title = new QLabel(QStringLiteral("Select Test"));
    title->setStyleSheet(
        QStringLiteral("color: %1; font-size: 16px; font-weight: 700; border: none; background: transparent;")
            .arg(t.text_primary));
    auto* question = new QLabel(QStringLiteral("Add custom parameter to which test?"));
    question->setStyleSheet(
        QStringLiteral("color: %1; font-size: 13px; border: none; background: transparent;").arg(t.text_secondary));
    test_combo = new IconComboBox;
    test_combo->setFixedHeight(40);
    for (const DiagnosticTest& test : tests) test_combo->addItem(test.name, test.id);
    test_combo->setStyleSheet(
        QStringLiteral("QComboBox { background-color: %1; border: 1px solid %2; border-radius: 6px; padding: 8px 12px; "
                       "color: %3; font-size: 14px; }"
                       "QComboBox:hover { border-color: %4; }"
                       "QComboBox QAbstractItemView { background-color: %5; color: %3; selection-background-color: %6; "
                       "border: 1px solid %2; border-radius: 6px; }")
            .arg(t.input_bg, t.border, t.text_primary, t.primary, t.bg_surface, color_tint(t.primary, 0x20)));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    auto* add = new QPushButton(QStringLiteral("Add"));
    for (QPushButton* button : {cancel, add}) {
        button->setFixedSize(90, 36);
        button->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(button);
    }
    cancel->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; border-radius: 6px; "
                       "font-weight: 600; font-size: 13px; }"
                       "QPushButton:hover { background-color: %3; color: %4; }")
            .arg(t.text_secondary, t.border, t.input_bg, t.text_primary));
    add->setStyleSheet(
        QStringLiteral(
            "QPushButton { background-color: %1; color: white; border: none; border-radius: 6px; font-weight: 600; "
            "font-size: 13px; }"
            "QPushButton:hover { background-color: %1; }")
            .arg(t.primary));
    layout->addWidget(title);
    layout->addWidget(question);
    layout->addWidget(test_combo);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, &QDialog::accept);
}

QVariant SelectTestDialog::chosen_test_id() const { return test_combo->currentData(); }

QString SelectTestDialog::chosen_test_name() const { return test_combo->currentText(); }
