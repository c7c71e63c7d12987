#pragma once
// Texts the shell shows, exactly as the learner sees them; those other subsystems show too are
// in common/commontexts.h.

#include "common/commontexts.h"

namespace brivola::texts {
inline constexpr const char *SelectCategoryFirst = "You need to select a Category first.";
inline constexpr const char *CannotDeleteSystemList = "You can\u00b4t delete this list. It is a system list.";
inline constexpr const char *AskDeleteList = "Do you want to Delete this list?";
inline constexpr const char *RemoveListTitle = "Remove list completely";
inline constexpr const char *NoValidCategory = "No valid category selected!";
inline constexpr const char *AskDeleteCategory = "Do you want to Delete this Category? All sub list under this category will be deleted as well!";
inline constexpr const char *SelectListFirst = "You need to select a list first";
inline constexpr const char *YourCurrentList = "Your current list:  ";
inline constexpr const char *NotDialogueList = "The list you have choosen is not a dialogue list, please chose another";
} // namespace brivola::texts
