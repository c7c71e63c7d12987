// The dictionary window: searches through its boxes, its stored settings and saving to the list
// that was current when it opened.

#include "dictionary/dictionarysettings.h"
#include "dictionary/ui/omvandling.h"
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

class OmvandlingTest : public test::DictionaryFixture {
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
    omvandling *open()
    {
        window = new omvandling;
        window->show();
        return window;
    }
    std::shared_ptr<FakeSpeechEngine> engine;
    QPointer<omvandling> window;
};

TEST_F(OmvandlingTest, SearchesShowTheEntryAndSaveGoesToTheListOfOpening)
{
    omvandling *w = open();
    EXPECT_EQ(shared().CurrentList, "List1");
    EXPECT_EQ(w->listTable(), "Mine");
    EXPECT_TRUE(w->Check1->isChecked() && w->Check3->isChecked() && w->OptionRadicals->isChecked());
    EXPECT_EQ(w->Command8->text(), "=");

    w->AutoSpeak->setChecked(false);
    w->Text6->setText("china");
    press(w->Text6, Qt::Key_Return, "\r");
    EXPECT_EQ(w->TextBox1->toPlainText(), ch(0x4E2D) + ch(0x56FD));
    EXPECT_EQ(w->Text11->text(), "zhong1 guo2");
    EXPECT_EQ(w->Text25->text(), "China ,Middle Kingdom,  ");
    press(w->Text6, Qt::Key_Apostrophe, "'");
    EXPECT_EQ(w->Text6->text(), "china");

    w->saveToStudyList();
    w->saveToStudyList();
    Database list;
    ASSERT_TRUE(WordDatabase::open(list));
    EXPECT_EQ(list.scalar("SELECT COUNT(*) FROM Mine").toInt(), 1);
    EXPECT_EQ(list.scalar("SELECT Chinese || '|' || Pinyin FROM Mine").toString(),
              QString("20013:22269:|zho\u0304ng guo\u0301"));
    EXPECT_EQ(list.scalar("SELECT COUNT(*) FROM List1").toInt(), 0);

    w->Text8->setText("ma3");
    w->Check3->setChecked(false);
    EXPECT_EQ(w->Command8->text(), "~");
    press(w->Text8, Qt::Key_Return, "\r");
    EXPECT_EQ(w->TextBox1->toPlainText(), ch(0x9A6C));
    w->searchMorePinyin();
    EXPECT_EQ(w->Text11->text(), "ma3 shang4");
}

TEST_F(OmvandlingTest, ChoicesAreStoredAtClosing)
{
    omvandling *w = open();
    w->Command21->click();
    EXPECT_TRUE(w->Check2->isChecked());
    EXPECT_FALSE(w->AutoSpeak->isChecked()) << "the list view turns speech off";
    w->OptionNoRadicals->setChecked(true);
    w->close();
    Database db;
    ASSERT_TRUE(OwnSettings::open(db));
    auto s = DictionarySettingsStore::load(db);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->viewAll);
    EXPECT_FALSE(s->autoSpeech || s->showRadicals);

    omvandling *again = open();
    EXPECT_TRUE(again->Check2->isChecked());
    EXPECT_TRUE(again->OptionNoRadicals->isChecked());
}

TEST_F(OmvandlingTest, RadicalSearchesWriteLinesAndCount)
{
    omvandling *w = open();
    w->Text11->setText("old");
    w->searchStrokes();
    EXPECT_EQ(w->Text11->text(), "old") << "an empty box changes nothing";
    w->searchRadical();
    EXPECT_TRUE(w->Text11->text().isEmpty());
    w->Text21->setText("31");
    w->searchRadical();
    EXPECT_EQ(w->TextBox1->toPlainText().size(), 4);
    EXPECT_EQ(w->Text11->text(), "Found: 2 entries.");
    w->Text21->setText("85.0");
    w->searchRadicalAndStrokes();
    EXPECT_EQ(w->TextBox1->toPlainText(), ch(0x6C34) + "\n");
}
