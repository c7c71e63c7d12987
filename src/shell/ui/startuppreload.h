#pragma once
// Start-up work that waits for nothing the program does, begun on other threads as soon as the
// application object exists, so that it runs while the program folder and the word database
// are being opened: the system's font list (the bulk of the first text that is measured), the
// SQLite driver's plugin and the main window's background picture. Without it everything still
// works, one step after the other.
//
//     QApplication app(argc, argv);
//     StartupPreload preload(ProgramFolder::file(QStringLiteral("trace.jpg")));
//     ...
//     const QImage picture = StartupPreload::picture(file); // the one read ahead, or read now

#include <QImage>
#include <QString>
#include <future>

namespace brivola {

class StartupPreload {
public:
    explicit StartupPreload(const QString &pictureFile);
    // Waits for what is still running.
    ~StartupPreload();
    StartupPreload(const StartupPreload &) = delete;
    StartupPreload &operator=(const StartupPreload &) = delete;

    // The picture in `file`: the one read ahead when it is that file and could be read (it is
    // handed out once), else read now.
    static QImage picture(const QString &file);

private:
    QString m_pictureFile;
    std::future<QImage> m_picture;
    std::future<void> m_fonts;
    std::shared_future<void> m_databaseDriver;
};

} // namespace brivola
