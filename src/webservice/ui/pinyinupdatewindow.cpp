/*
 * Offers a single large button that starts the tone update on the word database. The constructor
 * opens the database through the shared setUp, paints a stretched background picture and turns a
 * PictureBox into the button with the help of a PictureButton. A click on the box goes to
 * updatePinyin, which leaves the work to PinyinUpdate.
 */
#include "webservice/ui/pinyinupdatewindow.h"

#include "common/ui/picturebutton.h"
#include "common/ui/picturebox.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "platform/programfolder.h"
#include "webservice/listfiletexts.h"
#include "webservice/pinyinupdate.h"
#include "webservice/ui/listfilewindows.h"
#include "webservice/ui/widgetplaces.h"

#include <QAction>
#include <QPalette>
#include <QPixmap>

namespace brivola {

namespace {
constexpr const char *kUpdateCaption = "Click to update pinyin tone numbers to tones";
}

PinyinUpdateWindow::PinyinUpdateWindow(QWidget *parent) : QMainWindow(parent)
{
    // The last argument turns tiling off, because this window paints its own background below.
    QWidget *central =
        ListFileWindows::setUp(this, "Frmupdate", ListFileTexts::PinyinUpdateCaption, m_words, QSize(420, 200), false);
    QAction *ret = ListFileWindows::addMenus(this, "Return", "Help", "Help", "update.rtf");
    connect(ret, &QAction::triggered, this, [this] { ReturnToMain(this); });

    // A background picture of its own, stretched over the window rather than tiled.
    const QPixmap background(ProgramFolder::file(QStringLiteral("background.jpg")));
    // A picture that is missing or cannot be read gives a null pixmap; the central area then keeps
    // its ordinary look.
    if (!background.isNull()) {
        QPalette pal = central->palette();
        // The picture is scaled once to the central area's size, which is enough because setUp
        // fixed that size.
        pal.setBrush(QPalette::Window, QBrush(background.scaled(central->size(), Qt::IgnoreAspectRatio,
                                                                 Qt::SmoothTransformation)));
        central->setPalette(pal);
        // A child widget does not paint its palette's window brush by itself; without this the
        // picture would not appear.
        central->setAutoFillBackground(true);
    }

    m_updateBox = new PictureBox(central);
    m_updateBox->setObjectName(QStringLiteral("Cmd1"));
    m_updateBox->setGeometry(60, 60, 300, 70);
    // These colours keep red in the lowest byte and blue in the third: 0x0000FFFF is red plus
    // green, and 0x00800000 is half blue. Read in the usual RGB order they would be cyan and
    // maroon.
    m_updateBox->setBackColor(0x0000FFFF);  // yellow
    m_updateBox->setForeColor(0x00800000);  // navy
    m_updateBox->setFont(designFont("Arial", 9));
    m_button = new PictureButton(this);
    // The face is the box's own yellow rather than the window picture behind it.
    m_button->InitButton(m_updateBox, QLatin1String(kUpdateCaption), true, 0.75f, 7, 15, false);
    m_updateBox->setAccessibleName(QLatin1String(kUpdateCaption));
    connect(m_updateBox, &PictureBox::clicked, this, &PinyinUpdateWindow::updatePinyin);

    ListFileWindows::finish(this);
}

void PinyinUpdateWindow::updatePinyin()
{
    PinyinUpdate::run(m_words);
}

} // namespace brivola
