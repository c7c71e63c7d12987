#pragma once
// "Download stroke animations": lists the characters whose animations other learners uploaded
// since the last download and copies those animations into the character database.

#include "platform/database.h"
#include "strokes/animationdownload.h"

#include <QWidget>

class QListWidget;
class QPushButton;

namespace brivola {

class AnimationDownloadWindow : public QWidget {
    Q_OBJECT
public:
    explicit AnimationDownloadWindow(QWidget *parent = nullptr);

    void connectToServer();
    void download();

private:
    AnimationDownload m_download;
    QListWidget *m_list;
    QPushButton *m_downloadButton;
};

} // namespace brivola
