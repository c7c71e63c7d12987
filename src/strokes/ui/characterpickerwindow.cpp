/*
 * Lets the user choose a character by pinyin and hands its number to the stroke recorder.
 * PinyinInputBinder runs the typing and paging and calls chosen() after writing a character to the
 * output box. chosen() takes that character back, checks that it was really on the page shown, and
 * lets CharacterPick decide through a RecorderLink. Only a picked character is written again and
 * closes the window; otherwise the candidate page stays for another key.
 */
#include "strokes/ui/characterpickerwindow.h"

#include "common/ui/twips.h"
#include "input/chartables.h"
#include "input/ui/pinyininputbinder.h"
#include "strokes/characterpick.h"
#include "strokes/ui/recorderlink.h"
#include "webservice/webserviceclient.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace brivola {

CharacterPickerWindow::CharacterPickerWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FindCharacter"));
    setWindowTitle(QString::fromLatin1(Caption));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipRect(0, 0, 10710, 2895).size());

    m_candidates = new QLabel(this);
    m_candidates->setObjectName(QStringLiteral("Label2"));
    m_candidates->setGeometry(twipRect(0, 0, 10695, 495));
    m_candidates->setFont(designFont("SimSun", 18));
    m_output = new QPlainTextEdit(this);
    m_output->setObjectName(QStringLiteral("TextBox3"));
    m_output->setGeometry(twipRect(0, 480, 10695, 1170));
    // Disabled for the user; the text in it is set by code.
    m_output->setEnabled(false);
    m_output->setFont(designFont("SimSun", 36, true));
    m_pinyin = new QLineEdit(this);
    m_pinyin->setObjectName(QStringLiteral("TextBox2"));
    m_pinyin->setGeometry(twipRect(0, 1800, 10665, 495));
    m_pinyin->setFont(designFont("MS Song", 14.25, true));

    auto *sets = new QButtonGroup(this);
    const char *const captions[2] = {"Simplified", "Traditional"};
    for (int i = 0; i < 2; ++i) {
        auto *option = new QRadioButton(QString::fromLatin1(captions[i]), this);
        option->setObjectName(QStringLiteral("Option2(%1)").arg(i));
        option->setGeometry(twipRect(0, 2280 + i * 240, 1695, 255));
        sets->addButton(option);
        const CharacterSet set = i == 0 ? CharacterSet::Simplified : CharacterSet::Traditional;
        // m_binder does not exist yet at this point. That is harmless because the handler hangs on
        // clicked, which setChecked() below does not emit, so it first runs on a user's click.
        connect(option, &QRadioButton::clicked, this, [this, set] { m_binder->method().SelectCharacterSet(set); });
        option->setChecked(i == 0);
    }

    // Created after the three widgets because it receives their pointers.
    m_binder = new PinyinInputBinder(m_pinyin, m_candidates, m_output, this);
    m_binder->onAppended = [this](const QString &text, const QString &code) { chosen(text, code); };
    m_binder->onHide = [this] { hide(); };
    // Typing starts a new choice.
    connect(m_pinyin, &QLineEdit::textEdited, this, [] { ChosenCharCode() = 0; });
}

// The binder calls this for everything it appends, signs without a code included. m_handingOver
// makes a choice that arrives during a running hand-over do nothing.
void CharacterPickerWindow::chosen(const QString &text, const QString &code)
{
    // Full-width signs and line breaks only go to the output box.
    if (code.isEmpty() || m_handingOver)
        return;
    // The binder has written the character already; the hand-over writes it again if it goes on.
    QString output = m_output->toPlainText();
    // The binder's text stands at the end, so cutting its length restores the earlier content. The
    // local output keeps that content for the success path.
    output.chop(text.size());
    m_output->setPlainText(output);

    // A key beyond the candidates on show (past a short last page) chooses nothing.
    const CandidateState &state = m_binder->method().state();
    const CharacterTables &tables = CharacterTables::instance();
    bool listed = false;
    // A negative first means there are no candidates, so nothing counts as listed. Otherwise the
    // scan ends at the smaller of page end and last candidate: a page from 10 to 19 with last at
    // 12 checks 10, 11 and 12.
    if (state.first >= 0) {
        for (int i = state.pageStart; i <= std::min(state.pageEnd, state.last) && !listed; ++i)
            listed = tables.character(i) == text;
    }
    bool ok = false;
    const int number = code.toInt(&ok);
    // The range is checked before the cast to 16 bits, where 40000 would wrap to -25536 and name
    // another character.
    if (!listed || !ok || number < -32768 || number > 32767) {
        m_binder->method().refuseChoice();
        return;
    }

    m_handingOver = true;
    WebServiceClient service;
    CharacterPick pick(service);
    RecorderLink recorder;
    // The title shows the number while the pick runs; any result but Picked puts the caption back.
    setWindowTitle(QString::number(number));
    const CharacterPick::Result result = pick.pick(static_cast<std::int16_t>(number), recorder);
    m_handingOver = false;
    if (result != CharacterPick::Result::Picked) {
        // The page stays, so another key chooses again from it.
        setWindowTitle(QString::fromLatin1(Caption));
        m_binder->method().refuseChoice();
        return;
    }
    m_output->setPlainText(output + text);
    m_candidates->clear();
    // clear() does not emit textEdited, so the handler that zeroes ChosenCharCode() on typing does
    // not run and the chosen number survives.
    m_pinyin->clear();
    close();
}

// Static, so the caller needs no pointer: it goes through the application's top-level windows and
// empties every picker among them, or does nothing when none is open.
void CharacterPickerWindow::listHandedOver()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *picker = qobject_cast<CharacterPickerWindow *>(window)) {
            picker->m_candidates->clear();
            picker->m_pinyin->clear();
        }
    }
}

} // namespace brivola
