/*
 * Drives the settings window through its child controls and checks where each value lands: the
 * shared state in memory, settings.db, or the SettingsStore entry for startup tips. SetUp installs
 * a fake speech engine and seeds a few shared values, then shows the window, which loads its boxes
 * from them. The tests edit controls, often close the window, and then compare what was stored
 * with what was left alone. Two cases go further: another program writes to the same database
 * while the window is open, and the engine fails to start.
 */
#include "platform/fakespeechengine.h"
#include "platform/settingsstore.h"
#include "common/settingsdatabase.h"
#include "common/sharedstate.h"
#include "common/speechcomponent.h"
#include "shell/ui/settingswindow.h"
#include "control.h"
#include "testenv.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>

using namespace brivola;

class SettingsWindowTest : public test::TestEnv {
protected:
    // The order matters. The engine is shared before the window exists, and the three shared
    // values are set after the load so that the load cannot overwrite them. They live in memory
    // only, so settings.db can hold something else: the volume is 70 here but still 100 in the
    // database after a close that did not touch it.
    void SetUp() override
    {
        TestEnv::SetUp();
        engine = std::make_shared<FakeSpeechEngine>();
        // The Chinese voice is placed second, so a voice index of 1 proves a deliberate choice and
        // not just the first entry.
        engine->voiceList = {"Other", QString::fromLatin1(PreferredChineseVoice)};
        SpeechEngine::setShared(engine);
        SpeechComponent::resetFailureReport();
        SettingsDatabase::loadIntoSharedState();
        shared().SpeakRate = 2;
        shared().SpeakVolume = 70;
        shared().ServerIP = "old.host";
        window = std::make_unique<SettingsWindow>();
        window->show();
    }
    void TearDown() override
    {
        // The window goes first, while the engine it was opened with is still the shared one.
        window.reset();
        SpeechEngine::setShared(nullptr);
        TestEnv::TearDown();
    }
    // Sends only the release half of a click, which is enough to reach the window's reaction to
    // letting go of a slider. The pressed-buttons argument is NoButton because the left button is
    // already up when a release arrives.
    static void clickRelease(QWidget *w)
    {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &release);
    }
    std::shared_ptr<FakeSpeechEngine> engine;
    std::unique_ptr<SettingsWindow> window;
};

TEST_F(SettingsWindowTest, LoadFillsTheBoxesAndWritesTheMissingTipsChoice)
{
    EXPECT_EQ(window->windowTitle(), " ");
    EXPECT_EQ(test::control<QLineEdit>(*window, "TxtIP")->text(), "old.host");
    // SetUp seeds neither of these two boxes, so 30 and 90 are not values chosen by this test.
    EXPECT_EQ(test::control<QLineEdit>(*window, "TxtD1")->text(), "30");
    EXPECT_EQ(test::control<QLineEdit>(*window, "TxtD2")->text(), "90");
    EXPECT_FALSE(test::control<QCheckBox>(*window, "Usedowngrade")->isChecked());
    EXPECT_EQ(test::control<QSlider>(*window, "RateSldr")->value(), 2);
    EXPECT_EQ(test::control<QSlider>(*window, "VolumeSldr")->value(), 70);
    EXPECT_TRUE(test::control<QCheckBox>(*window, "chkLoadTipsAtStartup")->isChecked());
    // Nothing has been clicked yet, so showing the window is what wrote this "1".
    EXPECT_EQ(SettingsStore::get("Options", "Show Tips at Startup"), "1");
    EXPECT_EQ(test::control<QComboBox>(*window, "VoiceCB")->count(), 2);
    // The list shows entry 0 while the voice in use is number 1, so the selected entry does not
    // tell which voice speaks.
    EXPECT_EQ(test::control<QComboBox>(*window, "VoiceCB")->currentIndex(), 0);
    EXPECT_EQ(window->speech()->voice()->voice(), 1); // the Chinese voice
    EXPECT_FALSE(test::control<QComboBox>(*window, "AudioOutputCB")->isEnabled());
    EXPECT_EQ(test::control<QComboBox>(*window, "AudioOutputCB")->currentText(), "No audio ouput object available");
    EXPECT_FALSE(test::control<QLineEdit>(*window, "Recordchinese")->isVisible());

    // The box starts ticked, so one click unticks it. The choice is stored at once, without
    // waiting for the window to close.
    test::control<QCheckBox>(*window, "chkLoadTipsAtStartup")->click();
    EXPECT_EQ(SettingsStore::get("Options", "Show Tips at Startup"), "0");
}

TEST_F(SettingsWindowTest, TestVoiceSpeaksThePhraseWithTheClickedValues)
{
    // Starts from a value other than the expected 11, so the later check proves that the button
    // sets the flags itself.
    shared().SpeakFlags = 75;
    // setValue moves the slider but creates no mouse event, so the release is sent separately to
    // carry 35 into the shared volume.
    test::control<QSlider>(*window, "VolumeSldr")->setValue(35);
    clickRelease(test::control<QSlider>(*window, "VolumeSldr"));
    EXPECT_EQ(shared().SpeakVolume, 35);
    test::control<QPushButton>(*window, "Command1")->click();
    EXPECT_EQ(shared().SpeakFlags, 11);
    EXPECT_TRUE(shared().Speaking);
    // Speech is still under way when click() returns, which is why Speaking is true just before
    // this wait and false after it. The wait is limited to 5000 milliseconds, and a timeout ends
    // the test before the recorded calls are read.
    ASSERT_TRUE(window->speech()->voice()->WaitUntilDone(5000));
    EXPECT_FALSE(shared().Speaking);
    const auto calls = engine->calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].text, QString::fromUtf8("中国美国"));
    EXPECT_EQ(calls[0].params.volume, 35);
    EXPECT_EQ(calls[0].params.rate, 2);
    EXPECT_EQ(calls[0].params.voice, 1);
}

TEST_F(SettingsWindowTest, CloseStoresOneUpdateAndKeyboardRateWaitsForTheNextStart)
{
    test::control<QLineEdit>(*window, "TxtIP")->setText("  new.host  ");
    test::control<QLineEdit>(*window, "TxtD1")->setText("10");
    test::control<QLineEdit>(*window, "TxtD2")->setText("20");
    test::control<QCheckBox>(*window, "Usedowngrade")->setChecked(true);
    test::control<QSlider>(*window, "RateSldr")->setFocus();
    // An arrow key moves the slider one step, from 2 to 3, without any mouse release.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(test::control<QSlider>(*window, "RateSldr"), &key);
    EXPECT_EQ(test::control<QSlider>(*window, "RateSldr")->value(), 3);
    window->close();

    // The rate splits here: memory keeps 2 for the current run, while settings.db receives 3
    // below.
    EXPECT_EQ(shared().SpeakRate, 2); // not clicked
    // The spaces typed around the address are trimmed before it is shared and stored.
    EXPECT_EQ(shared().ServerIP, "new.host");
    EXPECT_EQ(shared().DowngradeDays1, 10);
    EXPECT_EQ(shared().DowngradeDays2, 20);
    EXPECT_EQ(shared().NoDowngrade, 1);
    Database db;
    ASSERT_TRUE(SettingsDatabase::open(db));
    EXPECT_EQ(SettingsDatabase::readInt(db, "viewspeed"), 3);
    // The volume was left alone: settings.db keeps what it holds.
    EXPECT_EQ(SettingsDatabase::readInt(db, "voicevolume"), 100);
    EXPECT_EQ(SettingsDatabase::readText(db, "ip"), QString("new.host"));
    EXPECT_TRUE(messages.messages.isEmpty());

    // Opened again, the window loads anew.
    window->show();
    EXPECT_EQ(test::control<QLineEdit>(*window, "TxtIP")->text(), "new.host");
    EXPECT_TRUE(test::control<QCheckBox>(*window, "Usedowngrade")->isChecked());
}

// Closing stores only the boxes changed since the window loaded. The other program's rate of -4
// therefore survives, although the slider in this window still stands at 2.
TEST_F(SettingsWindowTest, CloseKeepsWhatAnotherBrivolaStoredMeanwhileInTheBoxesLeftAlone)
{
    // A second brivola on the same program folder stores its own settings while this window is open.
    ASSERT_TRUE(SettingsDatabase::store({{"ip", "other.host"}, {"d1", 12}, {"Usedowngrade", 1}, {"viewspeed", -4}})
                    .complete());
    // No mouse release follows, yet 40 is stored, so saving at close does not depend on a click.
    test::control<QSlider>(*window, "VolumeSldr")->setValue(40);
    test::control<QLineEdit>(*window, "TxtD2")->setText("60");
    window->close();

    Database db;
    ASSERT_TRUE(SettingsDatabase::open(db));
    EXPECT_EQ(SettingsDatabase::readText(db, "ip"), QString("other.host"));
    EXPECT_EQ(SettingsDatabase::readInt(db, "d1"), 12);
    EXPECT_EQ(SettingsDatabase::readInt(db, "Usedowngrade"), 1);
    EXPECT_EQ(SettingsDatabase::readInt(db, "viewspeed"), -4);
    // What the learner changed here is stored.
    EXPECT_EQ(SettingsDatabase::readInt(db, "voicevolume"), 40);
    EXPECT_EQ(SettingsDatabase::readInt(db, "d2"), 60);
    EXPECT_EQ(shared().DowngradeDays2, 60);
    // An untouched box leaves memory alone too: closing does not fetch the other program's address
    // from the database.
    EXPECT_EQ(shared().ServerIP, "old.host");
    EXPECT_TRUE(messages.messages.isEmpty());
}

// Each button adds its own message, hence two entries. Only the reports are checked here, not what
// was reset.
TEST_F(SettingsWindowTest, ResetButtonsReportDone)
{
    test::control<QPushButton>(*window, "CmdClear")->click();
    test::control<QPushButton>(*window, "Command2")->click();
    EXPECT_EQ(messages.texts(), QStringList({"Done!", "Done!"}));
}

TEST_F(SettingsWindowTest, WithoutSpeechTheWindowStillWorks)
{
    // The window must be closed first so that the next show loads again, this time with the
    // engine's error set.
    window->close();
    engine->initError = "no data";
    window->show();
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.last().startsWith("Error in initialization: "));
    // There is no voice object in this state, so the click on the test button below must cope with
    // a null voice and leave Speaking false.
    EXPECT_EQ(window->speech()->voice(), nullptr);
    test::control<QPushButton>(*window, "Command1")->click();
    EXPECT_FALSE(shared().Speaking);
    test::control<QLineEdit>(*window, "TxtIP")->setText("still.saved");
    window->close();
    EXPECT_EQ(shared().ServerIP, "still.saved");
}
