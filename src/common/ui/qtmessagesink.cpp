#include "common/ui/qtmessagesink.h"

#include "common/ui/plaintext.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace brivola {


int QtMessageSink::titleBarWidth(const QString &title)
{
    // Window managers draw titles a little larger and bolder than the dialog font; the bar's
    // icon and its buttons take about as much again as a short title.
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    return QFontMetrics(font).horizontalAdvance(title) + 130;
}

MessageAnswer QtMessageSink::show(const Message &message)
{
    QMessageBox box(QApplication::activeWindow());
    prepare(box, message);
    switch (box.exec()) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: return MessageAnswer::Ok;
    }
}

void QtMessageSink::prepare(QMessageBox &box, const Message &message)
{
    box.setWindowTitle(message.title);
    // A window with an icon of its own would lend it to its messages; every message box shows
    // the program's title bar, whichever window it comes from.
    box.setWindowIcon(QApplication::windowIcon());
    // A message is plain text: the list names and meanings it may quote are never laid out as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(breakableRuns(message.text));
    switch (message.icon) {
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::None: break;
    }
    switch (message.buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // A message box sizes itself to its text; a long title would be cut short in the title bar.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(message.title), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace brivola
