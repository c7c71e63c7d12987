#pragma once
// Stands in for the desktop's handlers of the schemes it is registered for
// (QDesktopServices::setUrlHandler(scheme, &catcher, "open")): records what would have opened.

#include <QList>
#include <QObject>
#include <QUrl>

namespace brivola::test {

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

} // namespace brivola::test
