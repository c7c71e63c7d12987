#include "dictionary/ui/dictionarywindow.h"

#include "dictionary/charactersearch.h"
#include "dictionary/referencedatabases.h"
#include "dictionary/studylistsaver.h"
#include "input/chartables.h"
#include "common/sharedstate.h"
#include "common/speechcomponent.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <utility>

namespace brivola {

namespace {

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

} // namespace

DictionaryWindow::DictionaryWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("omvandling"));
    setWindowTitle(Caption);
    setAttribute(Qt::WA_DeleteOnClose);
    installFontSubstitutes();

    // The list that "Save to study list" adds to is the one current at opening.
    m_listTable = shared().CurrentList;
    shared().CurrentList = QStringLiteral("List1");
    ReferenceDatabases::open(m_words, ReferenceDatabases::Kind::Words);
    ReferenceDatabases::open(m_characters, ReferenceDatabases::Kind::Characters);
    m_results = std::make_unique<DictionaryResults>(m_words, m_characters);

    auto *menu = new QMenuBar(this);
    QMenu *file = menu->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Return"), this, [this] { close(); });
    QMenu *help = menu->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Help"), this, [] { ShowHelpFile(QStringLiteral("omvandling.rtf")); });
    const int menuHeight = menu->sizeHint().height();

    m_tabs = new QTabWidget(this);
    m_tabs->setGeometry(0, menuHeight, px(10800), px(8700));
    auto *dictionaryPage = new QWidget;
    auto *settingsPage = new QWidget;
    m_tabs->addTab(dictionaryPage, QStringLiteral("Dictionary"));
    m_tabs->addTab(settingsPage, QStringLiteral("Settings"));
    buildDictionaryTab(dictionaryPage);
    buildSettingsTab(settingsPage);
    nameControls();
    setFixedSize(px(10800), px(8700) + menuHeight);

    m_speech = new SpeechComponent(SpeechOptions::forWindow(objectName()), this);
    connect(m_speech, &SpeechComponent::streamEnded, this, [this] {
        QTextCursor c = m_resultBox->textCursor();
        c.clearSelection();
        m_resultBox->setTextCursor(c);
        m_focusFromSpeech = true;
        m_englishSearch->setFocus();
    });

    if (OwnSettings::open(m_ownSettings)) {
        if (auto s = DictionarySettingsStore::load(m_ownSettings))
            m_loaded = *s;
    }
    applySettings(m_loaded);
    m_speech->InitVoice();
    m_speech->ApplyRate(m_loaded.speechRate);
    m_speech->ApplyVolume(m_loaded.speechVolume);
    m_tabs->setCurrentIndex(0);
}

DictionaryWindow::~DictionaryWindow() = default;

void DictionaryWindow::buildDictionaryTab(QWidget *page)
{
    m_resultBox = new QPlainTextEdit(page);
    m_resultBox->setGeometry(twipRect(50, 360, 10545, 3495).translated(0, -px(300)));
    m_resultBox->setFont(designFont("Noto Sans CJK SC", 28));
    m_resultBox->setReadOnly(true);
    m_startPicture = new QLabel(QStringLiteral("Chinese dictionary"), page);
    m_startPicture->setAlignment(Qt::AlignCenter);
    m_startPicture->setFont(designFont("Arial", 20, true));
    m_startPicture->setGeometry(twipRect(2880, 1500, 5535, 1485).translated(0, -px(300)));
    connect(m_resultBox, &QPlainTextEdit::textChanged, this, [this] {
        if (m_viewAll->isChecked())
            m_resultBox->moveCursor(QTextCursor::Start);
    });

    m_readingBox = readOnlyBox(page, twipRect(45, 3600, 10575, 495));
    m_translationsBox = readOnlyBox(page, twipRect(45, 4080, 5535, 495));
    m_markedReadingBox = readOnlyBox(page, twipRect(5520, 4080, 5100, 495));
    for (int i = 0; i < DictionaryResults::RadicalColumns; ++i) {
        const int left = 120 + 960 * i;
        m_strokesButtons[i] = button(page, QStringLiteral("Strokes"), QString(), twipRect(left, 4620, 855, 255));
        m_strokesButtons[i]->hide();
        m_radicalLabels[i] = new QLabel(page);
        m_radicalLabels[i]->setGeometry(twipRect(left, 4920, 900, 900));
        m_radicalLabels[i]->setAlignment(Qt::AlignCenter);
        m_radicalLabels[i]->setFont(designFont("Noto Sans CJK SC", 26));
        m_radicalLabels[i]->setFrameShape(QFrame::Box);
        m_radicalNumbers[i] = readOnlyBox(page, twipRect(left, 5760, 900, 375));
        connect(m_strokesButtons[i], &QPushButton::clicked, this, [i, this] {
            if (QWidget *w = WindowRegistry::show(QStringLiteral("strokeorder")))
                w->setProperty("strokeCode", m_strokesButtons[i]->property("code"));
        });
    }

    auto *english = new QLabel(QStringLiteral("English"), page);
    english->setGeometry(twipRect(120, 6360, 1000, 300));
    m_englishSearch = new QLineEdit(page);
    m_englishSearch->setToolTip(QStringLiteral("Search English to Chinese"));
    m_englishSearch->setGeometry(twipRect(1140, 6300, 4200, 420));
    auto *englishStart = button(page, QStringLiteral("Start search"), QStringLiteral("Start the search"), twipRect(5460, 6300, 1500, 420));
    auto *englishMore = button(page, QStringLiteral("Search more"), QStringLiteral("Search for more words with this meaning"), twipRect(7020, 6300, 1500, 420));
    auto *pinyin = new QLabel(QStringLiteral("Pinyin"), page);
    pinyin->setGeometry(twipRect(120, 6900, 1000, 300));
    m_pinyinSearch = new QLineEdit(page);
    m_pinyinSearch->setToolTip(QStringLiteral("Search Pinyin to character"));
    m_pinyinSearch->setGeometry(twipRect(1140, 6840, 4200, 420));
    auto *pinyinStart = button(page, QStringLiteral("Start search"), QStringLiteral("Start the search"), twipRect(5460, 6840, 1500, 420));
    auto *pinyinMore = button(page, QStringLiteral("Search more"), QStringLiteral("Search for more words with this meaning"), twipRect(7020, 6840, 1500, 420));
    auto *radicals = new QLabel(QStringLiteral("Radicals and strokes"), page);
    radicals->setGeometry(twipRect(8640, 6060, 2100, 300));
    m_radicalSearch = new QLineEdit(page);
    m_radicalSearch->setToolTip(QStringLiteral("Search radicals/strokes"));
    m_radicalSearch->setGeometry(twipRect(8640, 6300, 2040, 420));
    auto *radicalAndStrokes = button(page, QStringLiteral("Rad/strokes"),
                            QStringLiteral("Enter radical number and additional number of strokes in the form: 2.3"),
                            twipRect(8640, 6840, 2040, 420));
    auto *radicalOnly = button(page, QStringLiteral("Radical"),
                             QStringLiteral("Enter a radicalnuber and press this button for search after all characters with that radicalnumber"),
                             twipRect(8640, 7440, 1000, 420));
    auto *strokesOnly = button(page, QStringLiteral("Strokes"),
                             QStringLiteral("Enter the total number of strokes in the character and press this button."),
                             twipRect(9680, 7440, 1000, 420));
    connect(radicalAndStrokes, &QPushButton::clicked, this, &DictionaryWindow::searchRadicalAndStrokes);
    connect(radicalOnly, &QPushButton::clicked, this, &DictionaryWindow::searchRadical);
    connect(strokesOnly, &QPushButton::clicked, this, &DictionaryWindow::searchStrokes);
    for (QLineEdit *box : {m_englishSearch, m_pinyinSearch, m_radicalSearch})
        box->installEventFilter(this);
    connect(englishStart, &QPushButton::clicked, this, &DictionaryWindow::searchEnglish);
    connect(englishMore, &QPushButton::clicked, this, &DictionaryWindow::searchMoreEnglish);
    connect(pinyinStart, &QPushButton::clicked, this, &DictionaryWindow::searchPinyin);
    connect(pinyinMore, &QPushButton::clicked, this, &DictionaryWindow::searchMorePinyin);

    auto *speak = button(page, QStringLiteral("Listen again"), QString(), twipRect(120, 7440, 1500, 420));
    connect(speak, &QPushButton::clicked, this, &DictionaryWindow::speakAgain);
    auto *save = button(page, QStringLiteral("Save"), QStringLiteral("Save to study list"), twipRect(1740, 7440, 1000, 420));
    connect(save, &QPushButton::clicked, this, &DictionaryWindow::saveToStudyList);
    m_exactToggle = button(page, QStringLiteral("="), QStringLiteral("Togle between wildcard search and exact match"), twipRect(2860, 7440, 500, 420));
    m_voiceToggle = button(page, QString(), QStringLiteral("Voice on or off"), twipRect(3480, 7440, 1300, 420));
    m_resultsToggle = button(page, QString(), QStringLiteral("One result row or many. Voice function works only with one result line!"), twipRect(4900, 7440, 1300, 420));
    auto *info = button(page, QStringLiteral("Info"), QStringLiteral("Character info"), twipRect(6320, 7440, 900, 420));
    auto *translator = button(page, QStringLiteral("Translator"), QStringLiteral("Auto Translator"), twipRect(7340, 7440, 1300, 420));
    connect(info, &QPushButton::clicked, this, [this] {
        if (!m_englishSearch->text().isEmpty() && !m_viewAll->isChecked())
            WindowRegistry::show(QStringLiteral("FrmInfo"));
    });
    // The translator opens without any check; this window stays as it is.
    translator->setEnabled(WindowRegistry::has(QStringLiteral("translator")));
    connect(translator, &QPushButton::clicked, this, [] { WindowRegistry::show(QStringLiteral("translator")); });
    connect(m_exactToggle, &QPushButton::clicked, this, [this] { m_exactSpelling->setChecked(!m_exactSpelling->isChecked()); });
    connect(m_voiceToggle, &QPushButton::clicked, this, [this] { m_autoSpeak->setChecked(!m_autoSpeak->isChecked()); });
    connect(m_resultsToggle, &QPushButton::clicked, this, [this] {
        const bool all = !m_viewAll->isChecked();
        m_viewAll->setChecked(all);
        if (all)
            m_autoSpeak->setChecked(false);
    });
}

void DictionaryWindow::buildSettingsTab(QWidget *page)
{
    auto *frame = new QGroupBox(QStringLiteral("Chinese characters settings"), page);
    frame->setGeometry(twipRect(240, 240, 5000, 3300));
    m_simplified = new QCheckBox(QStringLiteral("Simplified characters"), frame);
    m_viewAll = new QCheckBox(QStringLiteral("View all results"), frame);
    m_exactSpelling = new QCheckBox(QStringLiteral("Exact spelling"), frame);
    m_withSpaces = new QCheckBox(QStringLiteral("With spaces"), frame);
    m_autoSpeak = new QCheckBox(QStringLiteral("Auto Speak"), frame);
    m_showRadicals = new QRadioButton(QStringLiteral("Radicals"), frame);
    m_hideRadicals = new QRadioButton(QStringLiteral("No radicals"), frame);
    int top = 360;
    for (QWidget *w : std::initializer_list<QWidget *>{m_simplified, m_viewAll, m_exactSpelling, m_withSpaces, m_autoSpeak, m_showRadicals, m_hideRadicals}) {
        w->setGeometry(twipRect(240, top, 4500, 360));
        top += 400;
    }
    connect(m_simplified, &QCheckBox::toggled, this, [](bool simplified) {
        if (simplified)
            LoadCharTablesSimplified();
        else
            LoadCharTablesTraditional();
    });
    for (QCheckBox *box : {m_viewAll, m_exactSpelling, m_autoSpeak})
        connect(box, &QCheckBox::toggled, this, &DictionaryWindow::updateToggleCaptions);
}

void DictionaryWindow::nameControls()
{
    const std::pair<QWidget *, const char *> names[] = {
        {m_tabs, "SSTab1"}, {m_englishSearch, "Text6"}, {m_pinyinSearch, "Text8"}, {m_radicalSearch, "Text21"},
        {m_resultBox, "TextBox1"}, {m_readingBox, "Text11"}, {m_markedReadingBox, "Text12"},
        {m_translationsBox, "Text25"}, {m_simplified, "Check1"}, {m_viewAll, "Check2"}, {m_exactSpelling, "Check3"},
        {m_withSpaces, "Wspaces"}, {m_autoSpeak, "AutoSpeak"}, {m_showRadicals, "OptionRadicals"},
        {m_hideRadicals, "OptionNoRadicals"}, {m_exactToggle, "Command8"}, {m_voiceToggle, "Command20"},
        {m_resultsToggle, "Command21"}, {m_startPicture, "Image3"}};
    for (const auto &[widget, name] : names)
        widget->setObjectName(QLatin1String(name));
}

void DictionaryWindow::updateToggleCaptions()
{
    m_exactToggle->setText(m_exactSpelling->isChecked() ? QStringLiteral("=") : QStringLiteral("~"));
    m_voiceToggle->setText(m_autoSpeak->isChecked() ? QStringLiteral("Voice on") : QStringLiteral("Voice off"));
    m_resultsToggle->setText(m_viewAll->isChecked() ? QStringLiteral("All results") : QStringLiteral("One result"));
}

void DictionaryWindow::applySettings(const DictionarySettings &s)
{
    m_simplified->setChecked(s.simplified);
    if (s.simplified)
        LoadCharTablesSimplified();
    else
        LoadCharTablesTraditional();
    m_viewAll->setChecked(s.viewAll);
    m_exactSpelling->setChecked(s.exactSpelling);
    m_withSpaces->setChecked(s.withSpaces);
    m_autoSpeak->setChecked(s.autoSpeech);
    (s.showRadicals ? m_showRadicals : m_hideRadicals)->setChecked(true);
    bool ok = false;
    if (const int size = s.chineseSize.toInt(&ok); ok && size > 0) {
        QFont f = m_resultBox->font();
        f.setPointSize(size);
        m_resultBox->setFont(f);
    }
    QFont f = m_resultBox->font();
    f.setBold(s.chineseBold);
    f.setItalic(s.chineseItalic);
    m_resultBox->setFont(f);
    updateToggleCaptions();
}

DictionarySettings DictionaryWindow::currentSettings() const
{
    DictionarySettings s = m_loaded;
    s.simplified = m_simplified->isChecked();
    s.viewAll = m_viewAll->isChecked();
    s.exactSpelling = m_exactSpelling->isChecked();
    s.withSpaces = m_withSpaces->isChecked();
    s.autoSpeech = m_autoSpeak->isChecked();
    s.showRadicals = m_showRadicals->isChecked();
    return s;
}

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

void DictionaryWindow::showResults()
{
    const DictionaryResults &r = *m_results;
    m_resultBox->setPlainText(QString(r.resultText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_readingBox->setText(r.reading);
    m_markedReadingBox->setText(r.markedReading);
    m_translationsBox->setText(r.translations);
    m_readingBox->setCursorPosition(0);
    m_translationsBox->setCursorPosition(0);
    m_startPicture->setVisible(r.startPictureVisible);
    for (int i = 0; i < DictionaryResults::RadicalColumns; ++i) {
        const RadicalColumn &c = r.columns[static_cast<size_t>(i)];
        m_radicalNumbers[i]->setText(c.radnr);
        m_radicalLabels[i]->setText(c.radical);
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

void DictionaryWindow::speakAgain()
{
    if (m_resultBox->toPlainText().isEmpty())
        return;
    m_speech->SpeakOrResume(m_results->speechText);
}

void DictionaryWindow::clearResults()
{
    m_results->clearShown();
    m_results->startPictureVisible = false;
    showResults();
}

void DictionaryWindow::runSearch(void (DictionaryResults::*search)(const QString &), const QLineEdit *box)
{
    readOptions();
    ((*m_results).*search)(box->text());
    showResults();
    speakIfWanted();
}

void DictionaryWindow::searchEnglish() { runSearch(&DictionaryResults::searchEnglish, m_englishSearch); }
void DictionaryWindow::searchMoreEnglish() { runSearch(&DictionaryResults::searchMoreEnglish, m_englishSearch); }
void DictionaryWindow::searchPinyin() { runSearch(&DictionaryResults::searchPinyin, m_pinyinSearch); }
void DictionaryWindow::searchMorePinyin() { runSearch(&DictionaryResults::searchMorePinyin, m_pinyinSearch); }

void DictionaryWindow::showCharacterLines(const CharacterSearch::Result &found)
{
    m_resultBox->setPlainText(QString(found.lines).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (!found.complete)
        return;
    m_readingBox->setText(found.countLine());
    m_resultBox->setFocus();
    m_resultBox->moveCursor(QTextCursor::Start);
}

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
    if (m_radicalSearch->text().isEmpty())
        return;
    m_startPicture->hide();
    m_results->startPictureVisible = false;
    showCharacterLines(CharacterSearch::byStrokes(m_characters, m_radicalSearch->text()));
}

void DictionaryWindow::saveToStudyList()
{
    Database list;
    if (!WordDatabase::open(list))
        return;
    if (StudyListSaver::save(list, m_listTable, m_characters, m_results->infoCodes, m_simplified->isChecked(), m_markedReadingBox->text(), m_translationsBox->text())) {
        if (MainWindowHooks *hooks = MainWindowHooks::instance())
            hooks->ReadTables();
    }
}

void DictionaryWindow::searchBoxEntered(QLineEdit *box)
{
    if (m_focusFromSpeech) {
        m_focusFromSpeech = false;
        return;
    }
    // The English box keeps its text; the others start empty.
    if (box != m_englishSearch)
        m_englishSearch->clear();
    m_pinyinSearch->clear();
    m_radicalSearch->clear();
    m_results->clearShown();
    const bool picture = m_results->startPictureVisible;
    showResults();
    m_startPicture->setVisible(picture);
}

bool DictionaryWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->text() == QStringLiteral("'"))
            return true;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && box != m_radicalSearch) {
            if (box == m_englishSearch) {
                searchEnglish();
                m_englishSearch->selectAll();
            } else {
                searchPinyin();
            }
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        searchBoxEntered(box);
        break;
    case QEvent::MouseButtonPress:
        // After the box has placed its caret.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void DictionaryWindow::closeEvent(QCloseEvent *event)
{
    if (m_ownSettings.isOpen())
        DictionarySettingsStore::save(m_ownSettings, currentSettings());
    m_speech->StopSpeech();
    event->accept();
    if (MainWindowHooks *hooks = MainWindowHooks::instance())
        hooks->showMain();
}

void registerDictionaryWindows()
{
    WindowRegistry::add(QStringLiteral("dictionary"), [] { return new DictionaryWindow; });
}

} // namespace brivola
