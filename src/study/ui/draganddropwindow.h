#pragma once
// The drag-and-drop test window "Drag and Drop".

#include "platform/database.h"
#include "study/draganddrop.h"
#include "study/ui/studywindow.h"

#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace brivola {

class DragAndDropWindow : public StudyWindow, public DragAndDropFrontEnd {
    Q_OBJECT
public:
    explicit DragAndDropWindow(QWidget *parent = nullptr);
    ~DragAndDropWindow() override;

    void resetPage() override;
    void showPage(const std::array<QString, 15> &words, const std::array<QString, 15> &captions) override;
    void setPageButtons(int count) override;
    void setButtonColour(int button, ButtonColour colour) override;
    void returnButton(int button) override;

    DragAndDropTest *test() const { return m_test.get(); }
    // "Start".
    void start();
    // Drops answer button `button` with its top-left corner at `point` of the window.
    void dropAt(int button, const QPoint &point, const QPoint &grab);
    static QPoint restPlace(int button);

protected:
    void load() override;
    void closing() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeAtRest(int button);

    Database m_db;
    std::unique_ptr<DragAndDropTest> m_test;
    std::array<QLabel *, 15> m_labels{};
    std::array<QLineEdit *, 15> m_words{};
    std::array<QPushButton *, 15> m_buttons{};
    std::array<QPushButton *, 5> m_pages{};
    std::array<QCheckBox *, 6> m_piles{};
    QRadioButton *m_translation, *m_pinyin;
    int m_dragIndex = -1;
    QPoint m_grab;
    QPoint m_dragStart; // where the dragged button was when the drag began
};

} // namespace brivola
