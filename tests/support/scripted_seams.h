#pragma once

#include "ui/colour_chooser.h"
#include "ui/file_chooser.h"
#include "ui/url_opener.h"
#include "unwired/ui/installed_seam.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QUrl>

// A file chooser that answers with the paths queued in file_answers (an empty queue or an empty
// path is a cancelled dialog) and notes what it was asked in questions: {caption, filter} for
// an open dialog, {caption, proposed name, filter} for a save dialog, {caption} for a folder.
struct ScriptedFiles {
    FileChooser files()
    {
        const auto next = [this](const QStringList& asked) {
            questions << asked;
            return file_answers.isEmpty() ? QString() : file_answers.takeFirst();
        };
        return {[next](QWidget*, const QString& caption, const QString& filter) {
                    return next({caption, filter});
                },
                [next](QWidget*, const QString& caption, const QString& proposed, const QString& filter) {
                    return next({caption, proposed, filter});
                },
                [next](QWidget*, const QString& caption) { return next({caption}); }};
    }

    QStringList file_answers;
    QList<QStringList> questions;
};

// ScriptedFiles in the place of the program's file dialogs, for the life of the object.
class ScriptedFileDialogs : public ScriptedFiles {
    InstalledSeam<FileChooser> installed_{file_chooser(), files()};
};

// What the colour dialog was asked.
struct ColourQuestion {
    QColor initial;
    QString title;
    QString style_sheet;
};

// The colour dialog answered with the colours queued in answers (an empty queue is a cancelled
// dialog), noting each question, for the life of the object.
class ScriptedColourDialog {
public:
    QList<QColor> answers;
    QList<ColourQuestion> questions;

private:
    InstalledSeam<ColourChooser> installed_{
        colour_chooser(), [this](QWidget*, const QColor& initial, const QString& title, const QString& style_sheet) {
            questions << ColourQuestion{initial, title, style_sheet};
            return answers.isEmpty() ? QColor() : answers.takeFirst();
        }};
};

// Notes every link the program would hand to the platform, for the life of the object;
// `taken` is what the platform answers.
class RecordedUrls {
public:
    QList<QUrl> opened;
    bool taken = true;

private:
    InstalledSeam<OpenUrlFunction> installed_{url_opener(), [this](const QUrl& url) {
                                                  opened << url;
                                                  return taken;
                                              }};
};
