#pragma once
// HyperLink: a text label that works as a link (libhyperlinks.so).
//
// Use:
//     auto *link = new brivola::HyperLink(window);          // a newly placed link
//     link->setCaption(QStringLiteral("Support us with a donation"));
//     link->setHyperLink(QStringLiteral("https://example.org/donate"));
//     link->setForeColor(0x00FF0000);                         // OLE colour 0x00BBGGRR: blue
//     link->setFont(QFont("MS Sans Serif", 9.75, QFont::Bold)); // ordinary QWidget font
//     link->move(x, y);                                       // sizes itself to its caption
//
// A link whose caption and font are known when it is made is best made with them,
//     new brivola::HyperLink(QStringLiteral("Donate"), QFont("MS Sans Serif", 9.75, QFont::Bold), window);
// which measures its caption once, in that font only.
//     QObject::connect(link, &brivola::HyperLink::Click, ...); // after the target was opened
//
// While the pointer is over the link its text takes HoverColor; a left click opens HyperLink
// (web or mail address, or a file; relative names against the current folder) through the
// desktop's handler, with the busy pointer shown meanwhile, and then emits Click. An empty
// HyperLink opens nothing and still emits Click. Enabled and Font are the widget's own
// (setEnabled/setFont); a disabled link is greyed and takes no mouse input.
//
// Colours are OLE colours: 0x00BBGGRR, or 0x80000000 + a system colour index (0x8000000F is the
// button face). Mouse events carry the button (1 left, 2 right, 4 middle), the shift state
// (1 Shift, 2 Ctrl, 4 Alt) and the position in twips (15 per pixel) within the label.
// Tests replace the opener with setUrlOpener() and the pointer check with setMouseOverProbe().

#include <QColor>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace brivola {

using OleColor = quint32;

class HyperLinkLabel;

class Q_DECL_EXPORT HyperLink : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(QString HyperLink READ hyperLink WRITE setHyperLink)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(int Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(quint32 HoverColor READ hoverColor WRITE setHoverColor)
    Q_PROPERTY(int Appearance READ appearance WRITE setAppearance)
    Q_PROPERTY(int BorderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(quint32 ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(quint32 BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(bool AutoToolTip READ autoToolTip WRITE setAutoToolTip)

public:
    enum AlignmentValue { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };
    enum AppearanceValue { vbFlat = 0, vb3D = 1 };
    enum BorderStyleValue { vbNone = 0, vbFixedSingle = 1 };

    static constexpr const char *ProgId = "Hyperlinks.Hyperlink";
    static constexpr const char *ClassId = "{4C1FC51E-1ACF-11D5-BEFB-00A0CC7C330A}";
    static constexpr const char *InterfaceId = "{4C1FC51D-1ACF-11D5-BEFB-00A0CC7C330A}";
    // Target of a newly placed link and the stored default: a public search site's home page.
    static constexpr const char *DefaultTarget = "https://duckduckgo.com/";
    // Caption a stored link gets when its stored form has none.
    static constexpr const char *StoredDefaultCaption = "Tembrow";
    static constexpr OleColor StoredDefaultForeColor = 0x404040;
    static constexpr OleColor ButtonFace = 0x8000000F;

    // A newly placed link: "Hyperlinks" in blue, 12-point bold "MS Sans Serif", sized to its
    // caption, HyperLink = DefaultTarget, HoverColor red (255), AutoToolTip on.
    explicit HyperLink(QWidget *parent = nullptr);
    // A newly placed link with this caption and font instead of the new link's own.
    HyperLink(const QString &caption, const QFont &font, QWidget *parent = nullptr);
    ~HyperLink() override;

    QString hyperLink() const { return m_hyperLink; }
    void setHyperLink(const QString &target); // stored without leading and trailing spaces
    QString caption() const;
    void setCaption(const QString &caption);  // kept as given; emits Change after resizing
    int alignment() const { return m_alignment; }
    bool setAlignment(int value);             // 0 left, 1 right, 2 centre; false = refused
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    OleColor hoverColor() const { return m_hoverColor; }
    bool setHoverColor(OleColor color);
    int appearance() const { return m_appearance; }
    bool setAppearance(int value);            // vbFlat, vb3D
    int borderStyle() const { return m_borderStyle; }
    bool setBorderStyle(int value);           // vbNone, vbFixedSingle
    OleColor foreColor() const { return m_foreColor; } // the hover colour while hovering
    bool setForeColor(OleColor color);
    OleColor backColor() const { return m_backColor; }
    bool setBackColor(OleColor color);
    bool autoToolTip() const { return m_autoToolTip; }
    void setAutoToolTip(bool on);

    bool Hovering() const { return m_hovering; }
    bool hoverTimerActive() const;
    QLabel *label() const;

    // Stored form: keys "Font", "Enabled", "Caption", "Alignment", "AutoSize", "HyperLink",
    // "HoverColor", "Appearance", "BorderStyle", "ForeColor", "BackColor", "AutoToolTip".
    // Values equal to their default are left out; a missing key reads as its default.
    // ReadProperties stops at the first value the link refuses (false; later keys not applied).
    bool ReadProperties(const QVariantMap &bag);
    void WriteProperties(QVariantMap &bag) const;
    // Back to a newly placed link's target, hover colour and tooltip switch.
    void InitProperties();

    // How targets are opened (default: QDesktopServices). Process-wide; nullptr = default.
    using UrlOpener = std::function<bool(const QString &target)>;
    static void setUrlOpener(UrlOpener opener);
    // Whether the pointer is over a given link (default: the widget under the cursor).
    using MouseOverProbe = std::function<bool(const HyperLink *link)>;
    static void setMouseOverProbe(MouseOverProbe probe);
    // Opens a target as a click does (used by the default opener).
    static bool openTarget(const QString &target);

    // OLE colour <-> QColor (system colours through the application palette).
    static bool isValidOleColor(OleColor color);
    static QColor toColor(OleColor color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void Click();
    void MouseDown(int Button, int Shift, float x, float y);
    void MouseMove(int Button, int Shift, float x, float y);
    void MouseUp(int Button, int Shift, float x, float y);
    void Change();
    // The stored form changed (the property's key, e.g. "Caption").
    void propertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class HyperLinkLabel;
    static QFont newLinkFont();
    void SyncSize();
    bool IsMouseOver() const;
    void EndHover();
    void timerTick();
    void labelMouseMove(int button, int shift, float x, float y);
    void labelClicked();
    void labelTextChanged();
    void applyColors();
    void applyFrame();
    void applyAlignment();
    void notify(const char *name) { emit propertyChanged(QString::fromLatin1(name)); }

    HyperLinkLabel *m_label = nullptr;
    QTimer *m_timer = nullptr;
    bool m_autoToolTip = true;
    QString m_hyperLink;
    OleColor m_hoverColor = 255;
    bool m_hovering = false;
    OleColor m_savedForeColor = 0;
    OleColor m_foreColor = 0xFF0000;
    OleColor m_backColor = ButtonFace;
    int m_alignment = vbLeftJustify;
    bool m_autoSize = true;
    int m_appearance = vb3D;
    int m_borderStyle = vbNone;
    bool m_syncing = false;
};

} // namespace brivola
