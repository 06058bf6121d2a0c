#pragma once

#include "support/shot_path.h"
#include "ui/styles.h"
#include "ui/theme.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

// The data rows of a screenshot test taken in both themes: one "theme" column.
inline void add_theme_rows()
{
    QTest::addColumn<QString>("theme");
    QTest::newRow("light") << "light";
    QTest::newRow("dark") << "dark";
}

// The data rows of a screenshot test taken at the front desk's two screen sizes in both themes:
// a "screen" and a "theme" column.
inline void add_screen_and_theme_rows()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("theme");
    for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
        for (const char* theme : {"light", "dark"}) {
            QTest::addRow("%dx%d %s", size.width(), size.height(), theme) << size << QString::fromLatin1(theme);
        }
    }
}

// Switches the program to `theme`, style sheet included.
inline void use_theme(const QString& theme)
{
    ThemeManager::set_theme(theme);
    apply_global_styles(qApp);
}

// A 1366 x 768 window in the current theme's background that stacks what a screenshot shows,
// typically the ribbon over a page.
class ShotWindow : public QWidget {
public:
    ShotWindow()
    {
        setObjectName(QStringLiteral("ShotWindow"));
        setStyleSheet(QStringLiteral("#ShotWindow { background: %1; }").arg(current_theme.bg_main));
        layout_ = new QVBoxLayout(this);
        layout_->setContentsMargins(0, 0, 0, 0);
        resize(1366, 768);
    }

    void stack(QWidget* widget, int stretch = 0) { layout_->addWidget(widget, stretch); }
    void unstack(QWidget* widget)
    {
        layout_->removeWidget(widget);
        widget->setParent(nullptr);
    }
    bool save(const QString& name) { return grab().save(shot_path(name)); }

private:
    QVBoxLayout* layout_;
};
