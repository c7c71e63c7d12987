#include "common/ui/htmlview.h"

#include "common/pagenesting.h"
#include "common/pageparts.h"

#include <algorithm>
#include <ctime>

#include "platform/programfolder.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QColor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QImage>
#include <QImageReader>
#include <QPalette>
#include <QtMath>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocumentFragment>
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
// The target a link whose mouse-over the view acts on gets on the shown page: its number.
const QString kHoverScheme = QStringLiteral("htmlview-link");
// Links that open outside the program, in the learner's web browser or mail program.
const QStringList kExternalSchemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};
// A long page's parts: the first one (the first screens), the bounds of the others and the time
// the view may spend on one.
constexpr qsizetype kFirstPart = 50000;
constexpr qsizetype kShortestPart = 16000;
constexpr qsizetype kLongestPart = 400000;
constexpr double kPartMilliseconds = 50;
// The view lays out the text of a paragraph whole each time text is added to it, and text takes
// it longer than markup: a part holds at most kLongestPartText characters of text, and the
// paragraph it is added to at most kLongestBlock characters (a longer one goes on in a
// paragraph of its own).
constexpr qsizetype kLongestPartText = 16000;
constexpr int kLongestBlock = 4000;
// A character no page shows (of the private use area), put before a part while it is added.
constexpr QChar kPartMark(0xE000);

// Blanks as the view reads text: a run of them is one blank, and a line starts with none.
bool blank(QChar c)
{
    return (c.isSpace() && c != QChar::Nbsp) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The processor time the calling thread has used.
double threadMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
// Pages come from other learners too (stroke animations, shared lists), so what a page may load
// besides its own text is a regular file of the program folder (its pictures, style sheets and
// pages) of at most this size; a picture may take at most kMaxPictureMegabytes once decoded, and
// the pictures of one page kMaxPageMegabytes together (a page may name one file under many
// names, each loaded on its own).
constexpr qint64 kMaxResourceBytes = 8 * 1024 * 1024;
constexpr int kMaxPictureMegabytes = 64;
constexpr int kMaxPageMegabytes = 256;

// The file `url` names when it is a regular file inside the program folder (links followed to
// the folder's outside, to devices or folders are not), as an absolute path; else empty. A
// relative name is taken from the program folder.
QString ownFile(const QUrl &url)
{
    const QString folder = QFileInfo(ProgramFolder::path()).canonicalFilePath();
    if (folder.isEmpty())
        return {};
    QString path;
    if (url.isLocalFile())
        path = url.toLocalFile();
    else if (url.scheme().isEmpty() && !url.path().isEmpty())
        path = QDir(folder).absoluteFilePath(url.path());
    else
        return {};
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    if (real.isEmpty() || !real.startsWith(folder + QLatin1Char('/')) || !QFileInfo(real).isFile())
        return {};
    return info.absoluteFilePath();
}

// What a page's picture, style sheet or frame gets for `url`: the file's bytes (a picture
// decoded) when the page may load it, otherwise a blank picture or empty text. Never nothing,
// as the text document would then read the file itself.
QVariant pageResource(int type, const QUrl &url, qint64 &pictureBytesLeft)
{
    QByteArray bytes;
    bool allowed = false;
    if (const QString path = ownFile(url); !path.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxResourceBytes) {
            bytes = file.read(kMaxResourceBytes + 1);
            allowed = bytes.size() <= kMaxResourceBytes;
        }
    }
    if (type != QTextDocument::ImageResource)
        return allowed ? bytes : QByteArray("");
    QImage picture;
    if (allowed) {
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        const qint64 decoded = size.isValid() ? qint64(size.width()) * size.height() * 4 : 0;
        if (!size.isValid() || (decoded <= qint64(kMaxPictureMegabytes) * 1024 * 1024 && decoded <= pictureBytesLeft))
            picture = reader.read();
        if (picture.sizeInBytes() > pictureBytesLeft)
            picture = QImage();
        pictureBytesLeft -= std::max<qint64>(picture.sizeInBytes(), 0);
    }
    if (picture.isNull()) {
        picture = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
    }
    return picture;
}

// The text browser of the view and of its balloon: every resource a page names goes through
// pageResource().
class PageBrowser : public QTextBrowser {
public:
    explicit PageBrowser(QWidget *parent) : QTextBrowser(parent) {}
    QVariant loadResource(int type, const QUrl &name) override
    {
        const QUrl base = document()->baseUrl();
        return pageResource(type, name.isRelative() && base.isValid() ? base.resolved(name) : name, m_pictureBytesLeft);
    }
    // A new page: its pictures start with the whole allowance.
    void newPage() { m_pictureBytesLeft = qint64(kMaxPageMegabytes) * 1024 * 1024; }

private:
    qint64 m_pictureBytesLeft = qint64(kMaxPageMegabytes) * 1024 * 1024;
};

QString localPath(const QString &location)
{
    const QUrl url(location);
    if (url.isLocalFile())
        return url.toLocalFile();
    return location;
}

struct TagAttribute {
    QString name;
    QString value;
};

// The blanks that part a tag's name and attributes.
bool tagSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f'; }

// The attributes of the opening tag at `html[from]` ("<a ...>"), read as browsers read them: a
// quote inside a name belongs to the name, a value ends at its closing quote, and text after a
// closing quote starts the next attribute. Returns the index after the tag's ">", or -1 when
// the tag does not end.
qsizetype readTag(const QString &html, qsizetype from, QList<TagAttribute> &attributes)
{
    const auto space = tagSpace;
    qsizetype i = from + 1;
    while (i < html.size() && !space(html.at(i)) && html.at(i) != u'>' && html.at(i) != u'/')
        ++i; // the tag's name
    while (i < html.size()) {
        while (i < html.size() && (space(html.at(i)) || html.at(i) == u'/'))
            ++i;
        if (i >= html.size())
            return -1;
        if (html.at(i) == u'>')
            return i + 1;
        const qsizetype nameStart = i++;
        while (i < html.size() && !space(html.at(i)) && html.at(i) != u'>' && html.at(i) != u'/' && html.at(i) != u'=')
            ++i;
        TagAttribute attribute{html.mid(nameStart, i - nameStart).toLower(), QString()};
        qsizetype j = i;
        while (j < html.size() && space(html.at(j)))
            ++j;
        if (j < html.size() && html.at(j) == u'=') {
            i = j + 1;
            while (i < html.size() && space(html.at(i)))
                ++i;
            if (i >= html.size())
                return -1;
            const QChar quote = html.at(i);
            if (quote == u'"' || quote == u'\'') {
                const qsizetype end = html.indexOf(quote, i + 1);
                if (end < 0)
                    return -1;
                attribute.value = html.mid(i + 1, end - i - 1);
                i = end + 1;
            } else {
                const qsizetype valueStart = i;
                while (i < html.size() && !space(html.at(i)) && html.at(i) != u'>')
                    ++i;
                attribute.value = html.mid(valueStart, i - valueStart);
            }
        }
        const bool known = std::any_of(attributes.cbegin(), attributes.cend(),
                                       [&](const TagAttribute &a) { return a.name == attribute.name; });
        if (!known)
            attributes.append(attribute);
    }
    return -1;
}

// The arguments of the first call of `function` in a script text: quoted texts (with the
// script's backslash escapes) and numbers; empty when there is no such call.
QStringList callArguments(const QString &script, const QString &function)
{
    QStringList out;
    static const QRegularExpression start(QStringLiteral("(^|[^A-Za-z0-9_$.])([A-Za-z_$][A-Za-z0-9_$]*)\\s*\\("));
    auto it = start.globalMatch(script);
    qsizetype i = -1;
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(2) == function) {
            i = m.capturedEnd();
            break;
        }
    }
    if (i < 0)
        return out;
    while (i < script.size()) {
        while (i < script.size() && script.at(i).isSpace())
            ++i;
        if (i >= script.size() || script.at(i) == u')')
            break;
        const QChar quote = script.at(i);
        QString value;
        if (quote == u'\'' || quote == u'"') {
            for (++i; i < script.size() && script.at(i) != quote; ++i) {
                if (script.at(i) == u'\\' && i + 1 < script.size()) {
                    const QChar e = script.at(++i);
                    value += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e;
                } else {
                    value += script.at(i);
                }
            }
            ++i; // the closing quote
        } else {
            while (i < script.size() && script.at(i) != u',' && script.at(i) != u')')
                value += script.at(i++);
            value = value.trimmed();
        }
        out.append(value);
        while (i < script.size() && script.at(i).isSpace())
            ++i;
        if (i < script.size() && script.at(i) == u',')
            ++i;
        else
            break;
    }
    return out;
}

// Character references of an attribute's text as a browser resolves them.
QString decodeEntities(const QString &text)
{
    if (!text.contains(u'&'))
        return text;
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|amp|lt|gt|quot|apos|nbsp);"));
    QString out;
    qsizetype last = 0;
    auto it = entity.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QString name = m.captured(1);
        char32_t code = 0;
        if (name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive))
            code = name.mid(2).toUInt(nullptr, 16);
        else if (name.startsWith(u'#'))
            code = name.mid(1).toUInt();
        else
            code = name == QLatin1String("amp")    ? U'&'
                   : name == QLatin1String("lt")   ? U'<'
                   : name == QLatin1String("gt")   ? U'>'
                   : name == QLatin1String("quot") ? U'"'
                   : name == QLatin1String("apos") ? U'\''
                                                   : U'\u00A0';
        if (code > 0 && code <= 0x10FFFF)
            out += QString::fromUcs4(&code, 1);
    }
    out += text.mid(last);
    return out;
}

// Whether an anchor of the document carries `name`.
bool namesPlace(const QTextDocument *doc, const QString &name)
{
    if (name.isEmpty())
        return false;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block.charFormat().anchorNames().contains(name))
            return true;
        for (auto f = block.begin(); !f.atEnd(); ++f)
            if (f.fragment().charFormat().anchorNames().contains(name))
                return true;
    }
    return false;
}

QString quotedAttribute(const QString &value)
{
    QString v = value;
    v.replace(u'&', QLatin1String("&amp;"));
    v.replace(u'"', QLatin1String("&quot;"));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

} // namespace

void HtmlView::setEmbedFactory(EmbedFactory factory) { embedFactory() = std::move(factory); }

HtmlView::HtmlView(QWidget *parent) : QWidget(parent), m_browser(new PageBrowser(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    // Lines break between words only, as in a browser: a word wider than its place (a long
    // reading under a table cell's word) widens the place instead of being cut.
    m_browser->setWordWrapMode(QTextOption::WordWrap);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HtmlView::followLink);
    connect(m_browser, &QTextBrowser::highlighted, this, &HtmlView::hoverLink);
    m_browser->viewport()->installEventFilter(this);
    connect(m_browser->verticalScrollBar(), &QScrollBar::valueChanged, this, &HtmlView::placeEmbedded);
    connect(m_browser->horizontalScrollBar(), &QScrollBar::valueChanged, this, &HtmlView::placeEmbedded);
    connect(m_browser->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &HtmlView::placeEmbedded);
    m_partTimer = new QTimer(this);
    m_partTimer->setSingleShot(true);
    m_partTimer->setInterval(0);
    connect(m_partTimer, &QTimer::timeout, this, &HtmlView::addNextPart);
}

HtmlView::~HtmlView() = default;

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

QByteArray HtmlView::readPage(QFile &file)
{
    // No more than the longest page shown takes in any encoding (four bytes a character).
    constexpr qint64 MostBytes = qint64(PageNesting::MaxLength) * 4 + 4;
    QByteArray bytes = file.read(MostBytes);
    if (file.atEnd())
        return bytes;
    // The rest is not shown: the part read ends with a whole character.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        bytes.chop(bytes.size() % 2);
        return bytes;
    }
    qsizetype lead = bytes.size() - 1;
    while (lead > 0 && (uchar(bytes.at(lead)) & 0xC0) == 0x80)
        --lead;
    const uchar first = uchar(bytes.at(lead));
    const qsizetype length = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (lead + length > bytes.size())
        bytes.truncate(lead);
    return bytes;
}

bool HtmlView::navigate(const QString &location)
{
    QFile file(localPath(location));
    if (!file.open(QIODevice::ReadOnly)) {
        m_browser->setPlainText(tr("The page %1 cannot be shown.").arg(location));
        return false;
    }
    m_history.append(location);
    display(decode(readPage(file)), location);
    return true;
}

void HtmlView::reload()
{
    if (m_history.isEmpty())
        return;
    QFile file(localPath(location()));
    if (file.open(QIODevice::ReadOnly))
        display(decode(readPage(file)), location());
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
    hideBalloon();
    // A new page starts with an empty status line, as after a browser's page load.
    m_statusFromLink = false;
    setStatus(QString());
    m_hoverLinks.clear();
    m_pageStyle.clear();
    m_partTimer->stop();
    m_parts.reset();
    static_cast<PageBrowser *>(m_browser)->newPage();
    // A page nested deeper than the view can lay out is shown up to where it gets too deep.
    const QString page = viewable(html);
    if (page.size() > LongPage) {
        m_parts = std::make_unique<PageParts>(page);
        m_partLength = kFirstPart;
        bool cut = false;
        m_browser->setHtml(viewable(preparePart(m_parts->next(kFirstPart, kLongestPartText).html), &cut));
        // Once a part was cut, what is left of the page is not shown.
        if (m_parts->atEnd() || cut)
            m_parts.reset();
        else
            m_partTimer->start();
    } else {
        m_browser->setHtml(viewable(preparePart(page)));
    }
    placeEmbedded();
    QTimer::singleShot(0, this, &HtmlView::placeEmbedded);
    if (!location.isEmpty())
        emit navigated(location);
    if (!m_parts)
        emit loadFinished();
}

QString HtmlView::cutNotice(PageNesting::Cut why)
{
    QString reason;
    switch (why) {
    case PageNesting::Cut::Elements:
        reason = tr("The rest of this page is not shown: it holds more elements than a page may hold.");
        break;
    case PageNesting::Cut::Pictures:
        reason = tr("The rest of this page is not shown: it holds more animations or pictures, or larger ones, than a page may hold.");
        break;
    case PageNesting::Cut::Length:
        reason = tr("The rest of this page is not shown: it is longer than a page may be.");
        break;
    case PageNesting::Cut::Depth:
    case PageNesting::Cut::None:
        reason = tr("The rest of this page is not shown: its markup is nested more deeply than a page may be.");
        break;
    }
    return QStringLiteral("<p><i>%1</i></p>").arg(reason.toHtmlEscaped());
}

QString HtmlView::preparePart(const QString &html)
{
    const qsizetype known = m_embeddedSizes.size();
    const QString text = readStyles(replaceHoverLinks(replaceEmbedded(html)));
    // The place of an embedded element is a picture of its size that the view draws stretched
    // from one transparent pixel: its widget covers it.
    QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    for (qsizetype i = known; i < m_embeddedSizes.size(); ++i)
        m_browser->document()->addResource(QTextDocument::ImageResource, QUrl(kEmbedScheme + QStringLiteral(":%1").arg(i)), blank);
    return text;
}

QString HtmlView::viewable(const QString &html, bool *cut)
{
    // Bounded as it stands when it is handed over: the view's own changes, a part's opening tags
    // and the page's style rules come with the page's text.
    PageNesting::Bounded text = PageNesting::bound(html);
    if (!text.cut)
        return html;
    if (cut)
        *cut = true;
    return text.html + cutNotice(text.why);
}

void HtmlView::breakParagraph(QTextCursor &end)
{
    // The end of a paragraph, and one of the same kind after it with nothing between the two.
    QTextBlockFormat format = end.blockFormat();
    const qreal bottom = format.bottomMargin();
    format.setBottomMargin(0);
    end.setBlockFormat(format);
    format.setTopMargin(0);
    format.setBottomMargin(bottom);
    end.insertBlock(format, end.charFormat());
}

void HtmlView::continueParagraph(QTextCursor &end)
{
    // The view lays out a paragraph whole each time text is added to it, so a long paragraph
    // (an annotated text of thousands of characters without a line break) would take longer with
    // every part. It goes on in a paragraph of its own, starting with the last line as the view
    // broke it: at the view's width the lines break where they broke before.
    const QTextBlock last = end.block();
    m_browser->document()->documentLayout()->blockBoundingRect(last); // laid out
    const QTextLayout *layout = last.layout();
    QTextDocumentFragment lastLine;
    if (layout && layout->lineCount() > 1) {
        QTextCursor line(end);
        line.setPosition(last.position() + layout->lineAt(layout->lineCount() - 1).textStart());
        line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        lastLine = line.selection();
        line.removeSelectedText();
    }
    breakParagraph(end);
    if (!lastLine.isEmpty())
        end.insertFragment(lastLine);
}

void HtmlView::addNextPart()
{
    if (!m_parts)
        return;
    const double started = threadMilliseconds();
    const PageParts::Part part = m_parts->next(m_partLength, kLongestPartText);
    const QString prepared = preparePart(part.html);
    QTextCursor end(m_browser->document());
    end.movePosition(QTextCursor::End);
    // The view lays the changes out once, when all are made.
    QTextCursor changes(end);
    changes.beginEditBlock();
    if (part.join == PageParts::Join::LineBreak)
        breakParagraph(end); // the page's line break
    else if (part.join == PageParts::Join::Inline && end.block().length() > kLongestBlock)
        continueParagraph(end);
    // Text that goes on in a paragraph keeps the blank it starts with, as on the whole page
    // after text that does not end in one: the view drops a blank at the start of what it is
    // given, so a mark put before the part is inner text and is taken out again.
    QTextDocument *doc = m_browser->document();
    const int at = end.position();
    const bool markStart = part.join == PageParts::Join::Inline && at > end.block().position() && !blank(doc->characterAt(at - 1));
    // The page's style rules hold for every part.
    bool cut = false;
    const QString html = viewable(QStringLiteral("<style>") + m_pageStyle + QStringLiteral("</style>")
                                      + (markStart ? prepared.left(part.reopening) + kPartMark + prepared.mid(part.reopening) : prepared),
                                  &cut);
    if (part.join == PageParts::Join::Block) {
        // The block starts a paragraph of its own with the look it has on the page: inserted
        // after the last paragraph, the view would give it that one's margins and alignment.
        // (Whatever it loads, it asks the view for, as the page itself does.)
        QTextDocument block(m_browser);
        block.setDefaultFont(m_browser->document()->defaultFont());
        block.setBaseUrl(m_browser->document()->baseUrl());
        block.setHtml(html);
        end.insertBlock(block.begin().blockFormat(), block.begin().charFormat());
        end.insertFragment(QTextDocumentFragment(&block));
    } else {
        end.insertHtml(html);
        if (markStart && doc->characterAt(at) == kPartMark) {
            QTextCursor mark(doc);
            mark.setPosition(at);
            mark.deleteChar();
        }
    }
    changes.endEditBlock();
    if (m_parts->atEnd() || cut) {
        m_parts.reset();
        emit loadFinished();
        return;
    }
    // The next part about as long as the view lays out in the time given to one (the time the
    // window's thread worked, which a busy machine does not stretch).
    const double spent = std::max(threadMilliseconds() - started, 1.0);
    m_partLength = std::clamp<qsizetype>(qsizetype((double(m_partLength) + double(m_partLength) * kPartMilliseconds / spent) / 2),
                                         kShortestPart, kLongestPart);
    m_partTimer->start();
}

void HtmlView::finishLoading()
{
    m_partLength = kLongestPart;
    while (m_parts)
        addNextPart();
    m_partTimer->stop();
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
        const QSize size = PageNesting::pictureSize(QStringLiteral("<applet") + m.captured(1) + QLatin1Char('>'));
        QWidget *widget = embedFactory() && m_embedded.size() < PageNesting::MaxEmbedded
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

QString HtmlView::replaceHoverLinks(const QString &html)
{
    // The opening tags are found with a plain search from where the last one ended: a regular
    // expression started at an offset reads the page's whole rest again each time, which on a page
    // of many thousand links keeps the window busy for a minute.
    auto opensLink = [&html](qsizetype i) { return i < html.size() && tagSpace(html.at(i)); };
    QString out;
    qsizetype last = 0;
    qsizetype at = 0;
    while (true) {
        qsizetype from = html.indexOf(QLatin1String("<a"), at, Qt::CaseInsensitive);
        while (from >= 0 && !opensLink(from + 2))
            from = html.indexOf(QLatin1String("<a"), from + 2, Qt::CaseInsensitive);
        if (from < 0)
            break;
        QList<TagAttribute> attributes;
        const qsizetype end = readTag(html, from, attributes);
        if (end < 0)
            break;
        at = end;
        HoverLink link;
        bool acted = false;
        for (const TagAttribute &a : std::as_const(attributes)) {
            if (a.name == QLatin1String("href"))
                link.href = decodeEntities(a.value).trimmed();
            if (a.name != QLatin1String("onmouseover"))
                continue;
            const QString script = decodeEntities(a.value);
            if (const QStringList args = callArguments(script, QStringLiteral("popup")); !args.isEmpty()) {
                link.action = HoverLink::Action::Balloon;
                link.text = args.at(0);
                link.colour = args.value(1);
                link.width = args.value(2).toInt();
            } else if (const QStringList args = callArguments(script, QStringLiteral("Ctrans")); !args.isEmpty()) {
                link.action = HoverLink::Action::Status;
                link.text = args.at(0);
            } else {
                continue;
            }
            acted = true;
        }
        if (!acted)
            continue;
        // The tag again with the view's own target; attributes with names of letters, digits and
        // "-" stay, the scripted ones and the link's window go.
        static const QRegularExpression plainName(QStringLiteral("^[a-z][a-z0-9-]*$"));
        QString tag = QStringLiteral("<a href=\"%1:%2\"").arg(kHoverScheme).arg(m_hoverLinks.size());
        for (const TagAttribute &a : std::as_const(attributes))
            if (a.name != QLatin1String("href") && a.name != QLatin1String("target") && !a.name.startsWith(QLatin1String("on"))
                && plainName.match(a.name).hasMatch())
                tag += QLatin1Char(' ') + a.name + QLatin1Char('=') + quotedAttribute(a.value);
        tag += QLatin1Char('>');
        out += html.mid(last, from - last) + tag;
        last = end;
        m_hoverLinks.append(link);
    }
    out += html.mid(last);
    return out;
}

QString HtmlView::readStyles(const QString &html)
{
    static const QRegularExpression styleBlock(QStringLiteral("(<style\\b[^>]*>)(.*?)(</style\\s*>)"),
                                               QRegularExpression::CaseInsensitiveOption
                                                   | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression percentSize(QStringLiteral("font-size\\s*:\\s*([0-9]*\\.?[0-9]+)\\s*%"),
                                                QRegularExpression::CaseInsensitiveOption);
    // Scripts never run here: their text goes before the page is read.
    static const QRegularExpression scriptBlock(QStringLiteral("<script\\b[^>]*>.*?</script\\s*>"),
                                                QRegularExpression::CaseInsensitiveOption
                                                    | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression foreignDeclaration(QStringLiteral("(?<=[{;])\\s*(-ms-)?filter\\s*:[^;}]*;?"),
                                                       QRegularExpression::CaseInsensitiveOption);
    QString page = html;
    page.remove(scriptBlock);
    const double base = m_browser->font().pointSizeF() > 0 ? m_browser->font().pointSizeF() : 9.0;
    QString out;
    qsizetype last = 0;
    auto blocks = styleBlock.globalMatch(page);
    while (blocks.hasNext()) {
        const auto block = blocks.next();
        QString rules = block.captured(2);
        rules.remove(QLatin1String("<!--"));
        rules.remove(QLatin1String("-->"));
        // The view's style reader gives up on every later rule at a declaration it cannot
        // read, such as the old browsers' "filter: progid:..." effects; browsers skip just that
        // declaration, and so does the view.
        rules.remove(foreignDeclaration);
        QString sized;
        qsizetype done = 0;
        auto sizes = percentSize.globalMatch(rules);
        while (sizes.hasNext()) {
            const auto size = sizes.next();
            sized += rules.mid(done, size.capturedStart() - done);
            done = size.capturedEnd();
            const double points = std::clamp(base * size.captured(1).toDouble() / 100.0, 1.0, 400.0);
            sized += QStringLiteral("font-size: %1pt").arg(points, 0, 'f', 1);
        }
        sized += rules.mid(done);
        m_pageStyle += sized + QLatin1Char('\n');
        out += page.mid(last, block.capturedStart() - last) + block.captured(1) + sized + block.captured(3);
        last = block.capturedEnd();
    }
    out += page.mid(last);
    return out;
}

QPoint HtmlView::balloonPlace(QPoint pointer, QSize area, QSize box, QPoint scroll)
{
    constexpr int shiftX = -60;
    constexpr int shiftY = 20;
    const int roomRight = area.width() - pointer.x() - shiftX;
    const int roomBelow = area.height() - pointer.y() - shiftY;
    int left = 0;
    if (roomRight < box.width())
        left = pointer.x() - box.width();
    else if (pointer.x() + scroll.x() < -shiftX)
        left = 5 - scroll.x();
    else
        left = pointer.x() + shiftX;
    const int top = roomBelow < box.height() ? pointer.y() - box.height() - shiftY : pointer.y() + shiftY;
    return {left, top};
}

bool HtmlView::balloonShown() const { return m_balloon && m_balloon->isVisible(); }

void HtmlView::setStatus(const QString &text)
{
    if (text == m_status)
        return;
    m_status = text;
    emit statusTextChanged(text);
}

void HtmlView::hoverLink(const QUrl &url)
{
    const HoverLink *link = nullptr;
    if (url.scheme() == kHoverScheme) {
        bool ok = false;
        const int index = url.path().toInt(&ok);
        if (ok && index >= 0 && index < m_hoverLinks.size())
            link = &m_hoverLinks.at(index);
    }
    const QString address = link ? link->href : url.isEmpty() ? QString() : url.toString();
    emit linkHovered(address);
    if (url.isEmpty()) {
        // The pointer left a link: the balloon closes, a status text set by the page stays.
        hideBalloon();
        if (m_statusFromLink)
            return;
        setStatus(QString());
        return;
    }
    m_statusFromLink = link && link->action == HoverLink::Action::Status;
    if (m_statusFromLink) {
        setStatus(decodeEntities(link->text));
        return;
    }
    setStatus(address);
    if (!link)
        return;
    if (!m_balloon) {
        // A text browser of the view's own kind, so that the balloon's text loads what the page
        // may load and nothing else.
        m_balloon = new PageBrowser(this);
        m_balloon->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        m_balloon->setObjectName(QStringLiteral("balloon"));
        m_balloon->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_balloon->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_balloon->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_balloon->setLineWidth(2);
        m_balloon->document()->setDocumentMargin(2);
        m_balloon->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_balloon->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    const QColor colour(link->colour);
    QPalette palette = m_balloon->palette();
    palette.setColor(QPalette::Base, colour.isValid() ? colour : QColor(QStringLiteral("lightgreen")));
    palette.setColor(QPalette::WindowText, Qt::black);
    m_balloon->setPalette(palette);
    const int width = std::clamp(link->width > 0 ? link->width : 250, 20, 2000);
    const int frame = 2 * m_balloon->frameWidth();
    m_balloon->setFixedWidth(width);
    m_balloonText = QStringLiteral("<html><head><style>") + m_pageStyle + QStringLiteral("</style></head><body>") + link->text
                    + QStringLiteral("</body></html>");
    m_balloon->document()->setBaseUrl(m_browser->document()->baseUrl());
    static_cast<PageBrowser *>(m_balloon)->newPage();
    m_balloon->setHtml(viewable(m_balloonText));
    m_balloon->document()->setTextWidth(width - frame);
    m_balloon->setFixedHeight(qCeil(m_balloon->document()->size().height()) + frame);
    placeBalloon(m_browser->viewport()->mapFromGlobal(QCursor::pos()));
    m_balloon->show();
}

void HtmlView::placeBalloon(QPoint pointer)
{
    if (!m_balloon)
        return;
    const QPoint scroll(m_browser->horizontalScrollBar()->value(), m_browser->verticalScrollBar()->value());
    const QPoint place = balloonPlace(pointer, m_browser->viewport()->size(), m_balloon->size(), scroll);
    m_balloon->move(m_browser->viewport()->mapToGlobal(place));
}

void HtmlView::hideBalloon()
{
    if (m_balloon)
        m_balloon->hide();
}

bool HtmlView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_browser->viewport()) {
        if (event->type() == QEvent::MouseMove && balloonShown())
            placeBalloon(static_cast<QMouseEvent *>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide)
            hideBalloon();
    }
    return QWidget::eventFilter(watched, event);
}

void HtmlView::followLink(const QUrl &clicked)
{
    QUrl url = clicked;
    if (clicked.scheme() == kHoverScheme) {
        bool ok = false;
        const int index = clicked.path().toInt(&ok);
        if (!ok || index < 0 || index >= m_hoverLinks.size())
            return;
        url = QUrl(m_hoverLinks.at(index).href);
    }
    const QUrl base = location().isEmpty() ? QUrl() : QUrl::fromLocalFile(localPath(location()));
    const QUrl target = url.isRelative() ? base.resolved(url) : url;
    emit linkClicked(target);
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment() && !location().isEmpty()) {
        // A place on the page on show: no new page, no history entry. A place the page does not
        // name leaves the page where it is, as in a browser (the text view would go to its top).
        if (namesPlace(m_browser->document(), url.fragment()))
            m_browser->scrollToAnchor(url.fragment());
        emit navigated(location() + QLatin1Char('#') + url.fragment());
        return;
    }
    if (target.isLocalFile() || target.scheme().isEmpty()) {
        // Inside the program a link leads only to the program's own pages: a page file of the
        // program folder, never another file, a device or a folder.
        const QString page = ownFile(target);
        const QString suffix = QFileInfo(page).suffix().toLower();
        if (!page.isEmpty() && (suffix == QLatin1String("html") || suffix == QLatin1String("htm")))
            navigate(target.isLocalFile() ? target.toLocalFile() : page);
    } else if (kExternalSchemes.contains(target.scheme().toLower())) {
        QDesktopServices::openUrl(target);
    }
    // Any other scheme on a page (which may come from other learners) is not followed.
}

void HtmlView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeEmbedded();
}

} // namespace brivola
