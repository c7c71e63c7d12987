#pragma once
// "About...": the game's credits.

#include <QDialog>

namespace skarvel {

class AboutDialog : public QDialog {
public:
    AboutDialog(const QString &programFolder, QWidget *parent = nullptr);
};

} // namespace skarvel
