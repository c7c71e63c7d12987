#pragma once
// The capture folder "InKorg" of the program folder: card faces and sheet rows are saved there
// as pictures named by their capture number ("0.bmp", "1.bmp", ...), listed for the thumbnails
// and printed from there.

#include <QString>
#include <QStringList>

namespace brivola::CaptureFolder {

// The folder's path (no closing separator); created with the program folder at start-up.
QString path();
// The path of a file of the folder.
QString filePath(const QString &name);
// "<number>.bmp".
QString pictureName(int number);

// Deletes every "*.bmp" of the folder and nothing else. False with the first failure's reason
// (the other files are still tried). A missing folder is created and counts as empty.
bool deletePictures(QString *error = nullptr);
// Deletes one file of the folder; a name that is empty or reaches outside the folder deletes nothing.
bool deleteFile(const QString &name);

// The folder's files (hidden ones left out) in the order of their names as text without regard
// to case: 1.bmp, 10.bmp, 11.bmp, 2.bmp, ...
QStringList files();
// Those of them that the thumbnails show (bmp, dib, rle, gif, jpg, wmf, emf, ico, cur).
QStringList pictureFiles();
// The name order of the two listings.
void sortByName(QStringList &names);

} // namespace brivola::CaptureFolder
