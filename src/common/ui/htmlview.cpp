#include "common/ui/htmlview.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace brivola {

namespace {

HtmlView::EmbedFactory &embedFactory()
{
    static HtmlView::EmbedFactory factory;
    return factory;
}

const QString kEmbedScheme = QStringLiteral("htmlview-embed");
// Links that open outside the program, in the learner's web browser or mail program.
const QStringList kExternalSchemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};
// Embedded elements beyond this many on one page stay empty areas.
constexpr int kMaxEmbedded = 64;

int attribute(const QString &openingTag, const QString &name, int fallback)
{
    const QRegularExpression re(QStringLiteral("\\b%1\\s*=\\s*['\"]?(\\d{1,4})").arg(name),
                                QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(openingTag);
    return m.hasMatch() ? m.captured(1).toInt() : fallback;
}

QString localPath(const QString &location)
{
    const QUrl url(location);
    if (url.isLocalFile())
        return url.toLocalFile();
    return location;
}

} // namespace

void HtmlView::setEmbedFactory(EmbedFactory factory) { embedFactory() = std::move(factory); }

HtmlView::HtmlView(QWidget *parent) : QWidget(parent), m_browser(new QTextBrowser(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HtmlView::followLink);
    connect(m_browser, &QTextBrowser::highlighted, this,
            [this](const QUrl &url) { emit linkHovered(url.isEmpty() ? QString() : url.toString()); });
    connect(m_browser->verticalScrollBar(), &QScrollBar::valueChanged, this, &HtmlView::placeEmbedded);
    connect(m_browser->horizontalScrollBar(), &QScrollBar::valueChanged, this, &HtmlView::placeEmbedded);
    connect(m_browser->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &HtmlView::placeEmbedded);
}

QString HtmlView::decode(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xEF\xBB\xBF")) {
        auto encoding = QStringConverter::encodingForData(bytes);
        QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
        return decoder.decode(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

bool HtmlView::navigate(const QString &location)
{
    QFile file(localPath(location));
    if (!file.open(QIODevice::ReadOnly)) {
        m_browser->setPlainText(tr("The page %1 cannot be shown.").arg(location));
        return false;
    }
    m_history.append(location);
    display(decode(file.readAll()), location);
    return true;
}

void HtmlView::reload()
{
    if (m_history.isEmpty())
        return;
    QFile file(localPath(location()));
    if (file.open(QIODevice::ReadOnly))
        display(decode(file.readAll()), location());
}

bool HtmlView::back()
{
    if (!canGoBack())
        return false;
    m_history.removeLast();
    reload();
    return true;
}

void HtmlView::setHtml(const QString &html, const QString &location)
{
    if (!location.isEmpty())
        m_history.append(location);
    display(html, location);
}

void HtmlView::display(const QString &html, const QString &location)
{
    qDeleteAll(m_embedded);
    m_embedded.clear();
    m_embeddedSizes.clear();
    const QString local = localPath(location);
    m_browser->document()->setBaseUrl(local.isEmpty() ? QUrl() : QUrl::fromLocalFile(local));
    m_browser->setSearchPaths(local.isEmpty() ? QStringList() : QStringList{QFileInfo(local).absolutePath()});
    const QString text = replaceEmbedded(html);
    for (int i = 0; i < m_embeddedSizes.size(); ++i) {
        QImage blank(m_embeddedSizes.at(i), QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        m_browser->document()->addResource(QTextDocument::ImageResource, QUrl(kEmbedScheme + QStringLiteral(":%1").arg(i)), blank);
    }
    m_browser->setHtml(text);
    placeEmbedded();
    QTimer::singleShot(0, this, &HtmlView::placeEmbedded);
    if (!location.isEmpty())
        emit navigated(location);
}

QString HtmlView::replaceEmbedded(const QString &html)
{
    static const QRegularExpression applet(QStringLiteral("<applet\\b([^>]*)>.*?</applet\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    QString out;
    qsizetype last = 0;
    auto it = applet.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        out += html.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QSize size(std::clamp(attribute(m.captured(1), QStringLiteral("WIDTH"), 320), 1, 2000),
                         std::clamp(attribute(m.captured(1), QStringLiteral("HEIGHT"), 355), 1, 2000));
        QWidget *widget = embedFactory() && m_embedded.size() < kMaxEmbedded
                              ? embedFactory()(m.captured(0), m_browser->viewport())
                              : nullptr;
        if (!widget)
            widget = new QWidget(m_browser->viewport());
        widget->resize(size);
        widget->show();
        const int index = static_cast<int>(m_embedded.size());
        m_embedded.append(widget);
        m_embeddedSizes.append(size);
        out += QStringLiteral("<img src=\"%1:%2\" width=\"%3\" height=\"%4\">")
                   .arg(kEmbedScheme).arg(index).arg(size.width()).arg(size.height());
    }
    out += html.mid(last);
    return out;
}

void HtmlView::placeEmbedded()
{
    if (m_embedded.isEmpty())
        return;
    QTextDocument *doc = m_browser->document();
    const QPoint scroll(m_browser->horizontalScrollBar()->value(), m_browser->verticalScrollBar()->value());
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto f = block.begin(); !f.atEnd(); ++f) {
            const QTextFragment fragment = f.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            const QString name = fragment.charFormat().toImageFormat().name();
            if (!name.startsWith(kEmbedScheme + QLatin1Char(':')))
                continue;
            const int index = name.mid(kEmbedScheme.size() + 1).toInt();
            if (index < 0 || index >= m_embedded.size())
                continue;
            const QTextLayout *layout = block.layout();
            const int inBlock = fragment.position() - block.position();
            const QTextLine line = layout->lineForTextPosition(inBlock);
            if (!line.isValid())
                continue;
            const QRectF blockRect = doc->documentLayout()->blockBoundingRect(block);
            const qreal x = blockRect.left() + line.cursorToX(inBlock);
            const qreal y = blockRect.top() + line.y() + line.ascent() - m_embeddedSizes.at(index).height();
            m_embedded.at(index)->move(QPoint(qRound(x), qRound(y)) - scroll);
        }
    }
}

void HtmlView::followLink(const QUrl &url)
{
    const QUrl base = location().isEmpty() ? QUrl() : QUrl::fromLocalFile(localPath(location()));
    const QUrl target = url.isRelative() ? base.resolved(url) : url;
    emit linkClicked(target);
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment() && !location().isEmpty()) {
        // A place on the page on show: no new page, no history entry.
        m_browser->scrollToAnchor(url.fragment());
        emit navigated(location() + QLatin1Char('#') + url.fragment());
        return;
    }
    if (target.isLocalFile() || target.scheme().isEmpty())
        navigate(target.isLocalFile() ? target.toLocalFile() : target.path());
    else if (kExternalSchemes.contains(target.scheme().toLower()))
        QDesktopServices::openUrl(target);
    // Any other scheme on a page (which may come from other learners) is not followed.
}

void HtmlView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeEmbedded();
}

} // namespace brivola
