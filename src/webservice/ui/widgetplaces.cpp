/*
 * Creates push buttons with wrapping captions by laying a QLabel over an empty button, since
 * QPushButton does not wrap its own text.
 */
#include "webservice/ui/widgetplaces.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivola::ui {

QPushButton *captionButton(QWidget *parent, const QString &caption, const QRect &place)
{
    auto *b = new QPushButton(parent);
    b->setGeometry(place);
    // The button's own text stays empty, so this name is what screen readers and buttonCaption
    // get. A later change of caption has to update both it and the label.
    b->setAccessibleName(caption);
    auto *text = new QLabel(caption, b);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    // Mouse events over the label go straight to the button beneath, so its whole face can be
    // pressed.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(b);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(text);
    return b;
}

QString buttonCaption(const QPushButton *button)
{
    return button->accessibleName().isEmpty() ? button->text() : button->accessibleName();
}


} // namespace brivola::ui
