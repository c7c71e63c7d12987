#include "common/ui/audiooutput.h"
#include "platform/audioplayer.h"

#include <gtest/gtest.h>

using namespace brivola;

// The program maps Qt Multimedia only through this module: it must be found beside the program
// and export what the program resolves.
TEST(AudioOutputTest, ModuleLoadsFromTheProgramsLibFolderAndGivesPlayers)
{
    QString error;
    ASSERT_TRUE(AudioOutput::load(&error)) << error.toStdString();
    AudioOutput::install();
    EXPECT_TRUE(AudioPlayer::hasFactory());
    // With or without a sound card, a voice gets a player that accepts a stream.
    auto player = AudioPlayer::create();
    ASSERT_TRUE(player);
    AudioFormat format;
    player->begin(format);
    player->end();
    player->stop();
    AudioPlayer::setFactory({});
}
