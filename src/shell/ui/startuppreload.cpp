#include "shell/ui/startuppreload.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QSqlDatabase>

namespace brivola {

namespace {
StartupPreload *g_current = nullptr;

QImage readPicture(const QString &file)
{
    QImageReader reader(file);
    return reader.read();
}

// Loads the SQLite driver (its plugin and library), so that the first database opened finds it
// loaded. The connection made for it is removed at once.
void loadDatabaseDriver()
{
    const QString name = QStringLiteral("brivola-startup-preload");
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    QSqlDatabase::removeDatabase(name);
}
} // namespace

StartupPreload::StartupPreload(const QString &pictureFile) : m_pictureFile(pictureFile)
{
    // The font database fills itself under its own lock: the first text measured waits for
    // this thread rather than doing the work again.
    m_fonts = std::async(std::launch::async, [] { QFontDatabase::families(); });
    // The database is opened first and the picture needed only later: the picture's reader
    // (another plugin) waits until the driver is loaded, so the two loads do not slow each other.
    const std::shared_future<void> driver = std::async(std::launch::async, loadDatabaseDriver).share();
    m_databaseDriver = driver;
    m_picture = std::async(std::launch::async, [pictureFile, driver] {
        driver.wait();
        return readPicture(pictureFile);
    });
    g_current = this;
}

StartupPreload::~StartupPreload()
{
    if (g_current == this)
        g_current = nullptr;
    if (m_fonts.valid())
        m_fonts.wait();
    if (m_picture.valid())
        m_picture.wait();
    if (m_databaseDriver.valid())
        m_databaseDriver.wait();
}

QImage StartupPreload::picture(const QString &file)
{
    if (g_current && g_current->m_picture.valid() && g_current->m_pictureFile == file) {
        const QImage ahead = g_current->m_picture.get();
        if (!ahead.isNull())
            return ahead;
    }
    return readPicture(file);
}

} // namespace brivola
