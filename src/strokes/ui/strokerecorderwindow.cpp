/*
 * Runs the window in which a learner records a character's strokes and uploads them. m_recorder
 * holds the recording state; the handlers pass actions to it and then call refresh, which copies
 * enabled states, texts and points back to the controls. A character arrives by claimCharacter,
 * which asks the service, or through the RecorderFrontEnd methods, which serve a pick made in
 * another window. From then on strokes are started, clicked on the pad, ended and accepted, tested
 * in the preview and uploaded. The nickname and client id come from the settings database, and the
 * nickname is stored on closing.
 */
#include "strokes/ui/strokerecorderwindow.h"

#include "common/charcodelist.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"
#include "common/radicals.h"
#include "platform/messages.h"
#include "strokes/basicstrokechart.h"
#include "strokes/strokedata.h"
#include "strokes/strokeglyph.h"
#include "strokes/strokeorderpage.h"
#include "strokes/strokeservice.h"
#include "strokes/strokesettings.h"
#include "strokes/ui/glyphcapturewindow.h"
#include "strokes/ui/recorderlink.h"
#include "strokes/ui/strokeanimationview.h"
#include "strokes/ui/strokepad.h"
#include "webservice/serviceconfig.h"
#include "webservice/webserviceclient.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFile>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace brivola {

namespace {

// The chart of the seven basic strokes (BasicStrokeChart), drawn as it stands there.
class BasicStrokesPicture : public QWidget {
public:
    // The size is fixed to the chart's own, so the rectangles and paths from BasicStrokeChart can
    // be painted without scaling, and the window's constructor can line up its radio buttons with
    // the rows.
    explicit BasicStrokesPicture(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(BasicStrokeChart::Width, BasicStrokeChart::Height);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        const char *const heads[3] = {"Stroke", "Direction", "Name"};
        for (int column = 0; column < 3; ++column)
            p.drawText(BasicStrokeChart::headerCell(column), Qt::AlignCenter, QString::fromLatin1(heads[column]));
        for (const BasicStrokeChart::Row &row : BasicStrokeChart::rows()) {
            p.setPen(Qt::gray);
            p.drawLine(row.rowRect.topLeft(), row.rowRect.topRight());
            p.setBrush(Qt::NoBrush);
            // Pens are set anew in each row because the row above ended with the thin black one
            // for text. The last of them also draws the frame after the loop.
            p.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(row.sample);
            p.setPen(QPen(Qt::darkBlue, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(row.arrow);
            p.drawPolyline(row.arrowHead);
            p.setPen(Qt::black);
            p.drawText(row.nameCell, Qt::AlignCenter, row.name);
        }
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

QPushButton *button(QWidget *parent, const char *objectName, const char *caption, const QRect &place)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(objectName));
    b->setGeometry(place);
    return b;
}

QLabel *label(QWidget *parent, const QString &objectName, const QString &text, const QRect &place)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(objectName);
    l->setGeometry(place);
    // The labels show the character's meanings, pinyin and forms: plain text, never markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

// Creates the controls first and reads the settings afterwards, because the stored nickname goes
// into its field. refresh comes after both, when the controls it touches exist and m_recorder's
// starting state can be shown.
StrokeRecorderWindow::StrokeRecorderWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Frmstrokes"));
    setWindowTitle(QString::fromLatin1(RecorderTexts::Caption));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *file = menuBar()->addMenu(QStringLiteral("File"));
    QAction *stats = file->addAction(QStringLiteral("Statistics"));
    stats->setObjectName(QStringLiteral("Statistics"));
    connect(stats, &QAction::triggered, this, [] { WindowRegistry::show(QStringLiteral("FrmStats")); });
    QAction *ret = file->addAction(QStringLiteral("Return"));
    ret->setObjectName(QStringLiteral("Return"));
    connect(ret, &QAction::triggered, this, [this] { close(); });
    auto *fontMenu = menuBar()->addMenu(QStringLiteral("Font"));
    QAction *font = fontMenu->addAction(QStringLiteral("Font"));
    font->setObjectName(QStringLiteral("Font"));
    connect(font, &QAction::triggered, this, &StrokeRecorderWindow::chooseFont);
    auto *helpMenu = menuBar()->addMenu(QStringLiteral("Help"));
    QAction *help = helpMenu->addAction(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("Help"));
    connect(help, &QAction::triggered, this, [] { ShowHelpFile(QStringLiteral("strokes.rtf")); });

    auto *central = new QWidget(this);
    central->setFixedSize(twipRect(0, 0, 12450, 8880).size());
    setCentralWidget(central);

    m_pad = new StrokePad(central);
    m_pad->setObjectName(QStringLiteral("PicMe"));
    m_pad->setGeometry(twipRect(120, 120, 7000, 7000));
    connect(m_pad, &StrokePad::pressed, this, &StrokeRecorderWindow::padPressed);
    connect(m_pad, &StrokePad::moved, this, &StrokeRecorderWindow::padMoved);
    // Letting go of the button ends the drawing of the trace, not the stroke; that takes "End
    // stroke".
    connect(m_pad, &StrokePad::released, this, [this] { m_mouseDown = false; });
    m_preview = new StrokeAnimationView(central);
    m_preview->setObjectName(QStringLiteral("browser"));
    // The view has fixed its own size, so this call just moves it to the pad's corner. refresh
    // later shows one of the two and hides the other.
    m_preview->setGeometry(twipRect(120, 120, 6015, 5535));
    m_preview->hide();

    m_points = new QListWidget(central);
    m_points->setObjectName(QStringLiteral("ListBox1"));
    m_points->setGeometry(twipRect(120, 7200, 1440, 1560));
    m_position = label(central, QStringLiteral("Label6"), QString(), twipRect(1680, 7200, 1500, 300));
    m_dataBox = new QLineEdit(central);
    m_dataBox->setObjectName(QStringLiteral("Text2"));
    m_dataBox->setGeometry(twipRect(1680, 7560, 5440, 375));
    // textEdited reports typing but not setText, so the text that refresh writes into the box does
    // not come back to the recorder as an edit.
    connect(m_dataBox, &QLineEdit::textEdited, this, [this](const QString &text) { m_recorder.setDataBox(text); });
    label(central, QStringLiteral("Label5"), QString::fromLatin1(NicknameCaption), twipRect(1680, 8040, 5440, 300));
    m_nickname = new QLineEdit(central);
    m_nickname->setObjectName(QStringLiteral("Text1"));
    m_nickname->setMaxLength(ServiceConfig::MaxNicknameLength);
    m_nickname->setGeometry(twipRect(1680, 8340, 3000, 375));

    // The character buttons; the list of missing characters has the caption that needs a row
    // of its own.
    const int x1 = 7320, x2 = 9840, w = 2490, h = 420;
    // The index in m_buttons is the RecorderControl value that refresh asks for: 0 is this button,
    // 1 to 5 are set further down. Moving a button to another index would tie it to the wrong
    // state.
    m_buttons[0] = button(central, "Command1", "Download Character", twipRect(x1, 120, w - 90, h));
    auto *find = button(central, "Command11", "Find Character", twipRect(x2, 120, w, h));
    auto *missing = button(central, "Command12", "Missing characters from your studylist", twipRect(x1, 600, 5010, h));
    auto *traditional = button(central, "Command13", "Traditional Characters", twipRect(x1, 1080, w - 90, h));
    button(central, "Command14", "Jouyoukanji", twipRect(x2, 1080, w, h))->hide();
    button(central, "Command15", "Draw", twipRect(x2, 1080, w, h))->hide();
    connect(m_buttons[0], &QPushButton::clicked, this, &StrokeRecorderWindow::claimCharacter);
    connect(find, &QPushButton::clicked, this, [] { WindowRegistry::show(QStringLiteral("FindCharacter")); });
    connect(missing, &QPushButton::clicked, this, [] { WindowRegistry::show(QStringLiteral("Strokeorderlist2")); });
    connect(traditional, &QPushButton::clicked, this, [] { WindowRegistry::show(QStringLiteral("Strokeorderlist3")); });

    auto *picture = new BasicStrokesPicture(central);
    picture->setObjectName(QStringLiteral("Image1"));
    const int top = 1620; // the picture, the tag options and the radical boxes
    picture->move(twipRect(x1, top, 0, 0).topLeft());
    auto *directions = new QButtonGroup(this);
    // Each basic stroke gets a radio button beside its row. row.option is the index in
    // m_directions, and refresh visits the whole array, so the rows have to fill all of it.
    for (const BasicStrokeChart::Row &row : BasicStrokeChart::rows()) {
        auto *radio = new QRadioButton(central);
        radio->setObjectName(QStringLiteral("Option1(%1)").arg(row.option));
        radio->move(picture->x() + picture->width() + 6, picture->y() + qRound(row.rowRect.center().y()) - 8);
        directions->addButton(radio);
        m_directions[row.option] = radio;
        // Copied for the lambda, which outlives the row reference of the loop.
        const QChar tag = row.tag;
        connect(radio, &QRadioButton::clicked, this, [this, tag] { optionClicked(0, tag); });
    }

    const char *const tagCaptions[4] = {"Radical", "Non Radical", "Pause", "Combined"};
    const QChar tagValues[4] = {u'R', u'O', u'P', u'N'};
    for (int group = 0; group < 2; ++group) {
        auto *frame = new QGroupBox(QString::fromLatin1(group == 0 ? "Radical" : "Flow type"), central);
        frame->setObjectName(group == 0 ? QStringLiteral("Frame2") : QStringLiteral("Frame3"));
        frame->setGeometry(twipRect(10440, top + group * 1080, 1890, 960));
        auto *exclusive = new QButtonGroup(this);
        for (int i = 0; i < 2; ++i) {
            // k runs through both pairs: group 1 with i = 0 gives 2, which is "Pause" with tag P
            // in Option3(0). optionClicked receives group + 1, as 0 stands for the directions.
            const int k = group * 2 + i;
            auto *radio = new QRadioButton(QString::fromLatin1(tagCaptions[k]), frame);
            radio->setObjectName(QStringLiteral("Option%1(%2)").arg(group + 2).arg(i));
            radio->setGeometry(twipRect(120, 300 + i * 300, 1700, 300));
            exclusive->addButton(radio);
            m_tags[k] = radio;
            const QChar tag = tagValues[k];
            connect(radio, &QRadioButton::clicked, this, [this, group, tag] { optionClicked(group + 1, tag); });
        }
        // setChecked does not emit clicked, so this marks "Radical" and "Pause" on screen without
        // a call to optionClicked.
        m_tags[group * 2]->setChecked(true);
    }

    label(central, QStringLiteral("Label7"), QStringLiteral("Radical traditional"), twipRect(10440, top + 2220, 1890, 300));
    label(central, QStringLiteral("Label8"), QStringLiteral("Radical simplified"), twipRect(10440, top + 3060, 1890, 300));
    QFont radicalFont = QMainWindow::font();
    radicalFont.setPointSize(16);
    // Two by two labels, placed in twips: i = 3 lands at x = 10440 + 900 = 11340 and y = 1620 +
    // 2520 + 840 = 4980. The upper pair stands under the traditional caption, the lower under the
    // simplified one.
    for (int i = 0; i < 4; ++i) {
        m_radicals[i] = label(central, QStringLiteral("Radicals(%1)").arg(i), QString(),
                              twipRect(10440 + (i % 2) * 900, top + 2520 + (i / 2) * 840, 840, 500));
        m_radicals[i]->setFont(radicalFont);
    }
    m_translation = label(central, QStringLiteral("Label1"), QString(), twipRect(x1, 6330, 5010, 300));
    m_pinyin = label(central, QStringLiteral("Label2"), QString(), twipRect(x1, 6630, 5010, 300));
    for (QLabel *l : {m_translation, m_pinyin})
        l->setStyleSheet(QStringLiteral("color: red"));

    const int bw = 1650, c1 = 7320, c2 = 9000, c3 = 10680, r1 = 7020, r2 = 7500, r3 = 7980;
    m_buttons[1] = button(central, "Command3", "Start stroke", twipRect(c1, r1, bw, h));
    m_buttons[2] = button(central, "Command4", "End stroke ", twipRect(c2, r1, bw, h));
    m_accept = button(central, "Command10", "Accept stroke", twipRect(c3, r1, bw, h));
    m_buttons[3] = button(central, "Command9", RecorderTexts::TestStroke, twipRect(c1, r2, bw, h));
    auto *clearStrokeButton = button(central, "Command7", "Clear this stroke", twipRect(c2, r2, bw, h));
    auto *clearAllButton = button(central, "Command6", "Clear all", twipRect(c3, r2, bw, h));
    m_buttons[4] = button(central, "Command2", "Test Character", twipRect(c1, r3, bw, h));
    m_buttons[5] = button(central, "Command5", "Upload Character", twipRect(c2, r3, bw, h));
    auto *chart = button(central, "Command8", "Strokeorder chart", twipRect(c3, r3, bw, h));
    connect(m_buttons[1], &QPushButton::clicked, this, &StrokeRecorderWindow::startStroke);
    connect(m_buttons[2], &QPushButton::clicked, this, &StrokeRecorderWindow::endStroke);
    connect(m_accept, &QPushButton::clicked, this, &StrokeRecorderWindow::acceptStroke);
    connect(m_buttons[3], &QPushButton::clicked, this, &StrokeRecorderWindow::testStroke);
    connect(clearStrokeButton, &QPushButton::clicked, this, &StrokeRecorderWindow::clearStroke);
    connect(clearAllButton, &QPushButton::clicked, this, &StrokeRecorderWindow::clearAll);
    connect(m_buttons[4], &QPushButton::clicked, this, &StrokeRecorderWindow::testCharacter);
    connect(m_buttons[5], &QPushButton::clicked, this, &StrokeRecorderWindow::uploadCharacter);
    connect(chart, &QPushButton::clicked, this, [] { WindowRegistry::show(QStringLiteral("Strokeorderchart")); });

    TileBackground(central);
    QString error;
    // Without the settings the window still opens: the nickname stays empty, clientId returns an
    // empty string and closeEvent stores nothing.
    if (StrokeSettings::open(m_settings, &error))
        m_nickname->setText(StrokeSettings::nickname(m_settings).value_or(QString()));
    else
        Messages::show(error);
    WordDatabase::open(m_words);
    refresh();

    adjustSize();
    CentreWindow(this);
}

StrokeRecorderWindow::~StrokeRecorderWindow() = default;

// Brings the controls into line with m_recorder and passes no edits to it, so it can be called
// after any action. A handler that changes the recorder without calling it leaves stale buttons on
// screen.
void StrokeRecorderWindow::refresh()
{
    for (int c = 0; c < 6; ++c)
        m_buttons[c]->setEnabled(m_recorder.enabled(static_cast<RecorderControl>(c)));
    m_pad->setEnabled(m_recorder.enabled(RecorderControl::Pad));
    const bool options = m_recorder.enabled(RecorderControl::Options);
    for (QRadioButton *r : m_directions)
        r->setEnabled(options);
    for (QRadioButton *r : m_tags)
        r->setEnabled(options);
    m_buttons[3]->setText(m_recorder.testStrokeCaption());
    m_accept->setStyleSheet(m_recorder.acceptHighlighted() ? QStringLiteral("background-color: red") : QString());
    // An unneeded setText would move the cursor to the end for a learner who is editing the data
    // by hand.
    if (m_dataBox->text() != m_recorder.dataBox())
        m_dataBox->setText(m_recorder.dataBox());
    // Comparing the counts avoids refilling the list, and losing its scroll position, on each
    // refresh.
    if (m_points->count() != m_recorder.points().size()) {
        m_points->clear();
        m_points->addItems(m_recorder.points());
    }
    m_preview->setVisible(m_recorder.previewShown());
    m_pad->setVisible(!m_recorder.previewShown());
}

// Loads the recorder's stroke data into the preview but does not make it visible; the caller's
// refresh does that. Data that cannot be parsed become an empty StrokeData plus the fault text,
// which the view shows in place of an animation.
void StrokeRecorderWindow::showPreview()
{
    // strokes.html is the scratch page that other windows read too; the preview plays here.
    StrokeOrderPage::writeLines({AnimationPage::build(m_recorder.strokeData())});
    QApplication::processEvents();
    QString fault;
    const auto data = StrokeData::parse(m_recorder.strokeData(), &fault);
    m_preview->setStrokeData(data.value_or(StrokeData{}), {}, fault);
}

// ---- character ------------------------------------------------------------------------------------

void StrokeRecorderWindow::claimCharacter()
{
    // The button stays off until the presses made while the service was asked have been
    // delivered: a second press on a slow line must not reserve a second character.
    m_buttons[0]->setEnabled(false);
    StrokeService service;
    const std::optional<ClaimedCharacter> claimed = service.claim(m_nickname->text(), clientId());
    if (!claimed) {
        // None free, refused or failed (the learner was told): the character on the pad is still
        // this program's, and so are the strokes recorded for it.
        QApplication::processEvents();
        refresh();
        return;
    }
    ChosenCharCode() = 0;
    m_pad->clearDrawing();
    // loadPadPicture falls back to this file when a capture fails. Removed first, it cannot put
    // the previous character's glyph behind the new one; the pad then stays white.
    QFile::remove(GlyphCaptureWindow::picturePath());
    m_recorder.claimed(claimed->number);
    setTranslationLabel(QString::fromLatin1(CharacterPickTexts::TranslationPrefix) + claimed->translation);
    setPinyinLabel(QString::fromLatin1(CharacterPickTexts::PinyinPrefix) + claimed->pinyin);
    setWindowTitle(QString::number(claimed->number));
    // Numbers are signed 16-bit codes, so characters from U+8000 up are negative: -28160 is 65536
    // - 28160 = 37376, which is U+9200.
    loadPadPicture(captureGlyph(QString(QChar(fromSigned16(claimed->number))) + QLatin1Char(' ')));
    if (const auto radical = CharacterPick::radicalOf(claimed->radicalText))
        showRadicalForms(*radical);
    QApplication::processEvents();
    refresh();
}

void StrokeRecorderWindow::clearCharacterInfo()
{
    m_translation->clear();
    m_pinyin->clear();
    for (QLabel *radical : m_radicals)
        radical->clear();
}

// Takes over a character chosen in a picking window. The recorder learns the number before refresh
// asks it which controls are on.
void StrokeRecorderWindow::characterPicked(std::int16_t number)
{
    m_recorder.picked(number);
    m_pad->clearDrawing();
    // The look-up that follows fills what the service knows of the new character; nothing of
    // the previous one stays on show.
    clearCharacterInfo();
    setWindowTitle(QString::number(number));
    refresh();
}

QString StrokeRecorderWindow::nickname() { return m_nickname->text(); }

QString StrokeRecorderWindow::claimantId() { return clientId(); }

QString StrokeRecorderWindow::captureGlyph(const QString &text) { return RecorderLink::capture(text); }

void StrokeRecorderWindow::loadPadPicture(const QString &path)
{
    // A failed capture leaves the picture the file holds from an earlier one, or none.
    const QImage picture(path.isEmpty() ? GlyphCaptureWindow::picturePath() : path);
    m_pad->setPicture(picture);
}

// The recorder's state decides whether the button is on, so the request is answered by asking it
// again rather than by enabling the button directly.
void StrokeRecorderWindow::enableStartStroke() { refresh(); }

void StrokeRecorderWindow::setTranslationLabel(const QString &text) { m_translation->setText(text); }

void StrokeRecorderWindow::setPinyinLabel(const QString &text) { m_pinyin->setText(text); }

void StrokeRecorderWindow::showRadicalForms(int radical)
{
    // The four forms go into Radicals(0) to Radicals(3) in order, so the first two appear as
    // traditional and the last two as simplified.
    if (const auto forms = Radicals::readRadicalForms(m_words, radical)) {
        for (int i = 0; i < 4; ++i)
            m_radicals[i]->setText(forms->at(i));
    }
}

// ---- recording ------------------------------------------------------------------------------------

void StrokeRecorderWindow::optionClicked(int group, QChar tag)
{
    // Group 0 is a direction, 1 the radical pair, and any other value the flow pair. The
    // recorder's answer decides whether the controls are refreshed.
    bool edited = false;
    switch (group) {
    case 0: edited = m_recorder.chooseDirection(tag); break;
    case 1: edited = m_recorder.chooseRadical(tag); break;
    default: edited = m_recorder.chooseFlow(tag); break;
    }
    if (edited)
        refresh();
}

void StrokeRecorderWindow::startStroke()
{
    // A stroke needs a direction first: on refusal the learner is told, and refresh still runs.
    if (!m_recorder.startStroke())
        Messages::show(QString::fromLatin1(RecorderTexts::NoDirection));
    refresh();
}

void StrokeRecorderWindow::padPressed(QPointF position)
{
    // A refused press returns before m_mouseDown is set, so the moves after it leave no trace.
    if (!m_recorder.press(position.x(), position.y()))
        return;
    m_mouseDown = true;
    // Just y is rounded. A press at whole pixels gives equal ends, which the pad draws as a dot;
    // one at (12.4, 30.6) gives a short line from (12.4, 31).
    m_old = QPointF(position.x(), std::round(position.y()));
    m_pad->drawLine(m_old, position);
    refresh();
    QApplication::processEvents();
}

// Moves update the coordinates and, with the button held, extend the trace from the last position.
// They are not passed to m_recorder, which gets its positions from presses.
void StrokeRecorderWindow::padMoved(QPointF position)
{
    m_position->setText(QString::number(position.x()) + QLatin1Char(',') + QString::number(position.y()));
    if (m_mouseDown && m_pad->isEnabled()) {
        m_pad->drawLine(m_old, position);
        m_old = position;
    }
}

void StrokeRecorderWindow::endStroke()
{
    m_recorder.endStroke();
    refresh();
}

void StrokeRecorderWindow::acceptStroke()
{
    // The text of the box is handed over as it stands, including corrections typed by hand. The
    // traces stay on the pad.
    m_recorder.acceptStroke(m_dataBox->text());
    refresh();
}

void StrokeRecorderWindow::clearStroke()
{
    m_recorder.clearStroke();
    // The traces share one image, so those of earlier strokes vanish together with this one's.
    m_pad->clearDrawing();
    refresh();
}

void StrokeRecorderWindow::clearAll()
{
    m_recorder.clearAll();
    m_pad->clearDrawing();
    refresh();
}

void StrokeRecorderWindow::testStroke()
{
    // The button toggles: a true answer means the preview has just been switched on and needs
    // data. On the way back refresh alone brings the pad into view.
    if (m_recorder.toggleStrokePreview())
        showPreview();
    refresh();
}

void StrokeRecorderWindow::testCharacter()
{
    // Must come before showPreview, which takes whatever strokeData the recorder then gives.
    m_recorder.testCharacter();
    showPreview();
    refresh();
}

QString StrokeRecorderWindow::clientId()
{
    return m_settings.isOpen() ? StrokeSettings::clientId(m_settings) : QString();
}

void StrokeRecorderWindow::uploadCharacter()
{
    StrokeService service;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const StrokeService::Upload result = service.upload(m_recorder.character(), m_recorder.strokeData(), m_nickname->text(), clientId());
    QApplication::restoreOverrideCursor();
    // Any other result leaves the recording and the traces as they are, so the learner can press
    // the button again.
    if (result == StrokeService::Upload::Delivered) {
        m_recorder.uploadDelivered();
        m_pad->clearDrawing();
        refresh();
    }
}

void StrokeRecorderWindow::chooseFont()
{
    // A reference to the shared name, so the assignment at the end changes the font for later
    // captures. Cancelling stores the family the dialog started with: an empty name becomes the
    // design font.
    QString &name = StrokeGlyph::captureFontName();
    QFont start;
    start.setFamily(name.isEmpty() ? QString::fromLatin1(GlyphCaptureWindow::DesignFont) : name);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, this, QStringLiteral("Font"));
    name = ok ? chosen.family() : start.family();
}

// ---- window -------------------------------------------------------------------------------------

void StrokeRecorderWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    TileBackground(centralWidget());
}

void StrokeRecorderWindow::closeEvent(QCloseEvent *event)
{
    // The nickname is written here and not while typing. A failure is reported, but the window
    // closes all the same.
    if (m_settings.isOpen() && !StrokeSettings::setNickname(m_settings, m_nickname->text()))
        Messages::show(m_settings.error());
    QMainWindow::closeEvent(event);
    ReturnToMain(nullptr);
}

} // namespace brivola
