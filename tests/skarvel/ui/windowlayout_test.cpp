// The drill game's windows look finished: captions whole, nothing overlapping, all inside.
#include "aboutdialog.h"
#include "gamewindow.h"
#include "inifile/inifile.h"
#include "layoutcheck.h"
#include "orderdialog.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace skarvel;

namespace {

// Shows each window of the game in turn and fails with the window's class name and the list of
// faults that layoutProblems finds in it.
void expectFinished(QWidget &window)
{
    window.show();
    // Showing a window only queues part of its layout work; the geometry is final once these
    // events have run.
    QApplication::processEvents();
    const QStringList problems = brivola::test::layoutProblems(&window);
    EXPECT_TRUE(problems.isEmpty()) << window.metaObject()->className() << ":\n  "
                                    << problems.join(QStringLiteral("\n  ")).toStdString();
}

TEST(SkarvelWindowLayout, EveryWindowLooksFinished)
{
    QTemporaryDir dir;
    GameWindow game(dir.path());
    expectFinished(game);
    AboutDialog about(dir.path());
    expectFinished(about);
    // The dialog keeps a reference to work with, so the ini object is declared before it and
    // outlives it.
    IniFile ini(dir.filePath(QStringLiteral("skarvel.ini")));
    OrderDialog order(ini);
    expectFinished(order);
}

} // namespace
