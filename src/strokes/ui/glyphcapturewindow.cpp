/*
 * Renders one character in a frameless white window and saves the window's picture as a bitmap.
 * The caller sets the text, shows the window and calls cmdCaptureActive_Click() once, since that
 * call also closes the window and thereby deletes it.
 */
#include "strokes/ui/glyphcapturewindow.h"

#include "printing/capturebox.h"
#include "common/sharedstate.h"
#include "common/ui/twips.h"
#include "platform/messages.h"
#include "platform/programfolder.h"
#include "strokes/strokeglyph.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>

namespace brivola {

GlyphCaptureWindow::GlyphCaptureWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("createanimation"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipRect(0, 0, 7005, 6990).size());
    m_text->setObjectName(QStringLiteral("TextBox1"));
    m_text->setTextFormat(Qt::PlainText); // the character as it stands
    m_text->setGeometry(twipRect(0, 0, 7000, 7000));
    m_text->setAutoFillBackground(true);
    QPalette pal = m_text->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    m_text->setPalette(pal);
    // The glyph stands centred in the box, whole, whatever blank the caller put beside it.
    m_text->setAlignment(Qt::AlignCenter);
    // An empty name means no capture font was chosen; a list of families then applies in order and
    // the weight is light instead of normal.
    const QString chosen = StrokeGlyph::captureFontName();
    QFont font;
    font.setFamilies(chosen.isEmpty() ? QStringList{QString::fromLatin1(DesignFont), QStringLiteral("Noto Serif CJK SC"),
                                                    QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Sans CJK SC")}
                                      : QStringList{chosen});
    font.setStyleHint(QFont::Serif);
    // Sized in pixels through px(), like the window, so the glyph keeps its proportion to the box
    // whatever the desktop's font resolution.
    font.setPixelSize(px(6405));
    font.setWeight(chosen.isEmpty() ? QFont::Light : QFont::Normal);
    font.setBold(false);
    m_text->setFont(font);
}

// Keeps the caller's text unchanged for text() but draws it trimmed, since a blank beside the
// glyph would shift it off centre.
void GlyphCaptureWindow::setText(const QString &text)
{
    m_textValue = text;
    m_text->setText(text.trimmed());
}

QString GlyphCaptureWindow::text() const { return m_textValue; }

QString GlyphCaptureWindow::picturePath() { return ProgramFolder::file(QStringLiteral("inkorg/0.bmp")); }

QString GlyphCaptureWindow::cmdCaptureActive_Click()
{
    if (m_busy) {
        Messages::show(QString::fromLatin1(Busy));
        return QString();
    }
    m_busy = true;
    const QImage picture = grab().toImage();
    const QString path = picturePath();
    // Creates the folder with any missing parents and does nothing if it is there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const bool saved = saveBitmap(picture, path);
    // Counts the attempt, whether or not the picture was saved.
    ++shared().CaptureNumber;
    m_busy = false;
    // Deletion is deferred to the event loop, so returning is fine, but the caller should drop its
    // pointer.
    close();
    return saved ? path : QString();
}

} // namespace brivola
