/*
 * Turns each button description into a picture box that takes the clicks and a painter attached to
 * it, both children of the given parent.
 */
#include "texts/ui/pagingbuttons.h"

#include "common/ui/picturebox.h"
#include "common/ui/picturebutton.h"

#include <QFont>

namespace brivola {

QList<PictureBox *> makePagingButtons(QWidget *parent, const QList<PagingButtonPlace> &places, int top,
                                      QList<PictureButton *> &faces)
{
    QList<PictureBox *> boxes;
    for (const PagingButtonPlace &b : places) {
        auto *box = new PictureBox(parent);
        box->setObjectName(QString::fromLatin1(b.name));
        box->setGeometry(b.place.translated(0, top));
        box->setBackColor(colorRef(255, 255, 0));
        box->setForeColor(colorRef(0, 0, 0x80));
        box->setFont(QFont(QStringLiteral("Arial"), 9));
        auto *button = new PictureButton(parent);
        button->InitButton(box, b.caption, true, 0.75f, 5, 5, true);
        // The painters are appended without clearing the list, so they match the returned boxes by
        // index only if it came in empty.
        faces << button;
        boxes << box;
    }
    return boxes;
}

} // namespace brivola
