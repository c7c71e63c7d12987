#pragma once
// The stroke-order list windows ("Stroke Order List"): a page of character links built by
// "Create file" and shown in the window's page view, "Back" through its history, and the pages of
// the html folder deleted when the window closes.
//
//   StrokeReviewListWindow ("Strokeorderlist"): the current list's words, every character with
//     an animation linked to a page that plays it.
//   MissingStrokesListWindow ("Strokeorderlist2"), TraditionalStrokesListWindow
//     ("Strokeorderlist3"), SchoolGradeStrokesListWindow ("Strokeorderlist4"): characters that
//     have no animation yet; a click picks the character for the stroke recorder.

#include "platform/database.h"
#include "strokes/strokelistpages.h"

#include <QMainWindow>

namespace brivola {

class HtmlView;

class StrokeListWindow : public QMainWindow {
    Q_OBJECT
public:
    // "Create file": builds the list page and shows it.
    void BuildStrokeListPage();
    // "Back": one step back in the page history.
    void StrokeListBack();
    // File > "Return".
    virtual void StrokeListReturn();

protected:
    StrokeListWindow(const QString &objectName, const QString &helpFile, QWidget *parent);
    virtual StrokeListPages::Build build() = 0;
    // Whether a build puts the number of listed characters into the caption.
    virtual bool countInCaption() const { return true; }
    // A completed navigation of the page view.
    virtual void StrokeListLinkLoaded(const QString &location) { (void)location; }
    void closeEvent(QCloseEvent *event) override;
    // What the close box does besides closing (the main window may come back).
    virtual void afterClose() {}

    Database m_words;
    Database m_characters;

private:
    HtmlView *m_browser;
};

class StrokeReviewListWindow : public StrokeListWindow {
    Q_OBJECT
public:
    explicit StrokeReviewListWindow(QWidget *parent = nullptr);

protected:
    StrokeListPages::Build build() override;
    bool countInCaption() const override { return false; }
    void afterClose() override;
};

// The lists whose links pick a character for the recorder.
class PickingStrokeListWindow : public StrokeListWindow {
    Q_OBJECT
protected:
    PickingStrokeListWindow(const QString &objectName, QWidget *parent);
    void StrokeListLinkLoaded(const QString &location) override;
    // Set when the window closes after a pick or by "Return" rather than by its close box.
    bool m_quietClose = false;
};

class MissingStrokesListWindow : public PickingStrokeListWindow {
    Q_OBJECT
public:
    explicit MissingStrokesListWindow(QWidget *parent = nullptr);

protected:
    StrokeListPages::Build build() override;
};

class TraditionalStrokesListWindow : public PickingStrokeListWindow {
    Q_OBJECT
public:
    explicit TraditionalStrokesListWindow(QWidget *parent = nullptr);
    void StrokeListReturn() override;

protected:
    StrokeListPages::Build build() override;
    void afterClose() override;
};

class SchoolGradeStrokesListWindow : public PickingStrokeListWindow {
    Q_OBJECT
public:
    explicit SchoolGradeStrokesListWindow(QWidget *parent = nullptr);

protected:
    StrokeListPages::Build build() override;
    void afterClose() override;
};

} // namespace brivola
