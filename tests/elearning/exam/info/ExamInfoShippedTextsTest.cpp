// The exam information screen builds the keys of its three hints from a stem and the row, so
// no scan of the sources finds them: each ships in each language, and carries no placeholder.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

TEST(ExamInfoShippedTexts, TheHintsBuiltFromTheirRowAreShipped) {
  campus::test::expectShippedTexts("elearning2Bundle.bundle",
                                   {"ls_exam_warm_info1", "ls_exam_warm_info2", "ls_exam_warm_info3"}, {},
                                   "elearning2");
}
