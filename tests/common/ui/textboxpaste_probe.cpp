// The program that the paste guard's test (textboxpaste_test.cpp) runs on an X display of its
// own, started as the program starts (StartApplication, the system clipboard):
//
//   textboxpaste_probe own TEXT          puts TEXT on the clipboard and the selection, prints
//                                        "owned" and keeps them until it is ended
//   textboxpaste_probe paste [emptied]   pastes into every kind of text box in every way and
//                                        prints what each box holds then, one line per paste:
//                                        "<box> <way>: <text>"; "emptied" first copies a text and
//                                        empties the clipboard again, as the translator does
//
// A paste that ends the program ends the probe: the test sees it crash.

#include "common/ui/windowhabits.h"
#include "platform/clipboard.h"
#include "textboxes_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

using namespace brivola;
using namespace brivola::test;

namespace {

// A box of the program's own, made from a text box.
class OwnBox : public QTextEdit {
public:
    using QTextEdit::QTextEdit;
};

void clearBox(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->clear();
    else if (auto *edit = qobject_cast<QTextEdit *>(box))
        edit->clear();
    else
        static_cast<QPlainTextEdit *>(box)->clear();
}

void middleClick(QWidget *box)
{
    QWidget *view = viewOf(box);
    const QPointF at(5, 5);
    QMouseEvent down(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(view, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &up);
}

int own(const QString &text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
    QApplication::processEvents();
    std::printf("owned\n");
    std::fflush(stdout);
    return QApplication::exec();
}

int paste(bool emptied)
{
    static QtClipboard system;
    Clipboard::setInstance(&system);
    if (emptied) {
        Clipboard::instance().setText(QStringLiteral("copied"));
        QApplication::processEvents();
        Clipboard::instance().clear();
        QApplication::processEvents();
    }
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *plainTextBox = new QTextEdit;
    plainTextBox->setAcceptRichText(false);
    const std::vector<std::pair<const char *, QWidget *>> boxes = {
        {"line", new QLineEdit}, {"text", new QTextEdit}, {"text-plain", plainTextBox},
        {"plaintext", new QPlainTextEdit}, {"own", new OwnBox},
    };
    for (const auto &box : boxes)
        layout->addWidget(box.second);
    window.show();
    QApplication::processEvents();
    const std::vector<std::pair<const char *, std::function<void(QWidget *)>>> ways = {
        {"ctrl+v", [](QWidget *b) { press(b, Qt::Key_V, Qt::ControlModifier); }},
        {"shift+insert", [](QWidget *b) { press(b, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"ctrl+shift+insert", [](QWidget *b) { press(b, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"middle-click", middleClick},
        {"menu",
         [](QWidget *b) {
             if (!menuPaste(b))
                 std::printf("no context menu\n");
         }},
    };
    for (const auto &[name, box] : boxes)
        for (const auto &[way, act] : ways) {
            clearBox(box);
            box->setFocus();
            act(box);
            QApplication::processEvents();
            std::printf("%s %s: %s\n", name, way, textOf(box).toUtf8().constData());
            std::fflush(stdout);
        }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::unique_ptr<QApplication> app = StartApplication(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() >= 3 && args.at(1) == QLatin1String("own"))
        return own(args.at(2));
    if (args.size() >= 2 && args.at(1) == QLatin1String("paste"))
        return paste(args.size() >= 3 && args.at(2) == QLatin1String("emptied"));
    std::fprintf(stderr, "usage: textboxpaste_probe own TEXT | paste [emptied]\n");
    return 2;
}
