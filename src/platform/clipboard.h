#pragma once
// The system clipboard behind a small interface, so pastes run in tests without a display.
// The window layer installs the Qt clipboard; without it a FakeClipboard is used.

#include <QString>

namespace brivola {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString text() const = 0;      // plain text, empty when none
    virtual QString rtf() const = 0;       // rich text (RTF) as a string, empty when none
    virtual QString html() const = 0;      // HTML, empty when none
    // The plain text of the selection a middle click pastes (X11's primary selection), empty
    // where there is none.
    virtual QString selectionText() const { return {}; }
    virtual bool hasText() const { return !text().isEmpty() || !rtf().isEmpty(); }
    // The content was put there by this program (copied from one of its own boxes).
    virtual bool ownedHere() const { return false; }
    // Goes up whenever the content is replaced, by this or another program, as far as the system
    // tells (counted from the first call on); stays where it is where it does not tell.
    virtual quint64 changeCount() const { return 0; }
    virtual void setText(const QString &text) = 0;
    virtual void clear() = 0;

    static Clipboard &instance();
    static void setInstance(Clipboard *clipboard); // not owned; nullptr restores the fake
};

class FakeClipboard : public Clipboard {
public:
    QString text() const override { return plain; }
    QString rtf() const override { return rich; }
    QString html() const override { return markup; }
    QString selectionText() const override { return selection; }
    bool ownedHere() const override { return ownedByProgram; }
    quint64 changeCount() const override { return changes; }
    void setText(const QString &t) override { clear(); plain = t; }
    void clear() override { plain.clear(); rich.clear(); markup.clear(); ownedByProgram = false; ++clears; ++changes; }
    QString plain;
    QString rich;
    QString markup;
    QString selection; // left alone by setText and clear, like the system's selection
    bool ownedByProgram = false;
    int clears = 0;
    quint64 changes = 0; // setting the fields directly leaves it alone
};

// The clipboard of the running Qt application (needs a QGuiApplication).
class QtClipboard : public Clipboard {
public:
    QString text() const override;
    QString rtf() const override;
    QString html() const override;
    QString selectionText() const override;
    bool ownedHere() const override;
    quint64 changeCount() const override;
    void setText(const QString &text) override;
    void clear() override;
};

} // namespace brivola
