#pragma once
// A program folder with a settings row, a character database of a few characters and a study
// list, for the print runs; a GUI application for drawing text (offscreen).

#include "platform/database.h"
#include "testenv.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace brivola::test {

class PrintingFixture : public TestEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the study list `name` (and makes it the current list) with (Chinese, Pinyin,
    // Translations) rows; a Null is given as an invalid QVariant.
    void makeList(const QString &name, const QList<QVariantList> &rows);
    // A list of `count` words of one distinct character each, with pinyin and a translation.
    void makeWordList(const QString &name, int count);
    // Adds a character to the character database.
    void addCharacter(int nummer, const QVariant &radical, const QVariant &traditional, const QStringList &meanings);
    // A plain black picture, or a file of any bytes, in the capture folder.
    void putPicture(const QString &name, QSize size = {20, 10});
    void putFile(const QString &name, const QByteArray &bytes);
    // The files of the capture folder, sorted by name.
    QStringList captures() const;
    QImage capture(const QString &name) const;
    // The number of pages of a PDF file.
    static int pdfPages(const QString &path);

    Database characters;
    int nextId = 1;
};

// Makes sure a GUI application exists (text is drawn with the system's fonts).
void ensureGuiApplication();
// Whether any pixel of the image differs from white; the bounding box of the ink.
QRect inkBounds(const QImage &image);

} // namespace brivola::test
