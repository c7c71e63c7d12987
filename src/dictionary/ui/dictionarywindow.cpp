/*
 * Builds the dictionary window: one tab for searching and one whose widgets hold the live
 * settings. A word search copies the option boxes into m_results, runs there, and showResults()
 * then fills the window from that object, which also supplies speech, saving and character info.
 * Radical and stroke searches write their lines straight into the result box instead. Construction
 * has a fixed order: widgets, stored settings, voice, first showResults(). The settings are
 * written back once, on closing or else on destruction.
 */
#include "dictionary/ui/dictionarywindow.h"

#include "common/referencedatabases.h"
#include "dictionary/studylistsaver.h"
#include "dictionary/ui/characterinfowindow.h"
#include "dictionary/ui/resultlistview.h"
#include "input/chartables.h"
#include "platform/audioformat.h"
#include "platform/messages.h"
#include "common/sharedstate.h"
#include "common/speechcomponent.h"
#include "common/ui/speechcontrols.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"
#include "strokes/strokeorderpage.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <utility>

namespace brivola {

namespace {

// Like the helpers after it, this returns a widget owned by `parent`, with its place given in the
// parent's coordinates.
QLineEdit *readOnlyBox(QWidget *parent, QRect place)
{
    auto *box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setGeometry(place);
    return box;
}

QPushButton *button(QWidget *parent, const QString &caption, const QString &tip, QRect place)
{
    auto *b = new QPushButton(caption, parent);
    b->setToolTip(tip);
    b->setGeometry(place);
    return b;
}

QLabel *label(QWidget *parent, const QString &caption, QRect place, bool bold = false)
{
    auto *l = new QLabel(caption, parent);
    l->setGeometry(place);
    if (bold)
        l->setFont(designFont("MS Sans Serif", 8.25, true));
    return l;
}

QGroupBox *frame(QWidget *parent, const QString &caption, QRect place)
{
    auto *f = new QGroupBox(caption, parent);
    f->setGeometry(place);
    return f;
}

QCheckBox *checkBox(QWidget *parent, const QString &caption, QRect place)
{
    auto *c = new QCheckBox(caption, parent);
    c->setGeometry(place);
    return c;
}

// The palette to pick colours from: hues left to right, from light at the top to dark below,
// with a grey scale in the last rows.
QPixmap colorPalette(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // The last eighth of the height holds the grey scale: of 180 rows, 22 are grey and 158
    // coloured.
    const int greyRows = size.height() / 8;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            QColor c;
            if (y >= size.height() - greyRows) {
                // Runs from black at the left edge to white at the right. The max() keeps a
                // picture one pixel wide from dividing by zero.
                const int v = 255 * x / std::max(1, size.width() - 1);
                c = QColor(v, v, v);
            } else {
                const int hue = 359 * x / std::max(1, size.width() - 1);
                // Falls from 235 in the top row to 235 - 190 = 45 in the last coloured row, so
                // pure white and black come from the grey scale alone.
                const int light = 235 - 190 * y / std::max(1, size.height() - greyRows - 1);
                c = QColor::fromHsl(hue, 220, light);
            }
            image.setPixel(x, y, c.rgb());
        }
    }
    return QPixmap::fromImage(image);
}

namespace Captions {
const QString Simplified = QStringLiteral("Simplified characters");
const QString ViewAll = QStringLiteral("View all results");
const QString Exact = QStringLiteral("Exact spelling");
const QString AutoSpeak = QStringLiteral("Auto Speak");
const QString Radicals = QStringLiteral("Radicals");
const QString NoRadicals = QStringLiteral("No radicals");
const QString WithSpaces = QStringLiteral("With spaces");
const QString SimplifiedMark = QStringLiteral("\u7B80"); // the simplified set is shown
const QString TraditionalMark = QStringLiteral("\u7E41");
} // namespace Captions

} // namespace

DictionaryWindow::DictionaryWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("omvandling"));
    setWindowTitle(Caption);
    setAttribute(Qt::WA_DeleteOnClose);
    installFontSubstitutes();

    ReferenceDatabases::open(m_words, ReferenceDatabases::Kind::Words);
    ReferenceDatabases::open(m_characters, ReferenceDatabases::Kind::Characters);
    m_results = std::make_unique<DictionaryResults>(m_words, m_characters);

    auto *menu = new QMenuBar(this);
    QMenu *file = menu->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Return"), this, [this] { close(); }); // closing shows the main window
    QMenu *help = menu->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Help"), this, [] { ShowHelpFile(HelpFile); });
    // The menu bar is a plain child without a layout, so the tabs are moved down, and the window
    // made taller, by its height.
    const int menuHeight = menu->sizeHint().height();

    m_tabs = new QTabWidget(this);
    m_tabs->setGeometry(0, menuHeight, px(10800), px(8700));
    auto *dictionaryPage = new QWidget;
    auto *settingsPage = new QWidget;
    m_tabs->addTab(dictionaryPage, QStringLiteral("Dictionary"));
    m_tabs->addTab(settingsPage, QStringLiteral("Settings"));
    // The click handlers made here use option boxes that the settings tab creates next. That works
    // because they read the members when clicked, not when connected.
    buildDictionaryTab(dictionaryPage);
    buildSettingsTab(settingsPage);
    // Needs both tabs complete, since it goes through the widgets of each.
    nameControls();
    setFixedSize(px(10800), px(8700) + menuHeight);
    CentreWindow(this);

    // A missing or unreadable settings file leaves the design values on show.
    if (OwnSettings::open(m_ownSettings)) {
        if (auto s = DictionarySettingsStore::load(m_ownSettings))
            m_loaded = *s;
    }
    // Comes before setUpVoice(), which reads the restored sliders and flag boxes. The boxes and
    // sliders are not yet connected to the voice, so restoring them cannot reach m_speech before
    // it exists.
    applySettings(m_loaded);
    setUpVoice();
    // Brings the still empty results on show, which settles what is visible: result box or list,
    // start picture, radical columns.
    showResults();
    m_tabs->setCurrentIndex(0);
}

// The child widgets are still alive here, as QWidget's own destructor deletes them later, so
// currentSettings() can read them. After a normal close, storeSettings() returns at once.
DictionaryWindow::~DictionaryWindow()
{
    // Closing stores the settings; a window destroyed without closing stores them here.
    storeSettings();
    // A long list's rows and meanings were many small pieces of memory.
    GiveMemoryBack();
}

void DictionaryWindow::buildDictionaryTab(QWidget *page)
{
    m_resultBox = new QPlainTextEdit(page);
    m_resultBox->setGeometry(twipRect(50, 360, 10545, 3495).translated(0, -px(300)));
    m_resultBox->setFont(designFont("Noto Sans CJK SC", 28));
    m_resultBox->setReadOnly(true);
    m_resultList = new ResultListView(page);
    m_resultList->setObjectName(QStringLiteral("ResultList"));
    // The list lies exactly over the text box; showResults() shows one of the two and hides the
    // other.
    m_resultList->setGeometry(m_resultBox->geometry());
    m_resultList->setFont(m_resultBox->font());
    m_resultList->hide();
    auto *startPicture = new QLabel(Caption, page);
    startPicture->setObjectName(QStringLiteral("Image3"));
    startPicture->setAlignment(Qt::AlignCenter);
    // A picture over the empty result box: clicks reach the box behind it.
    startPicture->setAttribute(Qt::WA_TransparentForMouseEvents);
    startPicture->setFont(designFont("Arial", 20, true));
    startPicture->setGeometry(twipRect(2880, 1500, 5535, 1485).translated(0, -px(300)));
    // Matters for radical and stroke searches, which fill this box even when "View all results" is
    // ticked; word results leave it empty in that mode.
    connect(m_resultBox, &QPlainTextEdit::textChanged, this, [this] {
        if (m_viewAll->isChecked())
            m_resultBox->moveCursor(QTextCursor::Start);
    });

    m_readingBox = readOnlyBox(page, twipRect(45, 3600, 10575, 495));
    m_translationsBox = readOnlyBox(page, twipRect(45, 4080, 5535, 495));
    m_markedReadingBox = readOnlyBox(page, twipRect(5580, 4080, 5040, 495));
    for (int i = 0; i < DictionaryResults::RadicalColumns; ++i) {
        // The columns stand 960 apart: 120, 1080, 2040 and so on.
        const int left = 120 + 960 * i;
        m_strokesButtons[i] = button(page, QStringLiteral("Strokes"), QString(), twipRect(left, 4620, 855, 255));
        m_strokesButtons[i]->setStyleSheet(QStringLiteral("background: rgb(255, 255, 192);"));
        m_strokesButtons[i]->hide();
        m_radicalLabels[i] = new QLabel(page);
        m_radicalLabels[i]->setTextFormat(Qt::PlainText);
        m_radicalLabels[i]->setGeometry(twipRect(left, 4920, 900, 900));
        m_radicalLabels[i]->setAlignment(Qt::AlignCenter);
        m_radicalLabels[i]->setFont(designFont("Noto Sans CJK SC", 26));
        m_radicalLabels[i]->setFrameShape(QFrame::Box);
        m_radicalNumbers[i] = readOnlyBox(page, twipRect(left, 5760, 900, 300));
        // The character code is read from the button's "code" property at the click. showResults()
        // renews that property, so this one connection serves later searches too.
        connect(m_strokesButtons[i], &QPushButton::clicked, this, [i, this] {
            // The page is written before its window is asked for, so the new character is in place
            // when the window comes up.
            StrokeOrderPage::report(StrokeOrderPage::Writehtml(m_strokesButtons[i]->property("code").toString()));
            WindowRegistry::show(StrokeOrderWindowKey);
        });
    }

    label(page, QStringLiteral("English"), twipRect(120, 6360, 1000, 300));
    m_englishSearch = new QLineEdit(page);
    m_englishSearch->setToolTip(QStringLiteral("Search English to Chinese"));
    m_englishSearch->setGeometry(twipRect(1140, 6300, 4200, 420));
    auto *englishStart = button(page, QStringLiteral("Start search"), QStringLiteral("Start the search"), twipRect(5460, 6300, 1500, 420));
    auto *englishMore = button(page, QStringLiteral("Search more"), QStringLiteral("Search for more words with this meaning"), twipRect(7020, 6300, 1500, 420));
    label(page, QStringLiteral("Pinyin"), twipRect(120, 6900, 1000, 300));
    m_pinyinSearch = new QLineEdit(page);
    m_pinyinSearch->setToolTip(QStringLiteral("Search Pinyin to character"));
    m_pinyinSearch->setGeometry(twipRect(1140, 6840, 4200, 420));
    auto *pinyinStart = button(page, QStringLiteral("Start search"), QStringLiteral("Start the search"), twipRect(5460, 6840, 1500, 420));
    auto *pinyinMore = button(page, QStringLiteral("Search more"), QStringLiteral("Search for more words with this meaning"), twipRect(7020, 6840, 1500, 420));
    label(page, QStringLiteral("Radicals and strokes"), twipRect(8640, 6075, 2100, 300));
    m_radicalSearch = new QLineEdit(page);
    m_radicalSearch->setToolTip(QStringLiteral("Search radicals/strokes"));
    m_radicalSearch->setGeometry(twipRect(8640, 6390, 2040, 390));
    auto *radicalAndStrokes = button(page, QStringLiteral("Rad/strokes"),
                            QStringLiteral("Enter radical number and additional number of strokes in the form: 2.3"),
                            twipRect(8640, 6840, 2040, 420));
    auto *radicalOnly = button(page, QStringLiteral("Radical"),
                             QStringLiteral("Enter a radicalnuber and press this button for search after all characters with that radicalnumber"),
                             twipRect(8640, 7440, 1000, 420));
    auto *strokesOnly = button(page, QStringLiteral("Strokes"),
                             QStringLiteral("Enter the total number of strokes in the character and press this button."),
                             twipRect(9680, 7440, 1000, 420));
    radicalAndStrokes->setObjectName(QStringLiteral("Command9"));
    radicalOnly->setObjectName(QStringLiteral("Command11"));
    strokesOnly->setObjectName(QStringLiteral("Command17"));
    englishStart->setObjectName(QStringLiteral("Command5"));
    englishMore->setObjectName(QStringLiteral("Command2"));
    pinyinStart->setObjectName(QStringLiteral("Command4"));
    pinyinMore->setObjectName(QStringLiteral("Command6"));
    connect(radicalAndStrokes, &QPushButton::clicked, this, &DictionaryWindow::searchRadicalAndStrokes);
    connect(radicalOnly, &QPushButton::clicked, this, &DictionaryWindow::searchRadical);
    connect(strokesOnly, &QPushButton::clicked, this, &DictionaryWindow::searchStrokes);
    // The filter handles Enter, the apostrophe, a fresh start on entering a box, and selecting its
    // text on a click.
    for (QLineEdit *box : {m_englishSearch, m_pinyinSearch, m_radicalSearch})
        box->installEventFilter(this);
    connect(englishStart, &QPushButton::clicked, this, &DictionaryWindow::searchEnglish);
    connect(englishMore, &QPushButton::clicked, this, &DictionaryWindow::searchMoreEnglish);
    connect(pinyinStart, &QPushButton::clicked, this, &DictionaryWindow::searchPinyin);
    connect(pinyinMore, &QPushButton::clicked, this, &DictionaryWindow::searchMorePinyin);

    m_speakButton = button(page, QStringLiteral("Listen again"), QStringLiteral("Listen again"), twipRect(120, 7440, 1500, 420));
    connect(m_speakButton, &QPushButton::clicked, this, &DictionaryWindow::speakAgain);
    m_saveButton = button(page, QStringLiteral("Save"), QStringLiteral("Save to study list"), twipRect(1740, 7440, 1000, 420));
    connect(m_saveButton, &QPushButton::clicked, this, &DictionaryWindow::saveToStudyList);
    m_exactToggle = button(page, QStringLiteral("="), QStringLiteral("Togle between wildcard search and exact match"), twipRect(2860, 7440, 500, 420));
    m_scriptToggle = button(page, Captions::SimplifiedMark, QStringLiteral("Simplified or traditional characters"), twipRect(3400, 7440, 500, 420));
    m_scriptToggle->setFont(designFont("Noto Sans CJK SC", 12));
    m_voiceToggle = button(page, QString(), QStringLiteral("Voice on or off"), twipRect(3940, 7440, 1300, 420));
    m_resultsToggle = button(page, QString(), QStringLiteral("One result row or many. Voice function works only with one result line!"), twipRect(5280, 7440, 1300, 420));
    m_infoButton = button(page, QStringLiteral("Info"), QStringLiteral("Character info"), twipRect(6620, 7440, 800, 420));
    m_translatorButton = button(page, QStringLiteral("Translator"), QStringLiteral("Auto Translator"), twipRect(7460, 7440, 1140, 420));
    connect(m_infoButton, &QPushButton::clicked, this, &DictionaryWindow::showCharacterInfo);
    connect(m_translatorButton, &QPushButton::clicked, this, [] { WindowRegistry::show(TranslatorKey); });
    // The toggle buttons hold no state of their own. They flip the box on the settings tab, and
    // its toggled signal renews the caption, so button and box cannot disagree.
    connect(m_exactToggle, &QPushButton::clicked, this, [this] { m_exactSpelling->setChecked(!m_exactSpelling->isChecked()); });
    connect(m_scriptToggle, &QPushButton::clicked, this, [this] { m_simplified->setChecked(!m_simplified->isChecked()); });
    connect(m_voiceToggle, &QPushButton::clicked, this, [this] { m_autoSpeak->setChecked(!m_autoSpeak->isChecked()); });
    // Switching to all results also turns Auto Speak off, and switching back does not turn it on
    // again. Ticking the box on the settings tab leaves Auto Speak alone.
    connect(m_resultsToggle, &QPushButton::clicked, this, [this] {
        const bool all = !m_viewAll->isChecked();
        m_viewAll->setChecked(all);
        if (all)
            m_autoSpeak->setChecked(false);
    });
}

void DictionaryWindow::buildSettingsTab(QWidget *page)
{
    // Set on the page so that the children without a font of their own inherit it.
    page->setFont(designFont("MS Sans Serif", 8.25));
    buildVoiceFrame(page);
    buildCharacterFrame(page);
    buildFontsFrame(page);
    buildColorsFrame(page);
}

void DictionaryWindow::buildCharacterFrame(QWidget *page)
{
    QGroupBox *f = frame(page, QStringLiteral("Chinese characters settings"), twipRect(120, 2400, 7215, 1935));
    f->setObjectName(QStringLiteral("Framechsettings"));
    m_simplified = checkBox(f, Captions::Simplified, twipRect(240, 360, 3000, 330));
    m_viewAll = checkBox(f, Captions::ViewAll, twipRect(240, 780, 3000, 330));
    m_exactSpelling = checkBox(f, Captions::Exact, twipRect(240, 1200, 3000, 330));
    m_autoSpeak = checkBox(f, Captions::AutoSpeak, twipRect(3720, 360, 3000, 330));
    // The radical choice has a group of its own, apart from the colour choice.
    auto *radicalChoice = new QWidget(f);
    radicalChoice->setGeometry(twipRect(3720, 780, 3300, 800));
    // Radio buttons exclude one another among the children of one parent, so the plain widget
    // around these two is enough to make the group.
    m_showRadicals = new QRadioButton(Captions::Radicals, radicalChoice);
    m_showRadicals->setGeometry(twipRect(0, 0, 3000, 330));
    m_hideRadicals = new QRadioButton(Captions::NoRadicals, radicalChoice);
    m_hideRadicals->setGeometry(twipRect(0, 420, 3000, 330));

    // Runs only when the box really changes. applySettings() loads the tables itself when the
    // restored value equals the current one.
    connect(m_simplified, &QCheckBox::toggled, this, [this](bool simplified) {
        if (simplified)
            LoadCharTablesSimplified();
        else
            LoadCharTablesTraditional();
        updateToggleCaptions();
    });
    // A change here renews the captions at once but reaches the results with the next word search,
    // when readOptions() copies the boxes.
    for (QCheckBox *box : {m_viewAll, m_exactSpelling, m_autoSpeak})
        connect(box, &QCheckBox::toggled, this, &DictionaryWindow::updateToggleCaptions);
}

void DictionaryWindow::buildFontsFrame(QWidget *page)
{
    QGroupBox *f = frame(page, QStringLiteral("Fonts"), twipRect(120, 4440, 7215, 1455));
    // The widgets come in as references to member pointers, so one call creates a row and fills
    // the members of that font. The button is returned for the caller to name and connect.
    auto row = [&](int top, const QString &caption, QLineEdit *&name, QLineEdit *&size, QCheckBox *&bold,
                   QCheckBox *&italic) {
        // The button is 375 high and the boxes 285. Starting it (375 - 285) / 2 = 45 higher
        // centres it on the row.
        QPushButton *choose = button(f, caption, QString(), twipRect(120, top - 45, 1500, 375));
        name = new QLineEdit(f);
        name->setReadOnly(true);
        name->setGeometry(twipRect(1700, top, 2000, 285));
        label(f, QStringLiteral("Size"), twipRect(3800, top, 500, 285));
        size = new QLineEdit(f);
        size->setGeometry(twipRect(4320, top, 615, 285));
        bold = checkBox(f, QStringLiteral("Bold"), twipRect(5100, top, 900, 285));
        italic = checkBox(f, QStringLiteral("Italic"), twipRect(6000, top, 1100, 285));
        return choose;
    };
    QPushButton *chinese = row(360, QStringLiteral("Chinese Font"), m_chineseFontName, m_chineseSize, m_chineseBold, m_chineseItalic);
    QPushButton *western = row(960, QStringLiteral("Western Font"), m_westernFontName, m_westernSize, m_westernBold, m_westernItalic);
    chinese->setObjectName(QStringLiteral("Command18"));
    western->setObjectName(QStringLiteral("Command19"));
    connect(chinese, &QPushButton::clicked, this, &DictionaryWindow::chooseChineseFont);
    connect(western, &QPushButton::clicked, this, &DictionaryWindow::chooseWesternFont);
    // Sizes apply while they are typed, when they read as a size the font can take.
    connect(m_chineseSize, &QLineEdit::textChanged, this, &DictionaryWindow::applyChineseFont);
    connect(m_westernSize, &QLineEdit::textChanged, this, &DictionaryWindow::applyWesternFont);
    for (QCheckBox *box : {m_chineseBold, m_chineseItalic})
        connect(box, &QCheckBox::toggled, this, &DictionaryWindow::applyChineseFont);
    for (QCheckBox *box : {m_westernBold, m_westernItalic})
        connect(box, &QCheckBox::toggled, this, &DictionaryWindow::applyWesternFont);
}

void DictionaryWindow::buildColorsFrame(QWidget *page)
{
    QGroupBox *f = frame(page, QStringLiteral("Colors"), twipRect(7440, 480, 3200, 5415));
    m_palette = new QLabel(f);
    m_palette->setGeometry(twipRect(120, 300, 2960, 2700));
    // The picture is made in the label's own size, so a click position in the label is also the
    // pixel position that eventFilter() reads.
    m_palette->setPixmap(colorPalette(m_palette->size()));
    m_palette->setCursor(Qt::CrossCursor);
    m_palette->installEventFilter(this);
    auto *choice = new QWidget(f);
    choice->setGeometry(twipRect(120, 3120, 1700, 900));
    m_pickBackground = new QRadioButton(QStringLiteral("Backgrounds"), choice);
    m_pickBackground->setGeometry(twipRect(0, 0, 1700, 330));
    m_pickText = new QRadioButton(QStringLiteral("Text"), choice);
    m_pickText->setGeometry(twipRect(0, 480, 1700, 330));
    // Gives pickColor() a definite target from the start. The choice is not part of the stored
    // settings.
    m_pickBackground->setChecked(true);
    m_backSwatch = new QFrame(f);
    m_backSwatch->setGeometry(twipRect(1900, 3120, 1100, 330));
    m_textSwatch = new QFrame(f);
    m_textSwatch->setGeometry(twipRect(1900, 3600, 1100, 330));
    for (QFrame *swatch : {m_backSwatch, m_textSwatch}) {
        swatch->setFrameShape(QFrame::Box);
        // A frame does not paint its palette's Window colour unless this is on, and that colour is
        // how applyColors() fills the swatch.
        swatch->setAutoFillBackground(true);
    }
    QPushButton *reset = button(f, QStringLiteral("Reset colors"), QString(), twipRect(120, 4200, 2000, 420));
    reset->setObjectName(QStringLiteral("Command3"));
    connect(reset, &QPushButton::clicked, this, &DictionaryWindow::resetColors);
}

void DictionaryWindow::buildVoiceFrame(QWidget *page)
{
    QGroupBox *f = frame(page, QStringLiteral("Voice settings"), twipRect(120, 480, 7215, 1815));
    f->setObjectName(QStringLiteral("FrameVoice"));
    label(f, QStringLiteral("Voice"), twipRect(120, 360, 495, 255), true);
    m_voiceList = new QComboBox(f);
    m_voiceList->setGeometry(twipRect(840, 330, 2700, 315));
    label(f, QStringLiteral("Rate"), twipRect(120, 720, 855, 255), true);
    m_rateSlider = new QSlider(Qt::Horizontal, f);
    m_rateSlider->setGeometry(twipRect(840, 720, 2700, 315));
    // The range must be set before the value, because a slider clamps to its range: with the
    // default 0 to 99, -3 would become 0.
    m_rateSlider->setRange(DictionarySettings::MinRate, DictionarySettings::MaxRate);
    m_rateSlider->setSingleStep(1);
    m_rateSlider->setPageStep(1);
    m_rateSlider->setValue(-3);
    m_rateSlider->setToolTip(QStringLiteral("Changes voice playback rate"));
    label(f, QStringLiteral("Volume"), twipRect(120, 1080, 735, 255), true);
    m_volumeSlider = new QSlider(Qt::Horizontal, f);
    m_volumeSlider->setGeometry(twipRect(840, 1080, 2700, 315));
    // Set before the value for the same reason: the default range would clamp 100 to 99.
    m_volumeSlider->setRange(DictionarySettings::MinVolume, DictionarySettings::MaxVolume);
    m_volumeSlider->setSingleStep(1);
    m_volumeSlider->setPageStep(5);
    m_volumeSlider->setValue(100);
    m_volumeSlider->setToolTip(QStringLiteral("Changes voice playback volume"));
    label(f, QStringLiteral("Format"), twipRect(3600, 360, 615, 255), true);
    m_formatList = new QComboBox(f);
    m_formatList->setGeometry(twipRect(4200, 330, 2820, 315));
    label(f, QStringLiteral("Audio Output"), twipRect(3600, 680, 615, 375), true)->setWordWrap(true);
    m_outputList = new QComboBox(f);
    m_outputList->setGeometry(twipRect(4200, 720, 2820, 315));
    m_flagAsync = checkBox(f, QStringLiteral("FlagsAsync"), twipRect(120, 1440, 1575, 255));
    m_flagPurge = checkBox(f, QStringLiteral("PurgeBeforeSpeak"), twipRect(1800, 1440, 1800, 255));
    m_flagPunctuation = checkBox(f, QStringLiteral("SpeakPuncuations"), twipRect(3720, 1440, 1900, 255));
    m_withSpaces = checkBox(f, Captions::WithSpaces, twipRect(5760, 1440, 1400, 255));
    // A starting state only; applySettings() overwrites the flags and both sliders with the values
    // in m_loaded.
    m_flagAsync->setChecked(true);
    m_flagPurge->setChecked(true);
}

void DictionaryWindow::nameControls()
{
    // The array copies the pointers as they are now, so a widget created later would enter it as
    // an unset pointer. A new control must be built in one of the tabs before it is listed here.
    const std::pair<QWidget *, const char *> names[] = {
        {m_tabs, "SSTab1"}, {m_englishSearch, "Text6"}, {m_pinyinSearch, "Text8"}, {m_radicalSearch, "Text21"},
        {m_resultBox, "TextBox1"}, {m_readingBox, "Text11"}, {m_markedReadingBox, "Text12"},
        {m_translationsBox, "Text25"}, {m_simplified, "Check1"}, {m_viewAll, "Check2"}, {m_exactSpelling, "Check3"},
        {m_withSpaces, "Wspaces"}, {m_autoSpeak, "AutoSpeak"}, {m_showRadicals, "Option1(0)"},
        {m_hideRadicals, "Option1(1)"}, {m_exactToggle, "Command8"}, {m_scriptToggle, "Command14"},
        {m_voiceToggle, "Command20"}, {m_resultsToggle, "Command21"}, {m_speakButton, "SpeakBtn"},
        {m_saveButton, "Command12"}, {m_infoButton, "Command29"}, {m_translatorButton, "Command27"},
        {m_chineseFontName, "TxtChineseFontName"}, {m_chineseSize, "TxtChineseSize"}, {m_chineseBold, "Check6"},
        {m_chineseItalic, "Check7"}, {m_westernFontName, "TxtWesternFontName"}, {m_westernSize, "TxtwesternSize"},
        {m_westernBold, "Check8"}, {m_westernItalic, "Check9"}, {m_palette, "Picture1"},
        {m_pickBackground, "Radiocolor(0)"}, {m_pickText, "Radiocolor(1)"}, {m_backSwatch, "Shape1"},
        {m_textSwatch, "Shape2"}, {m_voiceList, "VoiceCB"}, {m_formatList, "FormatCB"},
        {m_outputList, "AudioOutputCB"}, {m_rateSlider, "RateSldr"}, {m_volumeSlider, "VolumeSldr"},
        {m_flagAsync, "chkSpFlagAync"}, {m_flagPurge, "chkSpFlagPurgeBeforeSpeak"},
        {m_flagPunctuation, "chkSpFlagNLPSpeakPunc"}};
    for (const auto &[widget, name] : names)
        widget->setObjectName(QLatin1String(name));
    for (int i = 0; i < DictionaryResults::RadicalColumns; ++i) {
        m_strokesButtons[i]->setObjectName(QStringLiteral("CmdStrokes(%1)").arg(i));
        m_radicalLabels[i]->setObjectName(QStringLiteral("Rad(%1)").arg(i));
        m_radicalNumbers[i]->setObjectName(QStringLiteral("radnr(%1)").arg(i));
    }
}

void DictionaryWindow::setUpVoice()
{
    // The options are looked up by the window's object name, so the constructor must have set that
    // name by now. As a child of the window, the component is deleted with it.
    m_speech = new SpeechComponent(SpeechOptions::forWindow(objectName()), this);
    connect(m_speech, &SpeechComponent::streamEnded, this, [this] {
        // Speech may end after the window has closed; then there is nothing to tidy.
        if (!isVisible())
            return;
        // textCursor() returns a copy, so the cleared selection takes effect only when the cursor
        // is set back.
        QTextCursor c = m_resultBox->textCursor();
        c.clearSelection();
        m_resultBox->setTextCursor(c);
        // Not the learner entering the box: the result stays on show.
        m_englishSearch->setFocus(Qt::OtherFocusReason);
    });
    connect(m_speech, &SpeechComponent::speakingStateChanged, this, [this] { m_speakButton->setEnabled(m_speech->hasVoice()); });
    // Keeps the list in step when the voice changes elsewhere. SelectVoice hangs on activated,
    // which a change from code does not emit, so the voice is not selected twice; the blocker
    // silences the list's other signals.
    connect(m_speech, &SpeechComponent::voiceEntryChanged, this, [this](int entry) {
        const QSignalBlocker block(m_voiceList);
        m_voiceList->setCurrentIndex(entry);
    });

    FillFormats(m_formatList);
    // Comes before the lists are filled, since they are read from the component. Its result
    // decides below which controls are usable.
    const bool voice = m_speech->InitVoice();
    fillVoiceList(m_voiceList, *m_speech);
    fillOutputList(m_outputList, *m_speech);
    // The sliders and boxes are connected further down, so the values that applySettings()
    // restored are handed to the voice by hand here.
    if (voice) {
        m_speech->ApplyRate(m_rateSlider->value());
        m_speech->ApplyVolume(m_volumeSlider->value());
        // Must come before SelectAudioOutput(), which is given the format that the list shows.
        selectFormat(m_formatList, AudioFormats::Stereo48kHz16Bit);
        m_speech->SelectAudioOutput(m_outputList->currentIndex(), chosenFormat(m_formatList));
        m_speech->setFlags(currentSettings().voiceFlags());
        m_speech->SetSpeakingState(false, false);
    }
    // Without a voice the window works on, silent.
    for (QWidget *w : std::initializer_list<QWidget *>{m_voiceList, m_formatList, m_rateSlider, m_volumeSlider,
                                                       m_flagAsync, m_flagPurge, m_flagPunctuation, m_speakButton})
        w->setEnabled(voice);
    // Checked apart from the voice, because outputs can be missing although a voice was found.
    if (!m_speech->outputsAvailable())
        m_outputList->setEnabled(false);

    // The lists use activated, which fires for the learner's own choice and not when code changes
    // the index.
    connect(m_voiceList, &QComboBox::activated, m_speech, &SpeechComponent::SelectVoice);
    connect(m_outputList, &QComboBox::activated, this,
            [this](int index) { m_speech->SelectAudioOutput(index, chosenFormat(m_formatList)); });
    connect(m_formatList, &QComboBox::activated, this, [this] { m_speech->SelectAudioFormat(chosenFormat(m_formatList)); });
    connect(m_rateSlider, &QSlider::valueChanged, m_speech, &SpeechComponent::ApplyRate);
    connect(m_volumeSlider, &QSlider::valueChanged, m_speech, &SpeechComponent::ApplyVolume);
    const std::pair<QCheckBox *, int> flagBoxes[] = {{m_flagAsync, SpeakFlag::Async},
                                                     {m_flagPurge, SpeakFlag::PurgeBeforeSpeak},
                                                     {m_flagPunctuation, SpeakFlag::SpeakPunctuation}};
    // `bit = bit` makes a copy for the lambda, since before C++20 a structured binding cannot be
    // captured by name. With m_speech as the context, the connection ends when the component goes.
    for (const auto &[box, bit] : flagBoxes)
        connect(box, &QCheckBox::toggled, m_speech, [this, bit = bit](bool ticked) { m_speech->ToggleSpeakFlag(ticked, bit); });
}

// Works out the captions from the boxes alone, so it can be called at any time. A button shows the
// present state, not what a click would do: "=" means exact spelling is on now.
void DictionaryWindow::updateToggleCaptions()
{
    m_exactToggle->setText(m_exactSpelling->isChecked() ? QStringLiteral("=") : QStringLiteral("~"));
    m_scriptToggle->setText(m_simplified->isChecked() ? Captions::SimplifiedMark : Captions::TraditionalMark);
    m_voiceToggle->setText(m_autoSpeak->isChecked() ? QStringLiteral("Voice on") : QStringLiteral("Voice off"));
    m_voiceToggle->setIcon(style()->standardIcon(m_autoSpeak->isChecked() ? QStyle::SP_MediaVolume : QStyle::SP_MediaVolumeMuted));
    m_resultsToggle->setText(m_viewAll->isChecked() ? QStringLiteral("All results") : QStringLiteral("One result"));
}

void DictionaryWindow::applySettings(const DictionarySettings &s)
{
    // The boxes' own handlers apply what they restore (character tables, fonts).
    if (m_simplified->isChecked() == s.simplified) {
        if (s.simplified)
            LoadCharTablesSimplified();
        else
            LoadCharTablesTraditional();
    }
    m_simplified->setChecked(s.simplified);
    m_viewAll->setChecked(s.viewAll);
    m_exactSpelling->setChecked(s.exactSpelling);
    m_withSpaces->setChecked(s.withSpaces);
    m_autoSpeak->setChecked(s.autoSpeech);
    (s.showRadicals ? m_showRadicals : m_hideRadicals)->setChecked(true);

    m_chineseFontName->setText(s.chineseFont);
    m_westernFontName->setText(s.westernFont);
    m_chineseBold->setChecked(s.chineseBold);
    m_chineseItalic->setChecked(s.chineseItalic);
    m_westernBold->setChecked(s.westernBold);
    m_westernItalic->setChecked(s.westernItalic);
    // Text that differs from the present one fires textChanged and applies the font at once; the
    // explicit calls below cover the name and the values that did not change.
    m_chineseSize->setText(s.chineseSize);
    m_westernSize->setText(s.westernSize);
    applyChineseFont();
    applyWesternFont();

    m_backColor = s.backColor;
    m_textColor = s.textColor;
    applyColors();

    m_rateSlider->setValue(s.speechRate);
    m_volumeSlider->setValue(s.speechVolume);
    m_flagAsync->setChecked(s.flagAsync);
    m_flagPurge->setChecked(s.flagPurge);
    m_flagPunctuation->setChecked(s.flagSpeakPunc);
    // Needed when no box changed above: no signal has come then, and some toggle buttons were
    // created without a caption.
    updateToggleCaptions();
}

DictionarySettings DictionaryWindow::currentSettings() const
{
    // Starts from the loaded values, so a setting that is not filled in below is saved as it was
    // read and not reset.
    DictionarySettings s = m_loaded;
    s.chineseFont = m_chineseFontName->text();
    // Stored as typed, even if it does not read as a size; applyFont() then leaves the size in use
    // unchanged.
    s.chineseSize = m_chineseSize->text();
    s.chineseBold = m_chineseBold->isChecked();
    s.chineseItalic = m_chineseItalic->isChecked();
    s.westernFont = m_westernFontName->text();
    s.westernSize = m_westernSize->text();
    s.westernBold = m_westernBold->isChecked();
    s.westernItalic = m_westernItalic->isChecked();
    s.backColor = m_backColor;
    s.textColor = m_textColor;
    s.simplified = m_simplified->isChecked();
    s.viewAll = m_viewAll->isChecked();
    s.showRadicals = m_showRadicals->isChecked();
    s.exactSpelling = m_exactSpelling->isChecked();
    s.speechRate = m_rateSlider->value();
    s.speechVolume = m_volumeSlider->value();
    s.flagAsync = m_flagAsync->isChecked();
    s.flagPurge = m_flagPurge->isChecked();
    s.flagSpeakPunc = m_flagPunctuation->isChecked();
    s.withSpaces = m_withSpaces->isChecked();
    s.autoSpeech = m_autoSpeak->isChecked();
    return s;
}

void DictionaryWindow::applyFont(QLineEdit *name, QLineEdit *size, QCheckBox *bold, QCheckBox *italic, QWidget *target)
{
    // Starts from the font in use, so an empty name or an unreadable size leaves that part as it
    // is.
    QFont f = target->font();
    if (const QString family = name->text().trimmed(); !family.isEmpty()) {
        QStringList families{family};
        if (target == m_resultBox)
            families.append(QStringLiteral("Noto Sans CJK SC")); // for the glyphs the font lacks
        f.setFamilies(families);
    }
    // While a size is being typed, the text may not be a size yet. Nothing comes back then, and
    // the old size stays.
    if (std::optional<double> points = DictionarySettings::fontSize(size->text()))
        f.setPointSizeF(*points);
    f.setBold(bold->isChecked());
    f.setItalic(italic->isChecked());
    target->setFont(f);
}

// The list view takes over the whole font of the result box. The radical labels take the families
// alone and keep their own size, because their boxes do not grow with the font.
void DictionaryWindow::applyChineseFont()
{
    applyFont(m_chineseFontName, m_chineseSize, m_chineseBold, m_chineseItalic, m_resultBox);
    m_resultList->setFont(m_resultBox->font());
    for (QLabel *radical : m_radicalLabels) {
        QFont r = radical->font();
        r.setFamilies(m_resultBox->font().families());
        radical->setFont(r);
    }
}

void DictionaryWindow::applyWesternFont()
{
    applyFont(m_westernFontName, m_westernSize, m_westernBold, m_westernItalic, m_englishSearch);
}

bool DictionaryWindow::chooseFont(const QString &title, QWidget *target, QLineEdit *name, QLineEdit *size,
                                  QCheckBox *bold, QCheckBox *italic)
{
    bool ok = false;
    // The dialog opens on the font in use. Cancelling returns before any box is touched.
    const QFont chosen = QFontDialog::getFont(&ok, target->font(), this, title);
    if (!ok)
        return false;
    // The name goes first because the lines below can fire signals that apply the font at once,
    // and these should find the new family. If the family alone changed, no signal comes, so the
    // callers apply the font after a successful choice.
    name->setText(chosen.family());
    bold->setChecked(chosen.bold());
    italic->setChecked(chosen.italic());
    size->setText(QString::number(chosen.pointSizeF()));
    return true;
}

void DictionaryWindow::chooseChineseFont()
{
    if (chooseFont(QStringLiteral("Chinese Font"), m_resultBox, m_chineseFontName, m_chineseSize, m_chineseBold, m_chineseItalic))
        applyChineseFont();
}

void DictionaryWindow::chooseWesternFont()
{
    if (chooseFont(QStringLiteral("Western Font"), m_englishSearch, m_westernFontName, m_westernSize, m_westernBold, m_westernItalic))
        applyWesternFont();
}

// A plain colour has red in the lowest byte, then green, then blue: 255 is pure red and 16711680
// (255 * 65536) pure blue. For a system colour the lowest byte is an index instead, and an index
// not listed below gets the window colour.
QColor DictionaryWindow::resolveColor(qint64 value) const
{
    if (!DictionarySettings::isSystemColor(value))
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    const QPalette system = QApplication::palette();
    switch (value & 0xFF) {
    case 1: // the desktop
        return QColor(58, 110, 165);
    case 5: // window background
        return system.color(QPalette::Base);
    case 8: // window text
        return system.color(QPalette::Text);
    default:
        return system.color(QPalette::Window);
    }
}

void DictionaryWindow::applyColors()
{
    const QColor back = resolveColor(m_backColor);
    const QColor text = resolveColor(m_textColor);
    auto paint = [&](QWidget *w, QPalette::ColorRole backRole, QPalette::ColorRole textRole) {
        // Works on a copy of the widget's palette, so roles other than these two keep their
        // colours.
        QPalette p = w->palette();
        p.setColor(backRole, back);
        p.setColor(textRole, text);
        w->setPalette(p);
    };
    // findChildren() goes through both tabs, so the boxes on the settings page are coloured too.
    // m_resultList is named outright, so its colours do not depend on its base class.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QComboBox *>(w)
            || w == m_resultList)
            paint(w, QPalette::Base, QPalette::Text);
    }
    for (QLabel *radical : m_radicalLabels) {
        // A label leaves its background unpainted by default. It also uses the Window roles, where
        // the boxes above use Base and Text.
        radical->setAutoFillBackground(true);
        paint(radical, QPalette::Window, QPalette::WindowText);
    }
    for (auto [swatch, colour] : {std::pair{m_backSwatch, back}, std::pair{m_textSwatch, text}}) {
        QPalette p = swatch->palette();
        p.setColor(QPalette::Window, colour);
        swatch->setPalette(p);
    }
}

void DictionaryWindow::resetColors()
{
    // The members keep the stored form of a colour, not a QColor; resolveColor() works it out
    // again each time the colours are applied.
    m_backColor = DictionarySettings::DesktopColor;
    m_textColor = DictionarySettings::WindowBackgroundColor;
    applyColors();
}

void DictionaryWindow::pickColor(QColor color)
{
    // The reverse of resolveColor() for plain colours: red 10, green 20, blue 30 gives 10 + 20 *
    // 256 + 30 * 65536 = 1971210.
    const qint64 value = qint64(color.red()) | (qint64(color.green()) << 8) | (qint64(color.blue()) << 16);
    (m_pickBackground->isChecked() ? m_backColor : m_textColor) = value;
    applyColors();
}

// Called at the start of a word search. A box changed later leaves the results on show as they
// are.
void DictionaryWindow::readOptions()
{
    DictionaryOptions &o = m_results->options;
    o.exact = m_exactSpelling->isChecked();
    o.allResults = m_viewAll->isChecked();
    o.simplified = m_simplified->isChecked();
    o.withSpaces = m_withSpaces->isChecked();
    o.radicals = m_showRadicals->isChecked();
    o.autoSpeak = m_autoSpeak->isChecked();
}

// Takes its mode from the options of the last word search and not from the live box, so the view
// fits the results held even if "View all results" has been switched since.
void DictionaryWindow::showResults()
{
    const DictionaryResults &r = *m_results;
    // All results are listed in the list view, which draws only the lines on screen.
    const bool list = r.options.allResults;
    // The list gets a line count and a function that fetches a line from m_results when needed.
    // Once the results change, count and function no longer match, so a change must be followed by
    // this call or by clear().
    if (list)
        m_resultList->setLines(r.listLineCount(), [results = m_results.get()](int line) { return results->listLine(line); });
    else
        m_resultList->clear();
    m_resultList->setVisible(list);
    m_resultBox->setVisible(!list);
    // The results separate lines with CR LF and the box gets plain LF. `r` is const and replace()
    // works in place, hence the copy.
    m_resultBox->setPlainText(list ? QString() : QString(r.resultText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_readingBox->setText(r.reading);
    m_markedReadingBox->setText(r.markedReading);
    m_translationsBox->setText(r.translations);
    // setText() leaves the cursor at the end, so a text longer than the box would show its tail.
    m_readingBox->setCursorPosition(0);
    m_translationsBox->setCursorPosition(0);
    // The start picture has no member of its own and is found by name; renaming it would make this
    // return null.
    findChild<QLabel *>(QStringLiteral("Image3"))->setVisible(r.startPictureVisible);
    for (int i = 0; i < DictionaryResults::RadicalColumns; ++i) {
        const RadicalColumn &c = r.columns[static_cast<size_t>(i)];
        m_radicalNumbers[i]->setText(c.radnr);
        m_radicalLabels[i]->setText(c.radical);
        // Label and button are decided separately: a column can show its radical without offering
        // stroke order.
        m_radicalLabels[i]->setVisible(!c.radnr.isEmpty());
        m_strokesButtons[i]->setVisible(!c.strokesCode.isEmpty());
        m_strokesButtons[i]->setProperty("code", c.strokesCode);
    }
}

void DictionaryWindow::speakIfWanted()
{
    if (m_results->wantsSpeech())
        speakAgain();
}

// Tests the result box, which stays empty when all results are listed, so nothing is spoken in
// that mode. What is spoken is the speech text of the result, not the text in the box.
void DictionaryWindow::speakAgain()
{
    if (m_resultBox->toPlainText().isEmpty())
        return;
    m_speech->SpeakOrResume(m_results->speechText);
}

void DictionaryWindow::clearResults()
{
    m_results->clearShown();
    // Once a radical search has been made, the picture gives way even if the search finds nothing.
    m_results->startPictureVisible = false;
    showResults();
}

void DictionaryWindow::runSearch(void (DictionaryResults::*search)(const QString &), const QLineEdit *box)
{
    // The options must be in place before the search, which works from them, and showResults()
    // relies on the same ones afterwards.
    readOptions();
    ((*m_results).*search)(box->text());
    showResults();
    // Comes after showResults() because speakAgain() looks at the text in the result box.
    speakIfWanted();
}

void DictionaryWindow::searchEnglish() { runSearch(&DictionaryResults::searchEnglish, m_englishSearch); }
void DictionaryWindow::searchMoreEnglish() { runSearch(&DictionaryResults::searchMoreEnglish, m_englishSearch); }
void DictionaryWindow::searchPinyin() { runSearch(&DictionaryResults::searchPinyin, m_pinyinSearch); }
void DictionaryWindow::searchMorePinyin() { runSearch(&DictionaryResults::searchMorePinyin, m_pinyinSearch); }

// Switches to the text box itself, because showResults() may have left the list view up: these
// searches do not renew the options, so "all results" from the last word search can still hold.
void DictionaryWindow::showCharacterLines(const CharacterSearch::Result &found)
{
    m_resultList->clear();
    m_resultList->hide();
    m_resultBox->show();
    m_resultBox->setPlainText(QString(found.lines).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // An incomplete result still shows its lines, but it gets no count and the focus stays where
    // it was.
    if (!found.complete)
        return;
    m_readingBox->setText(found.countLine());
    // The focus moves to the lines so that the keys scroll them. The result box has no event
    // filter, so this does not clear the search boxes.
    m_resultBox->setFocus();
    m_resultBox->moveCursor(QTextCursor::Start);
}

// An empty entry still clears the window. The test comes after clearResults() here and in
// searchRadicalAndStrokes().
void DictionaryWindow::searchRadical()
{
    clearResults();
    if (!m_radicalSearch->text().isEmpty())
        showCharacterLines(CharacterSearch::byRadical(m_characters, m_radicalSearch->text()));
}

void DictionaryWindow::searchRadicalAndStrokes()
{
    clearResults();
    if (!m_radicalSearch->text().isEmpty())
        showCharacterLines(CharacterSearch::byRadicalAndStrokes(m_characters, m_radicalSearch->text()));
}

void DictionaryWindow::searchStrokes()
{
    // Here an empty entry leaves the window untouched, unlike in the two radical searches.
    if (m_radicalSearch->text().isEmpty())
        return;
    m_results->startPictureVisible = false;
    findChild<QLabel *>(QStringLiteral("Image3"))->hide();
    showCharacterLines(CharacterSearch::byStrokes(m_characters, m_radicalSearch->text()));
}

// Does nothing unless one word is on show. The codes come from the last search, but the script
// follows the box as it stands now, so the pop-up can differ in script from the result.
void DictionaryWindow::showCharacterInfo()
{
    // A word found by English or by pinyin, shown on its own.
    if (m_results->infoCodes.isEmpty() || m_viewAll->isChecked())
        return;
    CharacterInfoWindow::showFor(m_results->infoCodes, m_simplified->isChecked());
}

void DictionaryWindow::saveToStudyList()
{
    using StudyListSaver::Outcome;
    switch (m_results->saveState()) {
    case DictionaryResults::SaveState::NothingShown:
        Messages::show(StudyListSaver::Texts::NothingToSave);
        return;
    case DictionaryResults::SaveState::Saved:
        Messages::show(StudyListSaver::Texts::AlreadySaved);
        return;
    case DictionaryResults::SaveState::Ready:
        break;
    }
    // The list the main window shows is the one the word goes to.
    const QString table = shared().CurrentList;
    // Opened for this one save and gone at the end of the function. If opening fails, save() finds
    // the database closed and returns the reason in the outcome.
    Database list;
    WordDatabase::open(list);
    // The reading and meanings are taken from the boxes as shown, while the characters are looked
    // up again from their codes in the script that is ticked now.
    const Outcome outcome = StudyListSaver::save(list, table, m_characters, m_results->infoCodes,
                                                 m_simplified->isChecked(), m_markedReadingBox->text(),
                                                 m_translationsBox->text());
    if (outcome.status == Outcome::Status::Saved) {
        // Makes saveState() answer Saved, so a second click gets the "already saved" message and
        // adds no second row. A failed save leaves the state alone and can be tried again.
        m_results->markSaved();
        SharedState::currentListChanged();
    }
    // A plain save gives an empty message and stays silent. A save with shortened meanings
    // succeeds too but tells the learner.
    if (const QString message = outcome.message(table); !message.isEmpty())
        Messages::show(message);
}

// Clearing the boxes does not stop at the results: clearShown() and showResults() empty the window
// as well, so an old word never stands beside a new entry.
void DictionaryWindow::searchBoxEntered(QLineEdit *box)
{
    // The English box keeps its text; the others start empty.
    if (box != m_englishSearch)
        m_englishSearch->clear();
    m_pinyinSearch->clear();
    m_radicalSearch->clear();
    m_results->clearShown();
    showResults();
}

bool DictionaryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_palette && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        const QImage image = m_palette->pixmap().toImage();
        // A press on the label outside the picture picks nothing, but it is consumed all the same.
        if (image.valid(at))
            pickColor(image.pixelColor(at));
        return true;
    }
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Goes by the character typed and not by the key, so it holds for any keyboard layout. The
        // press is consumed before the box sees it.
        if (key->text() == QStringLiteral("'"))
            return true;
        // The radical box is left out because it has three different searches; its learner picks
        // one by button.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && box != m_radicalSearch) {
            if (box == m_englishSearch) {
                searchEnglish();
                // The next word typed replaces this one.
                m_englishSearch->selectAll();
            } else {
                searchPinyin();
            }
            return true;
        }
        break;
    }
    case QEvent::FocusIn: {
        // Only the learner entering a box starts afresh: coming back to the window (Alt+Tab),
        // the end of speech or a search moving the focus keep the result on show.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // A focus set from code, such as the one after speech ends, carries another reason and so
        // passes through without clearing anything.
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason)
            searchBoxEntered(box);
        break;
    }
    case QEvent::MouseButtonPress:
        // After the box has placed its caret.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
        break;
    default:
        break;
    }
    // Focus and mouse events go on to the box, which still has to place its caret and draw its
    // focus.
    return QWidget::eventFilter(watched, event);
}

void DictionaryWindow::storeSettings()
{
    // Closing also deletes the window, so both closeEvent() and the destructor come here; the flag
    // makes the second call do nothing.
    if (m_settingsStored)
        return;
    // Set before the attempt, so a failed save is not repeated until the window has been shown
    // again.
    m_settingsStored = true;
    // If the settings could not be opened at the start, one more attempt is made here.
    if (m_ownSettings.isOpen() || OwnSettings::open(m_ownSettings))
        DictionarySettingsStore::save(m_ownSettings, currentSettings());
}

void DictionaryWindow::showEvent(QShowEvent *event)
{
    // The registry is asked at each showing, so a translator registered after this window was
    // built is still noticed.
    QWidget::showEvent(event);
    // The translator lights the button up once it is part of the program.
    m_translatorButton->setEnabled(WindowRegistry::has(TranslatorKey));
    if (!m_firstTabSelected) {
        m_firstTabSelected = true;
        m_tabs->setCurrentIndex(0);
    }
    // Changes made from now on count as unsaved, so the next close stores them.
    m_settingsStored = false;
}

void DictionaryWindow::closeEvent(QCloseEvent *event)
{
    storeSettings();
    // The end of speech may be reported after the window is gone from the screen, which is why the
    // streamEnded handler tests isVisible().
    m_speech->StopSpeech();
    event->accept();
    // There may be no main window to return to, so the hooks can be null.
    if (MainWindowHooks *hooks = MainWindowHooks::instance())
        hooks->showMain();
}

// Registers a function that makes the window and not a window, so nothing is built or opened at
// this point.
void registerDictionaryWindows()
{
    WindowRegistry::add(QStringLiteral("dictionary"), [] { return new DictionaryWindow; });
}

} // namespace brivola
