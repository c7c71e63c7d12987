/*
 * Gives a test its own home folder and resets process-wide state before and after it. A fixture
 * that overrides SetUp() has to call this one first, or home() has no folder to name.
 */
#include "testenv.h"

#include "platform/clock.h"
#include "platform/randomsource.h"
#include "common/sharedstate.h"

#include <QCoreApplication>

namespace brivola::test {

void ensureCoreApplication()
{
    if (!QCoreApplication::instance()) {
        // Static because QCoreApplication keeps a reference to argc and uses argv for as long as
        // it lives.
        static int argc = 1;
        static char name[] = "brivola-tests";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

void TestEnv::SetUp()
{
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    qputenv("BRIVOLA_HOME", m_dir->path().toLocal8Bit());
    // Never seed from the installed data in unit tests: each test builds what it needs.
    qputenv("BRIVOLA_DATA_DIR", (m_dir->path() + QStringLiteral("/no-data")).toLocal8Bit());
    SharedState::reset();
    Messages::setSink(&messages);
    RandomSource::setInstance(nullptr);
    Clock::setNow({});
}

void TestEnv::TearDown()
{
    Messages::setSink(nullptr);
    Clock::setNow({});
    RandomSource::setInstance(nullptr);
    m_dir.reset();
}

} // namespace brivola::test
