// Every text the exercise preparation screen reads ships in each language, with the placeholders
// the screen fills.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

TEST(PrepareShippedTexts, EveryKeyHasItsTextInEachLanguage) {
  campus::test::expectShippedTexts(
      "elearning2Bundle.bundle",
      {"ls_ready_taking_exam", "ls_exercise_instructions", "ls_exercise_start", "ls_check_analysis",
       "ls_best_score", "ls_accuracy", "ls_exercise_totally_a_questions", "ls_continue_last_execrise",
       "ls_restart_exercise", "ls_get_load_data_error", "ls_exe_failed_download_again"},
      {{"ls_exercise_totally_a_questions", {"%d"}}}, "elearning2");
}
