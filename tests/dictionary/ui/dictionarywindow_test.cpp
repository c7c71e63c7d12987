// The dictionary window: searches through its boxes, its stored settings and saving to the list
// that was current when it opened.

#include "dictionary/dictionarysettings.h"
#include "dictionary/ui/dictionarywindow.h"
#include "dictionary_fixture.h"
#include "platform/fakespeechengine.h"
#include "common/sharedstate.h"
#include "common/speechcomponent.h"
#include "common/worddatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QKeyEvent>

using namespace brivola;

namespace {
void press(QWidget *w, int key, const QString &text = {})
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
}
} // namespace

class DictionaryWindowTest : public test::DictionaryFixture {
protected:
    void SetUp() override
    {
        DictionaryFixture::SetUp();
        engine = std::make_shared<FakeSpeechEngine>();
        SpeechEngine::setShared(engine);
        SpeechComponent::resetFailureReport();
        Database list;
        ASSERT_TRUE(WordDatabase::open(list));
        ASSERT_TRUE(list.exec(WordDatabase::createStatement("Mine", ListKind::Study)));
        shared().CurrentList = "Mine";
    }
    void TearDown() override
    {
        delete window.data();
        SpeechEngine::setShared(nullptr);
        DictionaryFixture::TearDown();
    }
    DictionaryWindow *open()
    {
        window = new DictionaryWindow;
        window->show();
        return window;
    }
    std::shared_ptr<FakeSpeechEngine> engine;
    QPointer<DictionaryWindow> window;
};

TEST_F(DictionaryWindowTest, SearchesShowTheEntryAndSaveGoesToTheListOfOpening)
{
    DictionaryWindow *w = open();
    EXPECT_EQ(shared().CurrentList, "List1");
    EXPECT_EQ(w->listTable(), "Mine");
    EXPECT_EQ(w->objectName(), "omvandling");
    EXPECT_EQ(w->findChild<QLineEdit *>("Text6"), w->m_englishSearch);
    EXPECT_TRUE(w->m_simplified->isChecked() && w->m_exactSpelling->isChecked() && w->m_showRadicals->isChecked());
    EXPECT_EQ(w->m_exactToggle->text(), "=");

    w->m_autoSpeak->setChecked(false);
    w->m_englishSearch->setText("china");
    press(w->m_englishSearch, Qt::Key_Return, "\r");
    EXPECT_EQ(w->m_resultBox->toPlainText(), ch(0x4E2D) + ch(0x56FD));
    EXPECT_EQ(w->m_readingBox->text(), "zhong1 guo2");
    EXPECT_EQ(w->m_translationsBox->text(), "China ,Middle Kingdom,  ");
    press(w->m_englishSearch, Qt::Key_Apostrophe, "'");
    EXPECT_EQ(w->m_englishSearch->text(), "china");

    w->saveToStudyList();
    w->saveToStudyList();
    Database list;
    ASSERT_TRUE(WordDatabase::open(list));
    EXPECT_EQ(list.scalar("SELECT COUNT(*) FROM Mine").toInt(), 1);
    EXPECT_EQ(list.scalar("SELECT Chinese || '|' || Pinyin FROM Mine").toString(),
              QString("20013:22269:|zho\u0304ng guo\u0301"));
    EXPECT_EQ(list.scalar("SELECT COUNT(*) FROM List1").toInt(), 0);

    w->m_pinyinSearch->setText("ma3");
    w->m_exactSpelling->setChecked(false);
    EXPECT_EQ(w->m_exactToggle->text(), "~");
    press(w->m_pinyinSearch, Qt::Key_Return, "\r");
    EXPECT_EQ(w->m_resultBox->toPlainText(), ch(0x9A6C));
    w->searchMorePinyin();
    EXPECT_EQ(w->m_readingBox->text(), "ma3 shang4");
}

TEST_F(DictionaryWindowTest, ChoicesAreStoredAtClosing)
{
    DictionaryWindow *w = open();
    w->m_resultsToggle->click();
    EXPECT_TRUE(w->m_viewAll->isChecked());
    EXPECT_FALSE(w->m_autoSpeak->isChecked()) << "the list view turns speech off";
    w->m_hideRadicals->setChecked(true);
    w->close();
    Database db;
    ASSERT_TRUE(OwnSettings::open(db));
    auto s = DictionarySettingsStore::load(db);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->viewAll);
    EXPECT_FALSE(s->autoSpeech || s->showRadicals);

    DictionaryWindow *again = open();
    EXPECT_TRUE(again->m_viewAll->isChecked());
    EXPECT_TRUE(again->m_hideRadicals->isChecked());
}

TEST_F(DictionaryWindowTest, RadicalSearchesWriteLinesAndCount)
{
    DictionaryWindow *w = open();
    w->m_readingBox->setText("old");
    w->searchStrokes();
    EXPECT_EQ(w->m_readingBox->text(), "old") << "an empty box changes nothing";
    w->searchRadical();
    EXPECT_TRUE(w->m_readingBox->text().isEmpty());
    w->m_radicalSearch->setText("31");
    w->searchRadical();
    EXPECT_EQ(w->m_resultBox->toPlainText().size(), 4);
    EXPECT_EQ(w->m_readingBox->text(), "Found: 2 entries.");
    w->m_radicalSearch->setText("85.0");
    w->searchRadicalAndStrokes();
    EXPECT_EQ(w->m_resultBox->toPlainText(), ch(0x6C34) + "\n");
}
