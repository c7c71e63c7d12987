#pragma once
// The file dialogs of the program. They name each file's kind and icon from its name alone:
// reading a file to tell its kind would open and close the word database of the program folder,
// and on Linux closing any descriptor of a file drops every lock the process holds on it, so
// that another program on the same folder would take the open database for unused.

#include <QFileDialog>

namespace brivola::FileDialogs {

// A dialog on `start` (a folder, or a file to preselect in its folder) that reads no file.
QFileDialog *create(QWidget *parent, const QString &caption, const QString &start, const QString &filter);

// The chosen existing file, or empty text on Cancel. `selectedFilter`, when given, is the
// filter chosen at first.
QString openFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter = {},
                     const QString &selectedFilter = {});
// The chosen file name to write, or empty text on Cancel.
QString saveFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter,
                     QFileDialog::Options options = {}, const QString &selectedFilter = {});

} // namespace brivola::FileDialogs
