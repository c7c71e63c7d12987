#pragma once
// The dictionary's list of all results: one line per entry, as the result box would show them.
// A line is asked for only when it comes on screen (or is copied), so that tens of thousands of
// lines are listed at once. A line longer than the view ends in "..." and shows whole as its
// tip. Lines are selected by row; Ctrl+C copies the selected lines.

#include <QAbstractListModel>
#include <QListView>
#include <QString>
#include <functional>

namespace brivola {

class ResultLines : public QAbstractListModel {
    Q_OBJECT
public:
    using Source = std::function<QString(int)>;
    using QAbstractListModel::QAbstractListModel;
    // `count` lines, line k being source(k).
    void setLines(int count, Source source);
    QString line(int row) const;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    int m_count = 0;
    Source m_source;
};

class ResultListView : public QListView {
    Q_OBJECT
public:
    explicit ResultListView(QWidget *parent = nullptr);
    void setLines(int count, ResultLines::Source source);
    void clear() { setLines(0, nullptr); }
    // Every line, each followed by "\n" (what the result box would hold).
    QString toPlainText() const;
    int lineCount() const { return m_lines->rowCount(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ResultLines *m_lines;
};

} // namespace brivola
