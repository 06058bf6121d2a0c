#pragma once

#include "operations/uploads/picked_picture.h"
#include "ui/widgets/elided_label.h"

#include <QString>
#include <QWidget>

class QPushButton;

// An image (or, for PickedKind::PictureOrPdf, also a PDF) picked for a record: a "Choose ..."
// button that asks for a file and, beside it, the file's name or, with none, `none_text`, cut
// with "…" where it lacks room and whole in its tooltip. It only holds the path; the file is
// copied when the record is stored.
class UploadChoice : public QWidget {
    Q_OBJECT

public:
    UploadChoice(const QString& button_text, const QString& none_text, QString caption, QString filter,
                 PickedKind kind = PickedKind::Picture);

    // A cancelled dialog keeps the earlier path.
    void choose();
    QString path() const { return _path; }
    // A stored or picked path; empty for none.
    void set_path(const QString& path);

    QPushButton* button;
    ElidedLabel* label;

private:
    QString _none_text;
    QString _caption;
    QString _filter;
    QString _path;
    PickedKind _kind;
};
