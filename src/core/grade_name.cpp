/*
 * Turns a grade index from -1 to 3 into its catalogue key or text.
 */
#include "core/grade_name.hpp"

#include <array>

namespace corvane::Sumvale::Core {

TextKey GradeNameKey(int gradeIndex) {
    static constexpr std::array<TextKey, 5> names{TrKeyC("grade", "PRESCHOOL"), TrKeyC("grade", "KINDERGARTEN"),
                                                  TrKeyC("grade", "GRADE 1"), TrKeyC("grade", "GRADE 2"),
                                                  TrKeyC("grade", "GRADE 3")};
    // -1 lands on slot 0 and 3 on slot 4; -2 wraps to a huge unsigned number, so one comparison
    // rejects both ends.
    const unsigned slot = static_cast<unsigned>(gradeIndex + 1);
    return slot < names.size() ? names[slot] : TextKey{};
}

std::string GradeName(int gradeIndex) { return GradeNameKey(gradeIndex).text(); }

}  // namespace corvane::Sumvale::Core
