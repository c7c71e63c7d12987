/*
 * Holds the menu bar as one constant table and answers two questions about it: which row carries a
 * name, and whether a row may run for the current list. A caller gets a row from items() or
 * find(), passes its guard to refusal() together with the two list flags, and goes on to action
 * and target only when no text comes back. Nothing here opens a window or keeps state besides the
 * table.
 */
#include "shell/menutable.h"

#include "shell/shelltexts.h"

namespace brivola::MenuTable {

namespace {
// Builds one row and fills in the target: without one the item's own name is used, so "font" opens
// "font", while "Strokeorder" names "Strokeorderlist". The literals are read as Latin-1, so a
// character outside that set would come out garbled in a caption.
MenuItem item(const char *menu, const char *name, const char *caption, MenuAction action, MenuGuard guard,
              const char *target = nullptr)
{
    return MenuItem{QString::fromLatin1(menu), QString::fromLatin1(name), QString::fromLatin1(caption), action, guard,
                    QString::fromLatin1(target ? target : name)};
}
} // namespace

// These captions and the first argument of each row in items() are tied together by their text
// alone. A menu renamed here has to be renamed in its rows too, because nothing checks that they
// agree.
QStringList menus()
{
    return {QStringLiteral("File"), QStringLiteral("Tools"), QStringLiteral("Add"), QStringLiteral("Edit"),
            QStringLiteral("Study"), QStringLiteral("Tests"), QStringLiteral("Print"), QStringLiteral("Help")};
}

const QList<MenuItem> &items()
{
    using A = MenuAction;
    using G = MenuGuard;
    // Built on the first call and then kept until the program ends, so references to the table and
    // its rows stay valid. Names must stay unique, since find() stops at the first match; targets
    // may repeat, as "impexp" does.
    static const QList<MenuItem> table{
        item("File", "font", "Chinese Font", A::Beside, G::None),
        item("File", "voicesettings", "Settings", A::Beside, G::None),
        item("File", "stats", "Statistics", A::Beside, G::None),
        item("File", "Backup", "Backup", A::Beside, G::None),
        item("File", "End", "End", A::End, G::None),
        item("Tools", "translator", "Auto Translator", A::Minimised, G::StudyList),
        item("Tools", "dictionary", "Dictionary", A::Hidden, G::None),
        item("Tools", "soundfile", "Create Sound Files", A::Hidden, G::None),
        item("Add", "EditDatabase", "Add Words", A::Hidden, G::StudyList),
        item("Add", "dialogues", "Add Dialogues", A::Hidden, G::DialogueList),
        item("Add", "createpilelists", "Create Pile lists", A::Beside, G::None),
        item("Add", "lvlfiles", "Create lvl files", A::Hidden, G::StudyList),
        item("Edit", "exchangelists", "Exchange lists", A::Hidden, G::None),
        item("Edit", "Importfromfile", "Import list from file", A::Beside, G::None),
        item("Edit", "impexp", "Export list to file", A::Beside, G::None),
        item("Edit", "EditDb", "Edit Lists", A::Hidden, G::StudyList),
        item("Edit", "updatepinyin", "Update pinyin", A::Beside, G::None),
        item("Edit", "strokeanimations", "Create stroke animations", A::Hidden, G::None),
        item("Edit", "strokean", "Download stroke animations", A::Beside, G::None),
        item("Study", "Test", "Study words", A::Hidden, G::StudyList),
        item("Study", "Studylist", "Study characters", A::Hidden, G::StudyList),
        item("Study", "Strokeorder", "Stroke order review", A::Hidden, G::None, "Strokeorderlist"),
        item("Study", "annotation", "Text Annotation", A::Beside, G::None),
        item("Study", "dialog", "Dialogues", A::Hidden, G::DialogueList),
        item("Study", "mnuradicals", "Study Radicals", A::Beside, G::None),
        item("Study", "measurewords", "Study Measurewords", A::Hidden, G::None),
        item("Tests", "multitest", "Multi test", A::Hidden, G::StudyList),
        item("Tests", "draganddrop", "Drag And Drop", A::Hidden, G::StudyList),
        item("Tests", "Calligraphy", "Calligraphy (beta)", A::Hidden, G::StudyList, "FrmDraw"),
        item("Tests", "WriteTest", "Write Chinese", A::Hidden, G::StudyList),
        item("Tests", "writepinyin", "Write Pinyin", A::Hidden, G::StudyList),
        item("Tests", "listenpinyin", "Listen and choose pinyin", A::Hidden, G::StudyList),
        item("Tests", "skarvel", "Skarvel", A::Skarvel, G::None),
        item("Print", "print", "Print Cards", A::Hidden, G::StudyList),
        item("Print", "printpinyincards", "Print pinyin cards", A::Hidden, G::StudyList),
        // One window with Edit > "Export list to file".
        item("Print", "textfile", "Create textfile for printing", A::Beside, G::None, "impexp"),
        item("Print", "writesheet", "Print Write Sheets", A::Hidden, G::StudyList),
        item("Print", "tradsimpsheet", "Print Traditional/Simplified Sheets", A::Hidden, G::StudyList),
        item("Help", "Helpfile", "Help", A::Help, G::None, "frmtrace.rtf"),
        item("Help", "tipofday", "Tip of the day", A::Tip, G::None),
        item("Help", "Changelog", "Changelog", A::Help, G::None, "changelog.rtf"),
        item("Help", "about", "About", A::Beside, G::None),
    };
    return table;
}

// Compares exactly, including case, and looks at the name only, never at the target: "Calligraphy"
// is found, "FrmDraw" is not. The row is returned as a copy.
std::optional<MenuItem> find(const QString &name)
{
    for (const MenuItem &i : items())
        if (i.name == name)
            return i;
    return std::nullopt;
}

// Each guard looks only at its own flag, and None passes whatever the flags are. With isStudyList
// true and isDialogueList false, a DialogueList item is refused and a StudyList item runs. When
// both flags are false, as after choosing a category of kind Text, both guarded kinds are refused.
std::optional<QString> refusal(MenuGuard guard, bool isStudyList, bool isDialogueList)
{
    if (guard == MenuGuard::StudyList && !isStudyList)
        return QString::fromUtf8(texts::NotStudyList);
    if (guard == MenuGuard::DialogueList && !isDialogueList)
        return QString::fromUtf8(texts::NotDialogueList);
    return std::nullopt;
}

} // namespace brivola::MenuTable
