#include "sound/ui/frmid3.h"

#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "sound/pendingtags.h"
#include "sound/soundtexts.h"
#include "sound/tagentry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivola {

FrmID3::FrmID3(QWidget *parent, ID3tag *target)
    : QDialog(parent), m_target(target ? target : &PendingTag())
{
    setObjectName(QStringLiteral("frmID3"));
    setWindowTitle(QString::fromLatin1(soundtexts::TagEditorCaption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *menu = new QMenuBar(this);
    menu->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Return"), this, [this] { CloseWindow(this); });
    layout->setMenuBar(menu);

    auto *client = new QWidget(this);
    client->setFixedSize(px(4470 - 120), px(3615 - 690));
    client->setFont(designFont("MS Sans Serif", 8.25));
    layout->addWidget(client);

    auto box = [client](const char *caption, int labelLeft, int labelTop, int left, int top, int width) {
        auto *l = new QLabel(QString::fromLatin1(caption), client);
        l->setGeometry(twipRect(labelLeft, labelTop, left - labelLeft, 255));
        auto *e = new QLineEdit(client);
        e->setGeometry(twipRect(left, top, width, 285));
        return e;
    };
    txtTitle = box("Title:", 240, 280, 840, 240, 3375);
    txtAlbum = box("Album:", 240, 765, 840, 720, 3375);
    txtArtist = box("Artist:", 240, 1245, 840, 1200, 3375);
    txtYear = box("Year:", 240, 1725, 840, 1680, 615);
    txtComments = box("Comments:", 240, 2205, 1200, 2160, 3015);
    txtTrackNo = box("Track #:", 240, 2560, 1200, 2520, 375);

    auto *genreLabel = new QLabel(QStringLiteral("Genre:"), client);
    genreLabel->setGeometry(twipRect(1920, 1725, 600, 255));
    cmbGenre = new QComboBox(client);
    cmbGenre->setGeometry(twipRect(2520, 1680, 1695, 315));
    for (int genre = 0; genre < ID3tag::GenreCount; ++genre)
        cmbGenre->addItem(ID3tag::genreName(genre));
    cmbGenre->setCurrentIndex(0);

    cmdOk = new QPushButton(QStringLiteral("Ok"), client);
    cmdOk->setGeometry(twipRect(3000, 3000 - 510, 1215, 375));
    connect(cmdOk, &QPushButton::clicked, this, &FrmID3::ok);

    TileBackground(this);
    setFixedSize(sizeHint());
}

void FrmID3::ok()
{
    TagEntry entry;
    entry.title = txtTitle->text();
    entry.album = txtAlbum->text();
    entry.artist = txtArtist->text();
    entry.year = txtYear->text();
    entry.genre = cmbGenre->currentIndex();
    entry.comments = txtComments->text();
    entry.track = txtTrackNo->text();
    TagEntries::store(*m_target, entry);
    accept();
}

} // namespace brivola
