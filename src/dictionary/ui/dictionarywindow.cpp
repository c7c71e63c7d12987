#include "dictionary/ui/omvandling.h"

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

omvandling::omvandling(QWidget *parent) : QWidget(parent)
{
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

    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(0, menuHeight, px(10800), px(8700));
    auto *dictionaryPage = new QWidget;
    auto *settingsPage = new QWidget;
    SSTab1->addTab(dictionaryPage, QStringLiteral("Dictionary"));
    SSTab1->addTab(settingsPage, QStringLiteral("Settings"));
    buildDictionaryTab(dictionaryPage);
    buildSettingsTab(settingsPage);
    setFixedSize(px(10800), px(8700) + menuHeight);

    m_speech = new SpeechComponent(SpeechOptions::forWindow(QStringLiteral("omvandling")), this);
    connect(m_speech, &SpeechComponent::streamEnded, this, [this] {
        QTextCursor c = TextBox1->textCursor();
        c.clearSelection();
        TextBox1->setTextCursor(c);
        m_focusFromSpeech = true;
        Text6->setFocus();
    });

    if (OwnSettings::open(m_ownSettings)) {
        if (auto s = DictionarySettingsStore::load(m_ownSettings))
            m_loaded = *s;
    }
    applySettings(m_loaded);
    m_speech->InitVoice();
    m_speech->ApplyRate(m_loaded.speechRate);
    m_speech->ApplyVolume(m_loaded.speechVolume);
    SSTab1->setCurrentIndex(0);
}

omvandling::~omvandling() = default;

void omvandling::buildDictionaryTab(QWidget *page)
{
    TextBox1 = new QPlainTextEdit(page);
    TextBox1->setGeometry(twipRect(50, 360, 10545, 3495).translated(0, -px(300)));
    TextBox1->setFont(designFont("Noto Sans CJK SC", 28));
    TextBox1->setReadOnly(true);
    Image3 = new QLabel(QStringLiteral("Chinese dictionary"), page);
    Image3->setAlignment(Qt::AlignCenter);
    Image3->setFont(designFont("Arial", 20, true));
    Image3->setGeometry(twipRect(2880, 1500, 5535, 1485).translated(0, -px(300)));
    connect(TextBox1, &QPlainTextEdit::textChanged, this, [this] {
        if (Check2->isChecked())
            TextBox1->moveCursor(QTextCursor::Start);
    });

    Text11 = readOnlyBox(page, twipRect(45, 3600, 10575, 495));
    Text25 = readOnlyBox(page, twipRect(45, 4080, 5535, 495));
    Text12 = readOnlyBox(page, twipRect(5520, 4080, 5100, 495));
    for (int i = 0; i < DictionaryResults::RadicalColumns; ++i) {
        const int left = 120 + 960 * i;
        CmdStrokes[i] = button(page, QStringLiteral("Strokes"), QString(), twipRect(left, 4620, 855, 255));
        CmdStrokes[i]->hide();
        Rad[i] = new QLabel(page);
        Rad[i]->setGeometry(twipRect(left, 4920, 900, 900));
        Rad[i]->setAlignment(Qt::AlignCenter);
        Rad[i]->setFont(designFont("Noto Sans CJK SC", 26));
        Rad[i]->setFrameShape(QFrame::Box);
        radnr[i] = readOnlyBox(page, twipRect(left, 5760, 900, 375));
        connect(CmdStrokes[i], &QPushButton::clicked, this, [i, this] {
            if (QWidget *w = WindowRegistry::show(QStringLiteral("strokeorder")))
                w->setProperty("strokeCode", CmdStrokes[i]->property("code"));
        });
    }

    auto *english = new QLabel(QStringLiteral("English"), page);
    english->setGeometry(twipRect(120, 6360, 1000, 300));
    Text6 = new QLineEdit(page);
    Text6->setToolTip(QStringLiteral("Search English to Chinese"));
    Text6->setGeometry(twipRect(1140, 6300, 4200, 420));
    auto *command5 = button(page, QStringLiteral("Start search"), QStringLiteral("Start the search"), twipRect(5460, 6300, 1500, 420));
    auto *command2 = button(page, QStringLiteral("Search more"), QStringLiteral("Search for more words with this meaning"), twipRect(7020, 6300, 1500, 420));
    auto *pinyin = new QLabel(QStringLiteral("Pinyin"), page);
    pinyin->setGeometry(twipRect(120, 6900, 1000, 300));
    Text8 = new QLineEdit(page);
    Text8->setToolTip(QStringLiteral("Search Pinyin to character"));
    Text8->setGeometry(twipRect(1140, 6840, 4200, 420));
    auto *command4 = button(page, QStringLiteral("Start search"), QStringLiteral("Start the search"), twipRect(5460, 6840, 1500, 420));
    auto *command6 = button(page, QStringLiteral("Search more"), QStringLiteral("Search for more words with this meaning"), twipRect(7020, 6840, 1500, 420));
    auto *radicals = new QLabel(QStringLiteral("Radicals and strokes"), page);
    radicals->setGeometry(twipRect(8640, 6060, 2100, 300));
    Text21 = new QLineEdit(page);
    Text21->setToolTip(QStringLiteral("Search radicals/strokes"));
    Text21->setGeometry(twipRect(8640, 6300, 2040, 420));
    auto *command9 = button(page, QStringLiteral("Rad/strokes"),
                            QStringLiteral("Enter radical number and additional number of strokes in the form: 2.3"),
                            twipRect(8640, 6840, 2040, 420));
    auto *command11 = button(page, QStringLiteral("Radical"),
                             QStringLiteral("Enter a radicalnuber and press this button for search after all characters with that radicalnumber"),
                             twipRect(8640, 7440, 1000, 420));
    auto *command17 = button(page, QStringLiteral("Strokes"),
                             QStringLiteral("Enter the total number of strokes in the character and press this button."),
                             twipRect(9680, 7440, 1000, 420));
    connect(command9, &QPushButton::clicked, this, &omvandling::searchRadicalAndStrokes);
    connect(command11, &QPushButton::clicked, this, &omvandling::searchRadical);
    connect(command17, &QPushButton::clicked, this, &omvandling::searchStrokes);
    for (QLineEdit *box : {Text6, Text8, Text21})
        box->installEventFilter(this);
    connect(command5, &QPushButton::clicked, this, &omvandling::SokaFirst);
    connect(command2, &QPushButton::clicked, this, &omvandling::searchMoreEnglish);
    connect(command4, &QPushButton::clicked, this, &omvandling::SearchPinyin);
    connect(command6, &QPushButton::clicked, this, &omvandling::searchMorePinyin);

    auto *speak = button(page, QStringLiteral("Listen again"), QString(), twipRect(120, 7440, 1500, 420));
    connect(speak, &QPushButton::clicked, this, &omvandling::SpeakBtnClick);
    auto *save = button(page, QStringLiteral("Save"), QStringLiteral("Save to study list"), twipRect(1740, 7440, 1000, 420));
    connect(save, &QPushButton::clicked, this, &omvandling::saveToStudyList);
    Command8 = button(page, QStringLiteral("="), QStringLiteral("Togle between wildcard search and exact match"), twipRect(2860, 7440, 500, 420));
    Command20 = button(page, QString(), QStringLiteral("Voice on or off"), twipRect(3480, 7440, 1300, 420));
    Command21 = button(page, QString(), QStringLiteral("One result row or many. Voice function works only with one result line!"), twipRect(4900, 7440, 1300, 420));
    auto *info = button(page, QStringLiteral("Info"), QStringLiteral("Character info"), twipRect(6320, 7440, 900, 420));
    auto *translator = button(page, QStringLiteral("Translator"), QStringLiteral("Auto Translator"), twipRect(7340, 7440, 1300, 420));
    connect(info, &QPushButton::clicked, this, [this] {
        if (!Text6->text().isEmpty() && !Check2->isChecked())
            WindowRegistry::show(QStringLiteral("FrmInfo"));
    });
    connect(translator, &QPushButton::clicked, this, [] { WindowRegistry::show(QStringLiteral("frmkina")); });
    connect(Command8, &QPushButton::clicked, this, [this] { Check3->setChecked(!Check3->isChecked()); });
    connect(Command20, &QPushButton::clicked, this, [this] { AutoSpeak->setChecked(!AutoSpeak->isChecked()); });
    connect(Command21, &QPushButton::clicked, this, [this] {
        const bool all = !Check2->isChecked();
        Check2->setChecked(all);
        if (all)
            AutoSpeak->setChecked(false);
    });
}

void omvandling::buildSettingsTab(QWidget *page)
{
    auto *frame = new QGroupBox(QStringLiteral("Chinese characters settings"), page);
    frame->setGeometry(twipRect(240, 240, 5000, 3300));
    Check1 = new QCheckBox(QStringLiteral("Simplified characters"), frame);
    Check2 = new QCheckBox(QStringLiteral("View all results"), frame);
    Check3 = new QCheckBox(QStringLiteral("Exact spelling"), frame);
    Wspaces = new QCheckBox(QStringLiteral("With spaces"), frame);
    AutoSpeak = new QCheckBox(QStringLiteral("Auto Speak"), frame);
    OptionRadicals = new QRadioButton(QStringLiteral("Radicals"), frame);
    OptionNoRadicals = new QRadioButton(QStringLiteral("No radicals"), frame);
    int top = 360;
    for (QWidget *w : std::initializer_list<QWidget *>{Check1, Check2, Check3, Wspaces, AutoSpeak, OptionRadicals, OptionNoRadicals}) {
        w->setGeometry(twipRect(240, top, 4500, 360));
        top += 400;
    }
    connect(Check1, &QCheckBox::toggled, this, [](bool simplified) {
        if (simplified)
            LoadCharTablesSimplified();
        else
            LoadCharTablesTraditional();
    });
    for (QCheckBox *box : {Check2, Check3, AutoSpeak})
        connect(box, &QCheckBox::toggled, this, &omvandling::updateToggleCaptions);
}

void omvandling::updateToggleCaptions()
{
    Command8->setText(Check3->isChecked() ? QStringLiteral("=") : QStringLiteral("~"));
    Command20->setText(AutoSpeak->isChecked() ? QStringLiteral("Voice on") : QStringLiteral("Voice off"));
    Command21->setText(Check2->isChecked() ? QStringLiteral("All results") : QStringLiteral("One result"));
}

void omvandling::applySettings(const DictionarySettings &s)
{
    Check1->setChecked(s.simplified);
    if (s.simplified)
        LoadCharTablesSimplified();
    else
        LoadCharTablesTraditional();
    Check2->setChecked(s.viewAll);
    Check3->setChecked(s.exactSpelling);
    Wspaces->setChecked(s.withSpaces);
    AutoSpeak->setChecked(s.autoSpeech);
    (s.showRadicals ? OptionRadicals : OptionNoRadicals)->setChecked(true);
    bool ok = false;
    if (const int size = s.chineseSize.toInt(&ok); ok && size > 0) {
        QFont f = TextBox1->font();
        f.setPointSize(size);
        TextBox1->setFont(f);
    }
    QFont f = TextBox1->font();
    f.setBold(s.chineseBold);
    f.setItalic(s.chineseItalic);
    TextBox1->setFont(f);
    updateToggleCaptions();
}

DictionarySettings omvandling::currentSettings() const
{
    DictionarySettings s = m_loaded;
    s.simplified = Check1->isChecked();
    s.viewAll = Check2->isChecked();
    s.exactSpelling = Check3->isChecked();
    s.withSpaces = Wspaces->isChecked();
    s.autoSpeech = AutoSpeak->isChecked();
    s.showRadicals = OptionRadicals->isChecked();
    return s;
}

void omvandling::readOptions()
{
    DictionaryOptions &o = m_results->options;
    o.exact = Check3->isChecked();
    o.allResults = Check2->isChecked();
    o.simplified = Check1->isChecked();
    o.withSpaces = Wspaces->isChecked();
    o.radicals = OptionRadicals->isChecked();
    o.autoSpeak = AutoSpeak->isChecked();
}

void omvandling::showResults()
{
    const DictionaryResults &r = *m_results;
    TextBox1->setPlainText(QString(r.resultText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Text11->setText(r.reading);
    Text12->setText(r.markedReading);
    Text25->setText(r.translations);
    Text11->setCursorPosition(0);
    Text25->setCursorPosition(0);
    Image3->setVisible(r.startPictureVisible);
    for (int i = 0; i < DictionaryResults::RadicalColumns; ++i) {
        const RadicalColumn &c = r.columns[static_cast<size_t>(i)];
        radnr[i]->setText(c.radnr);
        Rad[i]->setText(c.radical);
        Rad[i]->setVisible(!c.radnr.isEmpty());
        CmdStrokes[i]->setVisible(!c.strokesCode.isEmpty());
        CmdStrokes[i]->setProperty("code", c.strokesCode);
    }
}

void omvandling::speakIfWanted()
{
    if (m_results->wantsSpeech())
        SpeakBtnClick();
}

void omvandling::SpeakBtnClick()
{
    if (TextBox1->toPlainText().isEmpty())
        return;
    m_speech->SpeakOrResume(m_results->speechText);
}

void omvandling::Rensa()
{
    m_results->clearShown();
    m_results->startPictureVisible = false;
    showResults();
}

void omvandling::runSearch(void (DictionaryResults::*search)(const QString &), const QLineEdit *box)
{
    readOptions();
    ((*m_results).*search)(box->text());
    showResults();
    speakIfWanted();
}

void omvandling::SokaFirst() { runSearch(&DictionaryResults::SokaFirst, Text6); }
void omvandling::searchMoreEnglish() { runSearch(&DictionaryResults::searchMoreEnglish, Text6); }
void omvandling::SearchPinyin() { runSearch(&DictionaryResults::SearchPinyin, Text8); }
void omvandling::searchMorePinyin() { runSearch(&DictionaryResults::searchMorePinyin, Text8); }

void omvandling::showCharacterLines(const CharacterSearch::Result &found)
{
    TextBox1->setPlainText(QString(found.lines).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (!found.complete)
        return;
    Text11->setText(found.countLine());
    TextBox1->setFocus();
    TextBox1->moveCursor(QTextCursor::Start);
}

void omvandling::searchRadical()
{
    Rensa();
    if (!Text21->text().isEmpty())
        showCharacterLines(CharacterSearch::byRadical(m_characters, Text21->text()));
}

void omvandling::searchRadicalAndStrokes()
{
    Rensa();
    if (!Text21->text().isEmpty())
        showCharacterLines(CharacterSearch::byRadicalAndStrokes(m_characters, Text21->text()));
}

void omvandling::searchStrokes()
{
    if (Text21->text().isEmpty())
        return;
    Image3->hide();
    m_results->startPictureVisible = false;
    showCharacterLines(CharacterSearch::byStrokes(m_characters, Text21->text()));
}

void omvandling::saveToStudyList()
{
    Database list;
    if (!WordDatabase::open(list))
        return;
    if (StudyListSaver::save(list, m_listTable, m_characters, m_results->infoCodes, Check1->isChecked(), Text12->text(), Text25->text())) {
        if (MainWindowHooks *hooks = MainWindowHooks::instance())
            hooks->ReadTables();
    }
}

void omvandling::searchBoxEntered(QLineEdit *box)
{
    if (m_focusFromSpeech) {
        m_focusFromSpeech = false;
        return;
    }
    // The English box keeps its text; the others start empty.
    if (box != Text6)
        Text6->clear();
    Text8->clear();
    Text21->clear();
    m_results->clearShown();
    const bool picture = m_results->startPictureVisible;
    showResults();
    Image3->setVisible(picture);
}

bool omvandling::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->text() == QStringLiteral("'"))
            return true;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && box != Text21) {
            if (box == Text6) {
                SokaFirst();
                Text6->selectAll();
            } else {
                SearchPinyin();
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

void omvandling::closeEvent(QCloseEvent *event)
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
    WindowRegistry::add(QStringLiteral("dictionary"), [] { return new omvandling; });
}

} // namespace brivola
