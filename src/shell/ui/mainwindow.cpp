#include "shell/ui/mainwindow.h"
#include "shell/ui/startuppreload.h"

#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/programfolder.h"
#include "platform/randomsource.h"
#include "shell/listcatalogue.h"
#include "shell/listgridmodel.h"
#include "shell/listtree.h"
#include "common/listkinds.h"
#include "shell/menutable.h"
#include "common/pilereviewstarter.h"
#include "shell/piles.h"
#include "common/settingsdatabase.h"
#include "shell/shelltexts.h"
#include "common/worddatabase.h"
#include "common/ui/picturebutton.h"
#include "common/ui/picturebox.h"
#include "common/ui/rownumberheader.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "common/ui/windowregistry.h"

#include "hyperlink.h"
#include "resizer.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QSqlError>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <future>
#include <utility>
#include <cmath>

namespace brivola {

namespace {
const char *const kCaptionPrefix = "Chinese Brivola trainer, version ";
// The window's inner area as designed (13470 x 8205 twips outside).
const QSize DesignedSize(px(13470), px(8205));
const char *const kDonationText = "Support us with a donation";
// Where the donation donationLink leads; set by whoever publishes the program.
const char *const kDonationAddress = "https://brivola.example.org/donate";
const char *const kSelectTable = "Select a table from the left hand side to view the corresponding fields and records.";
const char *const kSkarvelMissing = "The drill game Skarvel could not be started: %1 was not found or cannot be run.";

// The seven buttons: name, place in twips, and the caption drawn on the face.
struct ButtonSpec {
    const char *name;
    int l, t, w, h;
    const char *caption;
    void (MainWindow::*click)();
};
const ButtonSpec kButtons[7] = {
    {"Cmd1", 2520, 0, 2625, 1065, "Create list", &MainWindow::CreateList},
    {"Cmd2", 5160, 0, 2385, 1065, "Delete row", &MainWindow::DeleteCurrentRow},
    {"Cmd3", 7560, 0, 2745, 1065, "Refresh", &MainWindow::refresh},
    {"Cmd4", 5160, 1200, 2385, 1065, "Delete list", &MainWindow::deleteCurrentList},
    {"Cmd5", 10320, 0, 2625, 1065, "Make current", &MainWindow::makeChosenCurrent},
    {"cmd6", 2520, 1200, 2625, 1065, "Create category", &MainWindow::CreateCategory},
    {"Cmd7", 7560, 1200, 2745, 1065, "Delete category", &MainWindow::deleteCategory},
};
// Pile frames, bars and count labels by pile number (twips: left, top).
struct PilePlace {
    int frameTop, barTop, countTop;
};
const PilePlace kPilePlaces[5] = {{5280, 5350, 5280}, {3315, 3360, 3360}, {4320, 4380, 4560}, {6240, 6300, 6360},
                                  {7200, 7260, 7440}};

QFont arial(double points, bool bold, bool underline = false) { return designFont("Arial", points, bold, underline); }
QFont sansSerif(double points, bool bold = false) { return designFont("MS Sans Serif", points, bold); }
void setTextColor(QWidget *w, ColorRef c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, qColorFromColorRef(c));
    w->setPalette(p);
}
} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmTrace"));
    // Load: settings row into the shared state, the window's own connection, ageing, tree. The
    // databases come before the controls: they need no fonts, which are still being read at
    // start-up (StartupPreload).
    RandomSource::seedFromClock();
    SettingsDatabase::ensure();
    SettingsDatabase::loadIntoSharedState();
    QString error;
    const bool opened = WordDatabase::open(m_db, &error);
    if (opened) {
        m_gridDb.open(m_db.path());
        // Lists from before the pile index get it once; pile counts and ageing use it.
        WordDatabase::ensurePileIndexes(m_db);
        const SharedState &s = shared();
        Piles::ageAtStart(m_db, Clock::today(), s.NoDowngrade, s.DowngradeDays1, s.DowngradeDays2);
        // The current list's piles are counted (after the ageing) on another thread, with a
        // connection of its own, while the controls are made; the first drawing of the bars uses
        // them.
        m_countedAhead.list = shared().CurrentList;
        m_countedAhead.counts = std::async(std::launch::async, [file = m_db.path(), list = m_countedAhead.list] {
            Database own;
            return own.open(file) ? Piles::count(own, list) : std::nullopt;
        });
    }
    // The style's icons decode every size they come in: once for the window, and before the
    // controls, as they need no fonts either.
    m_categoryIcon = style()->standardIcon(QStyle::SP_DirIcon);
    m_listIcon = style()->standardIcon(QStyle::SP_FileIcon);
    buildControls();
    // The seven button faces are shaded, captions included, on two other threads while the
    // menus, the tree and the grid are made; they share one surface of the window behind them.
    const QImage behind =
        PictureButton::surfaceBehind(m_background, QList<QWidget *>(m_buttonFaces.begin(), m_buttonFaces.end()));
    std::vector<std::function<void()>> faceBuilds;
    for (int i = 0; i < 7; ++i)
        faceBuilds.push_back(beginButtonFace(i, behind));
    auto shadeFaces = [&faceBuilds](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            if (faceBuilds[i])
                faceBuilds[i]();
    };
    const size_t half = faceBuilds.size() / 2;
    auto faces = std::async(std::launch::async, shadeFaces, size_t(0), half);
    auto moreFaces = std::async(std::launch::async, shadeFaces, half, faceBuilds.size());
    // Tab goes through the controls as they stand on the window: the name box, the buttons row
    // by row, then the tree and the grid (the buttons take the focus once their faces are begun).
    const int buttonsInPlace[7] = {0, 1, 2, 4, 5, 3, 6};
    QWidget *previous = m_newNameBox;
    for (int i : buttonsInPlace) {
        QWidget::setTabOrder(previous, m_buttonFaces[i]);
        previous = m_buttonFaces[i];
    }
    QWidget::setTabOrder(previous, m_listTree);
    QWidget::setTabOrder(m_listTree, m_listGrid);
    buildMenus();
    openAtDesignedSize();
    if (!shared().ChineseDisplayFont.isEmpty())
        ChineseFontChanged(shared().ChineseDisplayFont);
    if (!opened)
        Messages::show(error);
    m_selectedCategory = QStringLiteral("System");
    ReadTables();
    // Counts of a list that the first reading did not draw are not kept for later.
    m_countedAhead = {};
    faces.wait();
    moreFaces.wait();
    for (int i = 0; i < 7; ++i)
        if (faceBuilds[i])
            m_buttonPainters[i]->finishInit();
    m_faceTimer = new QTimer(this);
    m_faceTimer->setSingleShot(true);
    m_faceTimer->setInterval(150);
    connect(m_faceTimer, &QTimer::timeout, this, &MainWindow::reshadeButtonFaces);
    m_gradient.setAngle(m_angle);
    m_gradient.setColor1(m_color1);
    m_gradient.setColor2(m_color2);
    setWindowTitle(QString::fromLatin1(kCaptionPrefix) + QStringLiteral(BRIVOLA_VERSION));
    MainWindowHooks::set(this);
}

MainWindow::~MainWindow()
{
    if (MainWindowHooks::instance() == this)
        MainWindowHooks::set(nullptr);
    m_gridModel->clear();
}

void MainWindow::buildControls()
{
    m_background = new QWidget(this);
    // Opened at the designed size; the learner may make it larger or down to half of it, and the
    // resizer scales the controls with it.
    m_background->setMinimumSize(DesignedSize);
    m_background->resize(DesignedSize);
    setCentralWidget(m_background);
    // Background picture "trace.jpg", stretched to the window.
    m_trace = QPixmap::fromImage(StartupPreload::picture(ProgramFolder::file(QStringLiteral("trace.jpg"))));
    paintBackground();
    m_background->setAutoFillBackground(true);

    auto *nameCaption = new QLabel(QStringLiteral("Name of new list/category"), m_background);
    nameCaption->setObjectName(QStringLiteral("Label1"));
    nameCaption->setFont(arial(9, true));
    nameCaption->setAlignment(Qt::AlignCenter);
    nameCaption->setGeometry(twipRect(0, 0, 2415, 360));
    m_newNameBox = new QLineEdit(m_background);
    m_newNameBox->setObjectName(QStringLiteral("Text1"));
    m_newNameBox->setGeometry(twipRect(0, 360, 2415, 375));

    for (int i = 0; i < 7; ++i) {
        const ButtonSpec &b = kButtons[i];
        auto *box = new PictureBox(m_background);
        box->setObjectName(QString::fromLatin1(b.name));
        box->setGeometry(twipRect(b.l, b.t, b.w, b.h));
        box->setFont(arial(9, true));
        box->setBackColor(0x0000FFFF);
        box->setForeColor(0x00800000);
        box->setToolTip(QString::fromLatin1(b.caption));
        connect(box, &PictureBox::clicked, this, b.click);
        m_buttonFaces[i] = box;
        m_buttonPainters[i] = new PictureButton(this);
    }

    m_currentListCaption = new QLabel(QString::fromUtf8(texts::YourCurrentList), m_background);
    m_currentListCaption->setObjectName(QStringLiteral("Label3"));
    m_currentListCaption->setFont(arial(12, true, true));
    setTextColor(m_currentListCaption, 0x00800000);
    m_currentListCaption->setGeometry(twipRect(0, 840, 2295, 375));
    m_currentListName = new QLabel(m_background);
    m_currentListName->setTextFormat(Qt::PlainText); // a list's name, never markup
    m_currentListName->setObjectName(QStringLiteral("Label2"));
    m_currentListName->setFont(arial(12, true, true));
    setTextColor(m_currentListName, 0x000000FF);
    m_currentListName->setGeometry(twipRect(0, 1320, 2415, 375));

    auto *donationLink = new HyperLink(QString::fromLatin1(kDonationText), sansSerif(9.75, true), m_background);
    donationLink->setObjectName(QStringLiteral("Hyperlink1"));
    donationLink->setHyperLink(QString::fromLatin1(kDonationAddress));
    donationLink->setForeColor(0x00FF0000);
    // The window's picture shows through, as under the other labels.
    donationLink->setAutoFillBackground(false);
    donationLink->label()->setAutoFillBackground(false);
    donationLink->move(px(10440), px(1680));

    auto *selectHint = new QLabel(QString::fromLatin1(kSelectTable), m_background);
    selectHint->setObjectName(QStringLiteral("Label4"));
    selectHint->setFont(sansSerif(9.75));
    selectHint->setGeometry(twipRect(0, 2760, 7695, 255));
    auto *treeCaption = new QLabel(QStringLiteral("Tables"), m_background);
    treeCaption->setObjectName(QStringLiteral("Label5"));
    treeCaption->setFont(arial(9, true));
    treeCaption->setGeometry(twipRect(0, 3000, 1695, 255));
    auto *gridCaption = new QLabel(QStringLiteral("Table Contents"), m_background);
    gridCaption->setObjectName(QStringLiteral("Label6"));
    gridCaption->setFont(arial(9, true));
    gridCaption->setGeometry(twipRect(3000, 3000, 1695, 255));

    m_listTree = new QTreeWidget(m_background);
    m_listTree->setObjectName(QStringLiteral("tvwTables"));
    m_listTree->setHeaderHidden(true);
    m_listTree->setGeometry(twipRect(0, 3300, 2655, 4850));
    connect(m_listTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        if (!m_rebuilding && node)
            chooseNode(node);
    });

    m_listGrid = new QTableView(m_background);
    m_listGrid->setObjectName(QStringLiteral("DataGrid1"));
    m_listGrid->setGeometry(twipRect(2640, 3360, 6375, 4815));
    m_listGrid->setVerticalHeader(new RowNumberHeader(m_listGrid));
    // The Chinese display font is the cells' font: the column and row heads keep the window's.
    for (QHeaderView *head : {m_listGrid->horizontalHeader(), m_listGrid->verticalHeader()}) {
        QFont own = head->font();
        own.setFamily(own.family());
        head->setFont(own);
    }
    m_listGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_gridModel = new ListGridModel(this);
    m_listGrid->setModel(m_gridModel);

    auto *pileCaption = new QLabel(QStringLiteral("Click on a pile to review"), m_background);
    pileCaption->setObjectName(QStringLiteral("Label7"));
    pileCaption->setFont(arial(9, true));
    pileCaption->setGeometry(twipRect(9000, 3000, 3855, 255));
    // The frames show the picture's top-left corner: only that part is read.
    QImageReader frameReader(ProgramFolder::file(QStringLiteral("background.jpg")));
    frameReader.setClipRect(QRect(QPoint(0, 0), twipRect(9000, 0, 3855, 975).size()) & QRect(QPoint(0, 0), frameReader.size()));
    const QPixmap frameBack = QPixmap::fromImage(frameReader.read());
    for (int i = 0; i < 5; ++i) {
        const PilePlace &p = kPilePlaces[i];
        auto *frame = new QLabel(m_background);
        frame->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        frame->setGeometry(twipRect(9000, p.frameTop, 3855, 975));
        frame->setFrameShape(QFrame::Panel);
        frame->setFrameShadow(QFrame::Sunken);
        if (!frameBack.isNull())
            frame->setPixmap(frameBack.copy(0, 0, frame->width(), frame->height()));
        frame->setScaledContents(true);
        frame->setToolTip(Piles::frameText(i));
        frame->setProperty("pile", i);
        frame->installEventFilter(this);
        m_pileFrames[i] = frame;
        auto *bar = new QLabel(m_background);
        bar->setObjectName(QStringLiteral("picDraw_%1").arg(i));
        bar->setGeometry(twipRect(9075, p.barTop, 3740, 855));
        bar->setAutoFillBackground(true);
        QPalette bp = bar->palette();
        bp.setColor(QPalette::Window, qColorFromColorRef(0x00C0FFFF));
        bar->setPalette(bp);
        bar->setToolTip(Piles::text(i));
        bar->setProperty("pile", i);
        bar->installEventFilter(this);
        // The resizer moves the bar and gives it its height; its length is the count's
        // (showPileBars).
        Resizer::setTag(bar, QStringLiteral("QUVRESIZEYYNY"));
        bar->hide();
        m_pileBars[i] = bar;
        auto *count = new QLabel(m_background);
        count->setObjectName(QStringLiteral("Antal_%1").arg(i));
        count->setGeometry(twipRect(12840, p.countTop, 495, 495));
        count->setFont(arial(8, true));
        m_pileCounts[i] = count;
        frame->setCursor(Qt::PointingHandCursor);
        bar->setCursor(Qt::PointingHandCursor);
    }
    auto *resizer = new Resizer(this);
    resizer->setResizeFont(true);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
}

void MainWindow::openAtDesignedSize()
{
    // With its menu bar: the inner area gets the designed size, and may then shrink to half.
    adjustSize();
    m_background->setMinimumSize(DesignedSize / 2);
    sizeGridCells();
    CentreWindow(this);
}

void MainWindow::paintBackground()
{
    if (m_tracePainted == m_background->size())
        return;
    m_tracePainted = m_background->size();
    QPalette pal = m_background->palette();
    if (!m_trace.isNull())
        pal.setBrush(QPalette::Window,
                     QBrush(m_trace.scaled(m_tracePainted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    else
        pal.setColor(QPalette::Window, QColor(0xF4, 0xEE, 0xDC));
    m_background->setPalette(pal);
}

void MainWindow::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    // The layout has sized the background, and the resizer its controls and fonts, by now.
    paintBackground();
    showPileBars();
    sizeGridCells();
    if (m_faceTimer)
        m_faceTimer->start();
}

std::function<void()> MainWindow::beginButtonFace(int i, const QImage &behind)
{
    return m_buttonPainters[i]->beginInit(m_buttonFaces[i], QString::fromLatin1(kButtons[i].caption), true, 0.75f, 7, 25,
                                          true, behind);
}

void MainWindow::reshadeButtonFaces()
{
    const QImage behind =
        PictureButton::surfaceBehind(m_background, QList<QWidget *>(m_buttonFaces.begin(), m_buttonFaces.end()));
    for (int i = 0; i < 7; ++i) {
        if (const auto shade = beginButtonFace(i, behind)) {
            shade();
            m_buttonPainters[i]->finishInit();
        }
    }
}

void MainWindow::sizeGridCells()
{
    // The designed widths and row height, scaled as the resizer scales the grid and its font.
    const double across = double(m_background->width()) / DesignedSize.width();
    const double down = double(m_background->height()) / DesignedSize.height();
    m_listGrid->verticalHeader()->setDefaultSectionSize(std::max(12, int(std::lround(22 * std::min(across, down)))));
    for (int c = 0; c < 8 && c < m_gridModel->columnCount(); ++c)
        // At least as wide as its heading, so that every heading shows whole.
        m_listGrid->setColumnWidth(c, std::max(int(std::lround(ListKinds::GridColumnWidths[c] * across)),
                                               m_listGrid->horizontalHeader()->sectionSizeHint(c)));
}

void MainWindow::buildMenus()
{
    QHash<QString, QMenu *> menus;
    const QHash<QString, QString> menuNames{{"File", "File"},    {"Tools", "tools"},   {"Add", "Add"},
                                            {"Edit", "MnuEdit"}, {"Study", "Studyitems"}, {"Tests", "Tests"},
                                            {"Print", "Prints"}, {"Help", "Help"}};
    for (const QString &m : MenuTable::menus()) {
        QMenu *menu = menuBar()->addMenu(m);
        menu->setObjectName(menuNames.value(m));
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::updateMenuStates);
        menus[m] = menu;
    }
    for (const MenuItem &item : MenuTable::items()) {
        QAction *a = menus[item.menu]->addAction(item.caption);
        a->setObjectName(item.name);
        const QString name = item.name;
        connect(a, &QAction::triggered, this, [this, name] { runMenuItem(name); });
    }
    updateMenuStates();
}

void MainWindow::updateMenuStates()
{
    // An item whose window is not part of this build is shown, but cannot be chosen.
    for (const MenuItem &item : MenuTable::items()) {
        QAction *a = menuAction(item.name);
        if (!a)
            continue;
        switch (item.action) {
        case MenuAction::Beside:
        case MenuAction::Hidden:
        case MenuAction::Minimised:
        case MenuAction::Tip:
            a->setEnabled(WindowRegistry::has(item.target));
            break;
        default:
            a->setEnabled(true);
        }
    }
}

QAction *MainWindow::menuAction(const QString &name) const
{
    for (QAction *a : menuBar()->findChildren<QAction *>())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void MainWindow::setCurrentListLabels(bool shortName)
{
    m_currentListCaption->setText(QString::fromUtf8(texts::YourCurrentList));
    m_currentListName->setText(shortName ? ListKinds::shortName(shared().CurrentList) : shared().CurrentList);
}

void MainWindow::ReadTables()
{
    m_listTree->setIndentation(20);
    setCurrentListLabels(false);
    m_rebuilding = true;
    m_listTree->clear();
    const QIcon &categoryIcon = m_categoryIcon;
    const QIcon &listIcon = m_listIcon;
    auto addNode = [](QTreeWidgetItem *node, ListTreeKind kind, const QIcon &icon) {
        node->setData(0, KindRole, int(kind));
        node->setIcon(0, icon);
    };
    if (m_db.isOpen()) {
        for (const ListTreeCategory &category : ListTree::read(m_db)) {
            auto *root = new QTreeWidgetItem(m_listTree, QStringList{category.name});
            addNode(root, ListTreeKind::Category, categoryIcon);
            for (const QString &list : category.lists)
                addNode(new QTreeWidgetItem(root, QStringList{list}), ListTreeKind::List, listIcon);
        }
    }
    m_listTree->expandAll();
    m_rebuilding = false;
    // Choose the current list's node again.
    if (QTreeWidgetItem *node = findNode(shared().CurrentList, ListTreeKind::List)) {
        m_rebuilding = true;
        m_listTree->setCurrentItem(node);
        m_rebuilding = false;
        chooseNode(node);
    }
}

QTreeWidgetItem *MainWindow::findNode(const QString &text) const
{
    for (QTreeWidgetItemIterator it(m_listTree); *it; ++it)
        if ((*it)->text(0) == text)
            return *it;
    return nullptr;
}

QTreeWidgetItem *MainWindow::findNode(const QString &text, ListTreeKind kind) const
{
    for (QTreeWidgetItemIterator it(m_listTree); *it; ++it)
        if ((*it)->text(0) == text && nodeKind(*it) == kind)
            return *it;
    return nullptr;
}

ListTreeKind MainWindow::nodeKind(const QTreeWidgetItem *node)
{
    return ListTreeKind(node->data(0, KindRole).toInt());
}

void MainWindow::chooseNode(QTreeWidgetItem *node)
{
    if (!node || !m_db.isOpen())
        return;
    const QString text = node->text(0);
    m_selectedCategory.clear();
    if (nodeKind(node) == ListTreeKind::Category) {
        m_selectedCategory = text;
        m_choice.chooseCategory(text);
        m_pileList.clear();
        CreatePiles();
        return;
    }
    shared().CurrentList = text;
    setCurrentListLabels(true);
    // A list: bind the grid. Any failure ends the choice here.
    const QString list = shared().CurrentList;
    QString category;
    if (list != QLatin1String("Measure_words")) {
        category = ListCatalogue(m_db).categoryOf(list.trimmed());
        if (category.isNull())
            return;
    }
    if (!m_db.tableExists(list))
        return;
    clearGrid();
    if (!m_gridModel->setTable(m_gridDb, list, ListKinds::gridColumns(list, category)))
        return;
    m_gridList = list;
    sizeGridCells();
    m_pileList = text;
    unsetCursor();
    setCurrentListLabels(true);
    m_choice.chooseList(node->parent() ? node->parent()->text(0) : QString());
    CreatePiles();
}

void MainWindow::clearGrid()
{
    // Lets go of the grid's statement before tables change under it.
    m_gridModel->clear();
    m_gridList.clear();
}

void MainWindow::CreatePiles()
{
    PileCounts counts = Piles::noList();
    if (!m_pileList.isEmpty()) {
        std::optional<PileCounts> read;
        // Counted ahead at the opening for this list (and nothing changed since): taken once.
        if (m_countedAhead.counts.valid() && m_countedAhead.list == m_pileList)
            read = m_countedAhead.counts.get();
        m_countedAhead = {};
        if (!read)
            read = Piles::count(m_db, m_pileList);
        if (!read)
            return; // the bars keep what they showed
        counts = *read;
    }
    m_bars = Piles::bars(counts);
    showPileBars();
}

void MainWindow::showPileBars()
{
    // The bars' lengths are those of the designed width, scaled with the window.
    const double across = double(m_background->width()) / DesignedSize.width();
    for (int i = 0; i < Piles::Count; ++i) {
        m_color1 = Piles::color(i);
        m_color2 = Piles::EndColor;
        QLabel *bar = m_pileBars[i];
        if (!m_bars[i].visible) {
            bar->hide();
        } else {
            bar->resize(std::max(1, int(std::lround(m_bars[i].width * across))), bar->height());
            bar->show();
            bar->raise();
        }
        m_pileCounts[i]->setText(QString(m_bars[i].label).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        DrawPile(i);
    }
}

void MainWindow::DrawPile(int pile)
{
    QLabel *bar = m_pileBars[pile];
    m_gradient.setAngle(m_angle);
    m_gradient.setColor1(m_color1);
    m_gradient.setColor2(m_color2);
    QImage image(bar->size(), QImage::Format_RGB32);
    image.fill(qColorFromColorRef(0x00C0FFFF));
    m_gradient.Draw(image);
    bar->setPixmap(QPixmap::fromImage(image));
}

void MainWindow::ChineseFontChanged(const QString &fontName)
{
    QFont font = m_listGrid->font();
    font.setFamily(fontName);
    m_listGrid->setFont(font);
}

void MainWindow::showMain()
{
    if (!isVisible())
        m_comingBack = true; // until it is active (a second call, once shown, keeps it)
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    // The windows still open beside the main window stay above it. The window manager raises the
    // main window again when it activates it, so they are raised once it is active.
    m_raiseOpenWindows = true;
    if (isActiveWindow())
        raiseOpenWindows();
}

void MainWindow::raiseOpenWindows()
{
    m_raiseOpenWindows = false;
    RaiseOpenWindowsAbove(this);
}

void MainWindow::CreateList()
{
    if (m_selectedCategory.isEmpty()) {
        Messages::show(QString::fromUtf8(texts::SelectCategoryFirst));
        return;
    }
    ListCatalogue(m_db).createList(m_newNameBox->text(), m_selectedCategory);
    QCoreApplication::processEvents();
    ReadTables();
}

void MainWindow::CreateCategory()
{
    if (m_newNameBox->text().isEmpty())
        return;
    ListCatalogue(m_db).createCategory(m_newNameBox->text());
    QCoreApplication::processEvents();
    ReadTables();
}

void MainWindow::DeleteCurrentRow()
{
    const QModelIndex current = m_listGrid->currentIndex();
    if (!current.isValid() || m_gridList.isEmpty())
        return;
    const QVariant id = m_gridModel->data(m_gridModel->index(current.row(), 0));
    const QString list = m_gridList;
    clearGrid();
    ListCatalogue(m_db).deleteRow(list, id.toLongLong());
    ReadTables();
}

void MainWindow::refresh() { ReadTables(); }

void MainWindow::deleteCurrentList()
{
    clearGrid();
    QString current = shared().CurrentList;
    ListCatalogue(m_db).deleteList(current);
    shared().CurrentList = current;
    ReadTables();
}

void MainWindow::deleteCategory()
{
    clearGrid();
    QString current = shared().CurrentList;
    ListCatalogue(m_db).deleteCategory(m_selectedCategory, current);
    shared().CurrentList = current;
    ReadTables();
}

void MainWindow::makeChosenCurrent()
{
    if (!m_selectedCategory.isEmpty()) {
        Messages::show(QString::fromUtf8(texts::SelectListFirst));
        return;
    }
    QTreeWidgetItem *node = m_listTree->currentItem();
    if (!node)
        return;
    shared().CurrentList = node->text(0);
    setCurrentListLabels(true);
}

void MainWindow::pileClick(int pile)
{
    if (!m_choice.isStudyList || m_pileList.isEmpty())
        return;
    if (auto *review = dynamic_cast<PileReviewStarter *>(WindowRegistry::get(QStringLiteral("pile"))))
        review->StartTest(m_pileList, pile);
}

void MainWindow::runMenuItem(const QString &name)
{
    const auto item = MenuTable::find(name);
    if (!item)
        return;
    if (const auto refusal = MenuTable::refusal(item->guard, m_choice.isStudyList, m_choice.isDialogueList)) {
        Messages::show(*refusal);
        return;
    }
    switch (item->action) {
    case MenuAction::Beside:
        WindowRegistry::show(item->target);
        break;
    case MenuAction::Hidden:
        // Hide only when there is a window to come back from.
        if (WindowRegistry::has(item->target)) {
            hide();
            WindowRegistry::show(item->target);
        }
        break;
    case MenuAction::Minimised:
        if (WindowRegistry::show(item->target))
            showMinimized();
        break;
    case MenuAction::Help:
        ShowHelpFile(item->target);
        break;
    case MenuAction::Tip:
        shared().TipFromMenu = 1;
        WindowRegistry::show(item->target);
        break;
    case MenuAction::Skarvel:
        startSkarvel();
        break;
    case MenuAction::End:
        endProgram();
        break;
    }
}

namespace {
QString &drillGameOverride()
{
    static QString path;
    return path;
}
} // namespace

QString MainWindow::drillGameProgram()
{
    return drillGameOverride().isEmpty() ? ProgramFolder::binDir() + QStringLiteral("/skarvel") : drillGameOverride();
}

void MainWindow::setDrillGameProgram(const QString &path) { drillGameOverride() = path; }

void MainWindow::startSkarvel()
{
    const QString program = drillGameProgram();
    const QFileInfo info(program);
    // The game shares only its level files with us: it runs in the program folder, without
    // arguments, and nothing waits for it.
    if (!info.isFile() || !info.isExecutable()
        || !QProcess::startDetached(program, {}, ProgramFolder::path())) {
        Messages::show(QString::fromLatin1(kSkarvelMissing).arg(program));
    }
}

void MainWindow::endProgram()
{
    WindowRegistry::closeAll();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this)
            w->close();
    close();
    QCoreApplication::quit();
}

void MainWindow::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        m_comingBack = false;
    if (e->type() == QEvent::ActivationChange && m_raiseOpenWindows && isActiveWindow())
        raiseOpenWindows();
    if (e->type() == QEvent::WindowStateChange) {
        auto *change = static_cast<QWindowStateChangeEvent *>(e);
        if ((change->oldState() & Qt::WindowMinimized) && !isMinimized())
            ReadTables();
        else if (!(change->oldState() & Qt::WindowMinimized) && isMinimized() && std::exchange(m_comingBack, false))
            QTimer::singleShot(0, this, [this] { showNormal(); });
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const QVariant pile = watched->property("pile");
        if (pile.isValid()) {
            pileClick(pile.toInt());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace brivola
