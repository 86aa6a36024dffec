// Every text the exam information screen reads ships in each language, with the placeholders
// the screen fills.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

TEST(ExamInfoShippedTexts, EveryKeyHasItsTextInEachLanguage) {
  campus::test::expectShippedTexts("elearning2Bundle.bundle",
                                   {"ls_exam_warm_info1",
                                    "ls_exam_warm_info2",
                                    "ls_exam_warm_info3",
                                    "ls_exam_info_failed",
                                    "ls_click_here_reload",
                                    "ls_rank_learderboard",
                                    "ls_time_of_exams_d",
                                    "ls_last_exam_score",
                                    "ls_no_exam_result",
                                    "ls_best_exam_score",
                                    "ls_d_mins",
                                    "ls_1f_hours",
                                    "ls_d_hours",
                                    "ls_a_pass_grade",
                                    "ls_periods_not_enough",
                                    "ls_exam_not_start",
                                    "ls_exam_is_over",
                                    "ls_open_question_wait_grad",
                                    "ls_last_score_waiting_grading_time_exam_d_sort",
                                    "ls_objective_question_score",
                                    "ls_exam_start_enter",
                                    "ls_enter_exam",
                                    "ls_exam_runing_enter",
                                    "lk_network_failed_try_again",
                                    "ls_load_exam_paper_failed"},
                                   {{"ls_time_of_exams_d", {"%d"}},
                                    {"ls_last_exam_score", {"%.1f"}},
                                    {"ls_d_mins", {"%d"}},
                                    {"ls_1f_hours", {"%.1f"}},
                                    {"ls_d_hours", {"%d"}},
                                    {"ls_a_pass_grade", {"%@"}}},
                                   "elearning2");
}
