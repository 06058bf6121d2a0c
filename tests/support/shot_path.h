#pragma once

#include <QDir>
#include <QString>
#include <QtTest>

// Where a test's output for review goes: <build>/tests/screenshots/<name><extension>, to be
// looked at by hand (".png" for a screenshot, ".html" for a generated page).
inline QString shot_path(const QString& name, const QString& extension = QStringLiteral(".png"))
{
    const QString folder = QDir(QStringLiteral(QT_TESTCASE_BUILDDIR)).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(folder);
    return QDir(folder).filePath(name + extension);
}
