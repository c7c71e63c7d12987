#pragma once
// Texts that several subsystems show, exactly as the learner sees them.

namespace brivola::texts {
inline constexpr const char *NameNotAccepted = "The name you have selected is not accepted by the database, choose another";
// The rest of the refusal of a list or category name: why this name, then the rule every name
// is checked by (ListKinds::newNameProblem).
inline constexpr const char *NameRefusedBecause = "\"%1\" cannot be used: %2.";
inline constexpr const char *NamesAllowed =
    "A name may hold letters, Chinese characters, digits, spaces and other signs, up to 64 characters; blanks "
    "before and after it are left out. It must not hold quotes (' \" `), slashes, backslashes, control "
    "characters or invisible formatting characters (a zero-width joiner, a direction mark), begin with "
    "\"sqlite_\", be one of the program's own names (%1), or be the name of an existing list, category or table "
    "(capitals and small letters count as the same).";
inline constexpr const char *NameEmpty = "the name is empty";
inline constexpr const char *NameHasBlanksAround = "it starts or ends with a blank";
inline constexpr const char *NameTooLong = "it is longer than 64 characters";
inline constexpr const char *NameSqlitePrefix = "it begins with \"sqlite_\"";
inline constexpr const char *NameBadCharacter = "it holds a quote, a slash, a backslash or a control character";
// %1 the character (ListKinds::describeLetter)
inline constexpr const char *NameInvisible = "it holds an invisible formatting character %1";
inline constexpr const char *NameRepeatedMark = "it puts the same mark twice on one letter, where it shows once";
inline constexpr const char *NameReserved = "the program keeps this name for itself";
inline constexpr const char *NameTaken = "a list, category or table of that name exists";
inline constexpr const char *NotStudyList = "The list you have choosen is not a study list, please chose another";
} // namespace brivola::texts
