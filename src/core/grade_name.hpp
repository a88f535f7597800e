#pragma once
// A grade's name as the child reads it, from the catalogue ("GRADE 1" in English). The names
// the game stores and sends stay GameBase::GradeToString's, the same in every language.
#include <string>

#include "core/texts.hpp"

namespace corvane::Sumvale::Core {

// An empty key (and text) for an index that is no grade.
TextKey GradeNameKey(int gradeIndex);
std::string GradeName(int gradeIndex);

}  // namespace corvane::Sumvale::Core
