#pragma once
// Texts that several subsystems show, exactly as the learner sees them.

namespace brivola::texts {
inline constexpr const char *NameNotAccepted = "The name you have selected is not accepted by the database, choose another";
// The second line of the refusal of a list or category name: what a name may be.
inline constexpr const char *NamesAllowed =
    "A name may hold letters, Chinese characters, digits and spaces, up to 64 characters; it must not contain "
    "quotes, slashes or backslashes, nor be the name of an existing list or category.";
inline constexpr const char *NotStudyList = "The list you have choosen is not a study list, please chose another";
} // namespace brivola::texts
