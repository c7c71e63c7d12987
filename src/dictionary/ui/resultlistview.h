#pragma once
// The dictionary's list of all results: one line per entry, as the result box would show them,
// drawn only where they are on screen, so that tens of thousands of lines are shown at once and
// take no more memory than their text. A line longer than the view ends in "..." and shows
// whole as its tip. Lines are selected by row; Ctrl+C copies the selected lines.

#include <QAbstractListModel>
#include <QListView>
#include <QString>
#include <vector>

namespace brivola {

class ResultLines : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    // The lines of `text`, each ended by "\r\n" or "\n" (the last one may have no end).
    void setText(const QString &text);
    QString line(int row) const;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QString m_text;
    std::vector<qsizetype> m_starts; // where each line starts, and the text's end after the last
};

class ResultListView : public QListView {
    Q_OBJECT
public:
    explicit ResultListView(QWidget *parent = nullptr);
    void setText(const QString &text);
    // Every line, each followed by "\n" (what the result box would hold).
    QString toPlainText() const;
    int lineCount() const { return m_lines->rowCount(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ResultLines *m_lines;
};

} // namespace brivola
