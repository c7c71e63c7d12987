/*
 * Pastes into several kinds of Qt text box in several ways and compares what each box then holds.
 * The first two tests run in this process against a fake clipboard, which the paste guard reads in
 * place of the system's. The last test starts its own X server and runs a separate probe program
 * on it, once per clipboard state, reading the results back from the probe's standard output.
 * There the order counts: the program that owns the clipboard must report before the first pasting
 * starts, and must have ended before the later states are tried.
 */
#include "common/ui/textboxpaste.h"
#include "platform/clipboard.h"
#include "textboxes_fixture.h"
#include "watchdog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace brivola;
using namespace brivola::test;

namespace {

// The fake clipboard stands in for the system's while it lives.
class ClipboardScope {
public:
    // The body runs after the member fake is built, so the address handed over is that of a
    // finished object.
    ClipboardScope() { Clipboard::setInstance(&fake); }
    // A destructor's body runs before the members are destroyed, so the pointer is withdrawn while
    // the fake still lives.
    ~ClipboardScope() { Clipboard::setInstance(nullptr); }
    FakeClipboard fake;
};

// One kind of box to test. The widget that make returns is new and has no parent, so the caller
// must delete it.
struct Box {
    const char *name;
    std::function<QWidget *()> make;
};

// A subclass of a Qt box: code that compared a widget's exact type, rather than asking what it
// derives from, would pass it by.
class OwnBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
};

const std::vector<Box> &boxes()
{
    static const std::vector<Box> all = {
        {"line edit", [] { return new QLineEdit; }},
        {"text box", [] { return new QTextEdit; }},
        {"text box without rich text",
         [] {
             // Built step by step because the switch has to be set before the box is handed out;
             // it is what sets this box apart from the one above.
             auto *edit = new QTextEdit;
             edit->setAcceptRichText(false);
             return edit;
         }},
        {"plain text box", [] { return new QPlainTextEdit; }},
        {"box of the program's own", [] { return new OwnBox; }},
    };
    return all;
}

} // namespace

// Five kinds of box and three ways to paste make 15 pastes. Each goes into a new, empty box, so
// text left by an earlier paste cannot make a later one pass.
TEST(TextBoxPaste, EveryKindOfBoxPastesTheClipboardThroughTheGuard)
{
    // The fake clipboard is what the guard reads: Qt's own paste would read the platform's
    // clipboard, which holds nothing here.
    ClipboardScope clipboard;
    clipboard.fake.setText(QStringLiteral("你好 page"));
    // Each way returns whether it could be carried out at all. The key presses return true
    // regardless and leave the verdict to the text comparison; the menu can fail because it offers
    // no Paste.
    const std::vector<std::pair<const char *, std::function<bool(QWidget *)>>> ways = {
        {"Ctrl+V", [](QWidget *b) { press(b, Qt::Key_V, Qt::ControlModifier); return true; }},
        {"Shift+Insert", [](QWidget *b) { press(b, Qt::Key_Insert, Qt::ShiftModifier); return true; }},
        {"the context menu", menuPaste},
    };
    for (const Box &kind : boxes())
        for (const auto &[way, paste] : ways) {
            // The pointer deletes the box at the end of the turn, and also when the ASSERT below
            // leaves the test early.
            std::unique_ptr<QWidget> box(kind.make());
            box->show();
            box->setFocus();
            ASSERT_TRUE(paste(box.get())) << kind.name << ", " << way << ": no context menu with Paste";
            EXPECT_EQ(textOf(box.get()), QStringLiteral("你好 page")) << kind.name << ", " << way;
        }
}

TEST(TextBoxPaste, PastesWhatQtsOwnPasteWouldGive)
{
    ClipboardScope clipboard;
    // Both forms hold the same two characters, so the text comparison passes for either; the font
    // weight is what tells which form was taken.
    clipboard.fake.plain = QStringLiteral("你好");
    clipboard.fake.markup = QStringLiteral("<b>你好</b>");

    // A box that takes rich text gets the HTML, one that does not the plain text.
    QTextEdit rich;
    TextBoxPaste::pasteInto(&rich);
    EXPECT_EQ(rich.toPlainText(), QStringLiteral("你好"));
    rich.moveCursor(QTextCursor::Start);
    // charFormat() describes the character before the cursor, so the cursor steps past the first
    // pasted character to read that character's weight.
    rich.moveCursor(QTextCursor::NextCharacter);
    EXPECT_EQ(rich.textCursor().charFormat().fontWeight(), QFont::Bold);
    QTextEdit plain;
    plain.setAcceptRichText(false);
    TextBoxPaste::pasteInto(&plain);
    EXPECT_EQ(plain.toPlainText(), QStringLiteral("你好"));
    plain.moveCursor(QTextCursor::Start);
    plain.moveCursor(QTextCursor::NextCharacter);
    EXPECT_EQ(plain.textCursor().charFormat().fontWeight(), QFont::Normal);

    // A line edit: the text replaces the selection, and the box reports an edit (as a typed one).
    QLineEdit line(QStringLiteral("ab cd"));
    // Selects "ab", so "ab cd" becomes "你好 cd" after the paste.
    line.setSelection(0, 2);
    int edited = 0;
    // textEdited is emitted for a user's edits and not for setText(). Replacing a selection
    // removes and inserts text, yet has to count as a single edit.
    QObject::connect(&line, &QLineEdit::textEdited, &line, [&edited] { ++edited; });
    TextBoxPaste::pasteInto(&line);
    EXPECT_EQ(line.text(), QStringLiteral("你好 cd"));
    EXPECT_EQ(edited, 1);

    // An empty clipboard pastes nothing, but still removes a line edit's selection (as Qt does).
    clipboard.fake.clear();
    // The line holds "你好 cd" by now, so the selection covers the two pasted characters and " cd"
    // remains.
    line.setSelection(0, 2);
    TextBoxPaste::pasteInto(&line);
    EXPECT_EQ(line.text(), QStringLiteral(" cd"));
    QPlainTextEdit box(QStringLiteral("kept"));
    TextBoxPaste::pasteInto(&box);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("kept"));

    // Boxes that cannot be edited take nothing.
    clipboard.fake.setText(QStringLiteral("x"));
    QLineEdit readOnly(QStringLiteral("fixed"));
    readOnly.setReadOnly(true);
    // The return value tells that nothing was pasted. The key press after it takes the route a
    // user would, which must leave the text alone too.
    EXPECT_FALSE(TextBoxPaste::pasteInto(&readOnly));
    press(&readOnly, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(readOnly.text(), QStringLiteral("fixed"));
    QTextEdit shown(QStringLiteral("fixed"));
    shown.setReadOnly(true);
    EXPECT_FALSE(TextBoxPaste::pasteInto(&shown));
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("fixed"));
}

// ---- Under X11 ----
//
// Qt's paste fails only on X11, so this test runs the probe program (textboxpaste_probe.cpp) on
// an X server of its own (Xvfb, which scripts/setup.sh installs) beside the offscreen tests.

namespace {

// An X server that runs as long as this object lives. It has to outlive the probes that use its
// display, so the test declares it before them.
class XServer {
public:
    // Starts Xvfb on a free display; display() is empty when it could not start.
    XServer()
    {
        // With -displayfd 1 the server picks a free display number itself and writes it to its
        // standard output once it is ready, so no number has to be guessed here.
        m_process.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                                 QStringLiteral("0"), QStringLiteral("640x480x24"), QStringLiteral("-nolisten"),
                                                 QStringLiteral("tcp")});
        if (!m_process.waitForStarted(5000))
            return;
        QElapsedTimer waited;
        waited.start();
        // Ends at a whole line, after ten seconds, or when the server has exited, whichever comes
        // first.
        while (!m_process.canReadLine() && waited.elapsed() < 10000 && m_process.state() == QProcess::Running)
            m_process.waitForReadyRead(200);
        // A line "99" gives the display ":99". Without a line the number is empty and m_display
        // stays empty, which the caller takes as a failed start.
        const QString number = QString::fromLatin1(m_process.readLine()).trimmed();
        if (!number.isEmpty())
            m_display = QLatin1Char(':') + number;
    }
    ~XServer()
    {
        m_process.terminate();
        // The server gets three seconds to end by itself before it is killed; the last wait lets
        // the killed process finish before its QProcess is destroyed.
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
    QString display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};

class Probe {
public:
    Probe(const QString &display, const QString &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        // Replaces the platform inherited from this test run, so that the probe really talks to
        // the X server; the rest of the environment is passed on as it is.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("BRIVOLA_HOME"), home);
        m_process.setProcessEnvironment(env);
        m_process.setProgram(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("textboxpaste_probe")));
    }
    QProcess &process() { return m_process; }

    // Runs "paste [emptied]" to its end: what each box held after each paste, by "box way".
    QMap<QString, QString> paste(const QStringList &args, QString *failure)
    {
        m_process.setArguments(QStringList{QStringLiteral("paste")} + args);
        m_process.start();
        // A probe that hangs is killed after 20 seconds. That counts as a crash exit further down,
        // so a hang is reported as a failure too.
        if (!m_process.waitForFinished(20000))
            m_process.kill();
        m_process.waitForFinished(3000);
        QMap<QString, QString> held;
        for (const QByteArray &line : m_process.readAllStandardOutput().split('\n')) {
            const QString text = QString::fromUtf8(line);
            // Splits at the first ": ", so "box way: text" gives the key "box way". A line that
            // ends in a bare colon stands for an empty box, and lines without a colon are skipped.
            // A repeated key replaces the earlier one, which shows up as a count below 25.
            const qsizetype colon = text.indexOf(QLatin1String(": "));
            if (colon > 0)
                held.insert(text.left(colon), text.mid(colon + 2));
            else if (text.endsWith(QLatin1Char(':')))
                held.insert(text.chopped(1), QString());
        }
        // The failure text is written for a bad end alone, so the caller passes an empty string
        // and tests whether it stayed empty.
        if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0)
            *failure = QStringLiteral("the probe ended with %1 %2 after %3 pastes: %4")
                           .arg(m_process.exitStatus() == QProcess::CrashExit ? QStringLiteral("a crash") : QStringLiteral("exit code"))
                           .arg(m_process.exitCode())
                           .arg(held.size())
                           .arg(QString::fromLocal8Bit(m_process.readAllStandardError()).right(600));
        return held;
    }

private:
    QProcess m_process;
};

} // namespace

TEST(TextBoxPasteUnderX11, AClipboardWhoseOwnerHasGonePastesNothingAndEndsNothing)
{
    TimeLimit limit(std::chrono::seconds(40));
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        FAIL() << "Xvfb is not installed (scripts/setup.sh installs it): the paste guard cannot be tested under X11";
    XServer server;
    ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    constexpr int Pastes = 5 * 5; // five kinds of box, five ways to paste

    {
        Doing doing("pasting while a program owns the clipboard and the selection");
        Probe owner(server.display(), home.path());
        owner.process().setArguments({QStringLiteral("own"), QStringLiteral("你好 page")});
        owner.process().start();
        QElapsedTimer waited;
        waited.start();
        // Waits for the owner's report. A pasting probe started sooner could find the clipboard
        // still without its text.
        while (!owner.process().canReadLine() && waited.elapsed() < 10000 && owner.process().state() != QProcess::NotRunning)
            owner.process().waitForReadyRead(200);
        ASSERT_EQ(owner.process().readLine().trimmed(), QByteArray("owned")) << "the owning probe did not start";
        Probe probe(server.display(), home.path());
        QString failure;
        const QMap<QString, QString> held = probe.paste({}, &failure);
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        // Without this count a probe that printed nothing would pass, as the loop below would have
        // nothing to compare.
        EXPECT_EQ(held.size(), Pastes);
        for (auto it = held.cbegin(); it != held.cend(); ++it)
            EXPECT_EQ(it.value(), QStringLiteral("你好 page")) << it.key().toStdString();
        // The owner goes without handing its clipboard on (as a program that is killed, or a
        // session that ended).
        owner.process().kill();
        // The states below need the owner gone, so its end is waited for and not just asked for.
        owner.process().waitForFinished(3000);
    }

    const std::pair<const char *, QStringList> states[] = {
        {"the clipboard's owner has gone", {}},
        {"the program emptied the clipboard itself, as the translator's paste does", {QStringLiteral("emptied")}},
    };
    for (const auto &[state, args] : states) {
        Doing doing(QStringLiteral("pasting when %1").arg(QString::fromUtf8(state)));
        // A new process for each state, so nothing held in memory carries over from the one
        // before.
        Probe probe(server.display(), home.path());
        QString failure;
        const QMap<QString, QString> held = probe.paste(args, &failure);
        EXPECT_TRUE(failure.isEmpty()) << state << ": " << failure.toStdString();
        EXPECT_EQ(held.size(), Pastes) << state;
        for (auto it = held.cbegin(); it != held.cend(); ++it)
            EXPECT_EQ(it.value(), QString()) << state << ": " << it.key().toStdString();
    }
}
