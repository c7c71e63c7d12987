#pragma once
// The program folder: every database and generated file lives here. It is $BRIVOLA_HOME when set,
// else the per-user data folder (~/.local/share/brivola). On first use it is created with its
// "InKorg" subfolder and seeded from the installed data (pictures, help, tips, databases).

#include <QString>

namespace brivola {

class ProgramFolder {
public:
    // Absolute path of the program folder (not created).
    static QString path();
    // Creates the folder and "InKorg" and copies missing installed files into it, each whole or
    // not at all. Returns false with a message when the folder cannot be created or written, or
    // a file could not be made: which ones, whether the disk is full, and that nothing was lost.
    static bool ensure(QString *error = nullptr);
    // A file of the program folder named the Windows way ("\QRNdata.mdb", "Help\x.rtf"):
    // backslashes become "/", the name is matched case-insensitively against what exists,
    // and ".mdb" becomes ".db".
    static QString file(const QString &name);
    // Where installed data is read from: $BRIVOLA_DATA_DIR, the build tree's copy, or the install prefix.
    static QString dataDir();
    // Folder of the program's executables (for starting skarvel).
    static QString binDir();
};

} // namespace brivola
