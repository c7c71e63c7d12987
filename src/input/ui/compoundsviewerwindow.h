#pragma once
// The compounds viewer: every dictionary word that contains a character, in one scrolling text
// ("characters | pinyin | translation", an empty line between words). The character study
// cards open it through CompoundsViewer (registry name "FrmView2"); it only displays.

#include "common/compoundsviewer.h"

#include <QMainWindow>

class QTextEdit;

namespace brivola {

class CompoundsViewerWindow : public QMainWindow, public CompoundsViewer {
    Q_OBJECT
public:
    explicit CompoundsViewerWindow(QWidget *parent = nullptr);

    void GetCompounds(std::int16_t number) override;

private:
    QTextEdit *m_listing;
};

} // namespace brivola
