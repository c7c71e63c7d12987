#pragma once
// Push buttons whose captions wrap onto several lines.

#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

namespace brivola::ui {

// A push button with a wrapping, centred caption; the caption is also its accessible name.
QPushButton *captionButton(QWidget *parent, const QString &caption, const QRect &place);
// The caption of a button made by captionButton (or its text).
QString buttonCaption(const QPushButton *button);

} // namespace brivola::ui
