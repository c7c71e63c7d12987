#pragma once
// MainWindow: the main window. The tree of categories and lists, the grid of the current list,
// the five pile bars, the seven buttons that create and delete lists and categories, and the
// menus that open every feature window.

#include "platform/database.h"
#include "shell/gradient.h"
#include "shell/listtree.h"
#include "shell/piles.h"
#include "common/sharedstate.h"

#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <array>
#include <functional>
#include <future>
#include <optional>

class QLabel;
class QLineEdit;
class QTableView;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace brivola {

class ListGridModel;
class PictureBox;
class PictureButton;

class MainWindow : public QMainWindow, public MainWindowHooks {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Rebuilds the tree from the catalogue and chooses the current list's node again.
    void ReadTables() override;
    // Recounts the shown list by pile and redraws the bars; false when the list cannot be counted.
    void CreatePiles() override;
    void showMain() override;
    void ChineseFontChanged(const QString &fontName) override;

    // The drill game's program file: "skarvel" beside our own executable unless set (tests).
    static QString drillGameProgram();
    static void setDrillGameProgram(const QString &path);

    // The seven buttons, in their order on the window.
    void CreateList();
    void DeleteCurrentRow();
    void refresh();
    void deleteCurrentList();
    void makeChosenCurrent();
    void CreateCategory();
    void deleteCategory();
    // A click on pile i (bar or frame).
    void pileClick(int pile);
    // Runs a menu item by its name ("Test", "EditDatabase", "End", ...).
    void runMenuItem(const QString &name);
    // The node choice of the tree.
    void chooseNode(QTreeWidgetItem *node);

    bool IsStudyList() const { return m_choice.isStudyList; }
    bool IsDialogueList() const { return m_choice.isDialogueList; }
    QString SelectedCategory() const { return m_selectedCategory; }
    QString PileList() const { return m_pileList; }

    ListGridModel *gridModel() const { return m_gridModel; }
    // Finds a node by its text (first in tree order), of any kind or of one kind.
    QTreeWidgetItem *findNode(const QString &text) const;
    QTreeWidgetItem *findNode(const QString &text, ListTreeKind kind) const;
    // What a node of the tree stands for.
    static ListTreeKind nodeKind(const QTreeWidgetItem *node);

protected:
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    static constexpr int KindRole = Qt::UserRole;
    QAction *menuAction(const QString &name) const;
    void buildControls();
    void buildMenus();
    // Sizes the window, menu bar included, to the designed inner size and centres it.
    void openAtDesignedSize();
    void updateMenuStates();
    void DrawPile(int pile);
    // Lays the bars of the pile counts shown last out at the window's present width.
    void showPileBars();
    // The window's picture, stretched to its present size.
    void paintBackground();
    // The grid's rows and columns as designed, scaled with the window.
    void sizeGridCells();
    // Button i's face: rounded, bevel 0.75, edge 7, corner radius 25, clear (see PictureButton).
    std::function<void()> beginButtonFace(int i, const QImage &behind);
    // Shades the seven button faces anew at their present size (after the window was resized).
    void reshadeButtonFaces();
    void clearGrid();
    void setCurrentListLabels(bool shortName);
    void startSkarvel();
    void endProgram();

    Database m_db;     // the window's own connection to the word database
    Database m_gridDb; // the grid's data source
    QString m_selectedCategory;
    QString m_pileList;
    QString m_gridList;
    ListChoice m_choice;
    bool m_rebuilding = false;
    // Shown again by another window: the windows open beside it go above it once it is active.
    bool m_raiseOpenWindows = false;
    void raiseOpenWindows();
    // Shown again after being hidden, and not yet active: a window manager that restored the
    // window after the program had minimised it may map it minimised once more (the window
    // still asks to start iconic); it is then shown normally.
    bool m_comingBack = false;
    // The current list's pile counts, read on another thread at the opening, for the first
    // drawing of the bars.
    struct CountedAhead {
        QString list;
        std::future<std::optional<PileCounts>> counts;
    } m_countedAhead;
    // The tree's pictures, made once.
    QIcon m_categoryIcon;
    QIcon m_listIcon;

    Gradient m_gradient;
    float m_angle = 315.0f;
    ColorRef m_color1 = 0x00FFFFD0;
    ColorRef m_color2 = 0x00400000;

    QWidget *m_background = nullptr;
    QPixmap m_trace; // the background picture as read
    QSize m_tracePainted;
    std::array<PileBar, 5> m_bars{};
    QLineEdit *m_newNameBox = nullptr;
    QLabel *m_currentListName = nullptr;
    QLabel *m_currentListCaption = nullptr;
    QTreeWidget *m_listTree = nullptr;
    QTableView *m_listGrid = nullptr;
    ListGridModel *m_gridModel = nullptr;
    std::array<QLabel *, 5> m_pileFrames{};
    std::array<QLabel *, 5> m_pileBars{};
    std::array<QLabel *, 5> m_pileCounts{};
    std::array<PictureBox *, 7> m_buttonFaces{};
    std::array<PictureButton *, 7> m_buttonPainters{};
    QTimer *m_faceTimer = nullptr; // the faces are shaded again once a resize has settled
};

} // namespace brivola
