/*
 * Builds the tag editor in code and copies its boxes into an ID3 tag when "Ok" is pressed. The
 * constructor creates the controls and picks the target tag; ok() gathers them in a TagEntry, and
 * TagEntries::store() does the conversion. Closing in another way skips ok(), so the target stays
 * unchanged.
 */
#include "sound/ui/id3tagwindow.h"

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
#include <utility>

namespace brivola {

// The target is kept as a plain pointer and not owned, so a tag passed in must live as long as the
// dialog can be confirmed.
Id3TagWindow::Id3TagWindow(QWidget *parent, ID3tag *target)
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

    // The label fills the gap up to its box: for "Title:" that is 840 - 240 = 600 twips.
    auto box = [client](const char *caption, int labelLeft, int labelTop, int left, int top, int width) {
        auto *l = new QLabel(QString::fromLatin1(caption), client);
        l->setGeometry(twipRect(labelLeft, labelTop, left - labelLeft, 255));
        auto *e = new QLineEdit(client);
        e->setGeometry(twipRect(left, top, width, 285));
        return e;
    };
    m_title = box("Title:", 240, 280, 840, 240, 3375);
    m_album = box("Album:", 240, 765, 840, 720, 3375);
    m_artist = box("Artist:", 240, 1245, 840, 1200, 3375);
    m_year = box("Year:", 240, 1725, 840, 1680, 615);
    m_comments = box("Comments:", 240, 2205, 1200, 2160, 3015);
    m_track = box("Track #:", 240, 2560, 1200, 2520, 375);

    auto *genreLabel = new QLabel(QStringLiteral("Genre:"), client);
    genreLabel->setGeometry(twipRect(1920, 1725, 600, 255));
    m_genre = new QComboBox(client);
    m_genre->setGeometry(twipRect(2520, 1680, 1695, 315));
    // Entries are added in number order, so the index read in ok() is the genre number itself.
    // Sorting the box would break that.
    for (int genre = 0; genre < ID3tag::GenreCount; ++genre)
        m_genre->addItem(ID3tag::genreName(genre));
    m_genre->setCurrentIndex(0);

    m_ok = new QPushButton(QStringLiteral("Ok"), client);
    m_ok->setGeometry(twipRect(3000, 3000 - 510, 1215, 375));
    const std::pair<QWidget *, const char *> names[] = {
        {m_title, "txtTitle"}, {m_album, "txtAlbum"}, {m_artist, "txtArtist"}, {m_year, "txtYear"},
        {m_genre, "cmbGenre"}, {m_comments, "txtComments"}, {m_track, "txtTrackNo"}, {m_ok, "cmdOk"}};
    for (const auto &[widget, name] : names)
        widget->setObjectName(QLatin1String(name));
    connect(m_ok, &QPushButton::clicked, this, &Id3TagWindow::ok);

    TileBackground(this);
    // The size hint comes from the layout, so it is taken after the menu bar and the fixed-size
    // client are in place.
    setFixedSize(sizeHint());
}

void Id3TagWindow::ok()
{
    TagEntry entry;
    entry.title = m_title->text();
    entry.album = m_album->text();
    entry.artist = m_artist->text();
    entry.year = m_year->text();
    entry.genre = m_genre->currentIndex();
    entry.comments = m_comments->text();
    entry.track = m_track->text();
    // Stored before accept(), so the tag is complete when exec() returns to the caller.
    TagEntries::store(*m_target, entry);
    accept();
}

} // namespace brivola
