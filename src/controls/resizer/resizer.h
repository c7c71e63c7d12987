#pragma once
// Resizer: rescales the controls of a window when the window is resized (libresizer.so).
//
// Use (at the end of the window's constructor, once its controls are placed):
//     auto *resizer = new brivola::Resizer(this);  // owned by the window
//     resizer->setResizeFont(true);                // also scale each control's font
//     resizer->setKeepRatio(true);                 // keep the window's height/width ratio
//
// The resizer needs no further calls. When the window is first shown it notes the height/width
// ratio of its inner area (the designed proportions); at the window's first resize (the one
// that comes with showing it) it
// records the window's inner size and the position, size and font size of every control; at
// every later resize it places and sizes each control by the ratio of the current inner size to
// the recorded one, and with ResizeFont scales fonts by the smaller of the two ratios. Every
// rescale starts from the records, so shrinking and restoring a window gives the layout back.
// Hiding the window forgets the records; the next showing records anew. With KeepRatio the
// window's height follows its width so that the inner area keeps the noted ratio: the controls
// then scale by the same factor across and down.
//
// Which controls: the window's child widgets, and the children of plain containers among them
// (QWidget, QFrame, QGroupBox, or any widget with the dynamic property "resizerContainer" set);
// the insides of composite widgets are left to those widgets. A control that a layout places
// keeps the layout's position and size and only has its font scaled. In a QMainWindow the
// central widget is the surface whose size counts.
//
// A control's dynamic property "Tag" may restrict what follows the window: "QUVRESIZE" (any
// case) followed by up to four selectors, "Y" for Left, Top, Width and Height in that order.
// Controls created after the records were taken are not scaled until Rebuild() is called.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QVector>

#include <QWidget>

namespace brivola {

struct ResizeFlags {
    bool Top = true;
    bool Left = true;
    bool Width = true;
    bool Height = true;
    bool operator==(const ResizeFlags &) const = default;
};

class Q_DECL_EXPORT Resizer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool ResizeFont READ resizeFont WRITE setResizeFont)
    Q_PROPERTY(bool KeepRatio READ keepRatio WRITE setKeepRatio)

public:
    static constexpr const char *ProgId = "QuvResizer.Resizer";
    static constexpr const char *ClassId = "{49E7F313-0F4A-11D2-9D2B-00A024977802}";
    static constexpr const char *InterfaceId = "{49E7F312-0F4A-11D2-9D2B-00A024977802}";
    static constexpr const char *TagPrefix = "QUVRESIZE";
    static constexpr const char *TagProperty = "Tag";
    static constexpr const char *ContainerProperty = "resizerContainer";

    // Binds to `window` (the top-level window or any widget inside it: its window is used).
    explicit Resizer(QWidget *window);
    ~Resizer() override;

    bool resizeFont() const { return m_resizeFont; }
    void setResizeFont(bool on) { m_resizeFont = on; }
    bool keepRatio() const { return m_keepRatio; }
    void setKeepRatio(bool on) { m_keepRatio = on; }

    // Records the window's controls and inner size anew.
    void Rebuild();
    // Rescales the recorded controls to the window's current inner size.
    void Refresh();

    // Stored form: "ResizeFont" and "KeepRatio", default false (left out when false).
    void ReadProperties(const QVariantMap &bag);
    void WriteProperties(QVariantMap &bag) const;

    static ResizeFlags ParseResizeTag(const QString &tag);
    static void setTag(QWidget *control, const QString &tag);
    static QString tag(const QWidget *control);

    QWidget *ParentForm() const { return m_window; }
    // The widget whose inner size is the reference (the central widget of a QMainWindow).
    QWidget *surface() const;
    // Whether the records were taken at a size with both a width and a height.
    bool isRecorded() const { return m_recordedScaleWidth != 0 && m_recordedScaleHeight != 0; }
    int recordCount() const { return int(m_records.size()); }
    // The inner area's height/width ratio noted when the window was shown (KeepRatio keeps it).
    float heightRatio() const { return m_heightRatio; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ControlRecord {
        QPointer<QWidget> Control;
        float Left = 0, Top = 0, Width = 0, Height = 0;
        float FontSize = 0;
        bool LaidOut = false;
    };

    void FormLoad();
    void FormResize();
    void watchSurface();

    bool m_resizeFont = false;
    bool m_keepRatio = false;
    QVector<ControlRecord> m_records;
    float m_recordedScaleWidth = 0;
    float m_recordedScaleHeight = 0;
    float m_heightRatio = 0;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_watchedSurface;
    bool m_loaded = false;
    bool m_refreshBusy = false;
};

} // namespace brivola
