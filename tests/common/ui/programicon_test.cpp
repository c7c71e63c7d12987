/*
 * Checks that the program's icon loads while the program folder is still empty, and that a new
 * window picks it up. Two environment variables are changed for that one call and then get their
 * old state back.
 */
#include "common/ui/windowhabits.h"
#include "platform/programfolder.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace brivola;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const QByteArray &value) : m_name(name), m_before(qgetenv(name)), m_was(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        // qgetenv returns an empty array for an unset variable and for an empty one, so m_was
        // decides between restoring and unsetting.
        if (m_was)
            qputenv(m_name, m_before);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    QByteArray m_before;
    bool m_was;
};

} // namespace

TEST(ProgramIcon, WindowsCarryItFromTheFirstStartOfANewFolder)
{
    // main() sets the icon before the new program folder is seeded: the folder is still empty.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QIcon before = QApplication::windowIcon();
    {
        ScopedEnv folder("BRIVOLA_HOME", home.path().toLocal8Bit());
        ScopedEnv data("BRIVOLA_DATA_DIR", QByteArrayLiteral(BRIVOLA_BUILD_DATA_DIR));
        ASSERT_FALSE(QFileInfo::exists(ProgramFolder::file(QStringLiteral("face03.ico"))));
        UseProgramIcon();
    }
    const QIcon program = QApplication::windowIcon();
    EXPECT_FALSE(program.pixmap(16, 16).isNull()) << "the program's icon could not be read at the first start";
    QWidget window;
    EXPECT_EQ(window.windowIcon().cacheKey(), program.cacheKey());
    // The icon belongs to the whole application, so later tests in this process get the earlier
    // one back.
    QApplication::setWindowIcon(before);
}
