#pragma once
// The yellow rounded buttons with navy captions that the dialogue reader and the measure-word
// viewer page with.

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

namespace brivola {

class PictureBox;
class PictureButton;

struct PagingButtonPlace {
    const char *name;
    QString caption;
    QRect place;
};

// One button per place, in order, on `parent`, each moved down by `top` (the menu bar). The boxes
// take the clicks; `faces` receives the painters that keep the buttons' pictures.
QList<PictureBox *> makePagingButtons(QWidget *parent, const QList<PagingButtonPlace> &places, int top,
                                      QList<PictureButton *> &faces);

} // namespace brivola
