#pragma once
// Texts that several subsystems show, exactly as the learner sees them.

namespace brivola::texts {
inline constexpr const char *NameNotAccepted = "The name you have selected is not accepted by the database, choose another";
inline constexpr const char *NotStudyList = "The list you have choosen is not a study list, please chose another";
} // namespace brivola::texts
