/*
 * Checks that the card's and the instructions' texts are in the bundle, with no placeholders
 * expected.
 */
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

TEST(ShippedQuestionScreenTexts, EveryKeyTheCardAndInstructionsReadIsShipped) {
  campus::test::expectShippedTexts(
      "elearning2Bundle.bundle",
      {"ls_exam_intru", "ls_close", "ls_question_card", "ls_submit_exercise", "ls_restart_exercise"}, {},
      "elearning2");
}
