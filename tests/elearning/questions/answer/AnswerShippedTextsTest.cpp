// Every text the answer screen and the question engine read ships in each language, so that they
// show no key, and the formats they fill (answered and open counts, the right and the wrong
// answer) carry the placeholders they are filled with.
#include <gtest/gtest.h>

#include "elearning/shell/ElearningFormatTexts.h"
#include "support/ShippedTexts.h"

TEST(AnswerShippedTexts, EveryKeyTheAnswerScreenAndEngineReadHasATextInEachLanguage) {
  campus::test::expectShippedTexts(
      "elearning2Bundle.bundle",
      {"lk_cancel",
       "lk_confirm",
       "lk_network_failed_try_again",
       "ls_5_minute_left_azaza_fighting",
       "ls_a_finish_left_b_exercise_go_on_next",
       "ls_answer_sheet",
       "ls_ask_question",
       "ls_back_learning",
       "ls_congratuations_all_correct",
       "ls_congratuations_not_all_correct",
       "ls_correct_answer_number",
       "ls_current_first_question",
       "ls_current_last_question",
       "ls_current_score",
       "ls_exam_result",
       "ls_finish_a_question_unfinish_b_question_sure_submit",
       "ls_get_question_error_reget_answer_sheet",
       "ls_get_question_error_reget_click_to_reload",
       "ls_instructions",
       "ls_left",
       "ls_not_answer_cannot_submit_answer",
       "ls_notes",
       "ls_question_all_sumbit_sure",
       "ls_save_answers_failed",
       "ls_submit_question",
       "ls_successfull",
       "ls_sumbit_answers_failed",
       "ls_time_over_submit",
       "ls_unanswer_answer_number",
       "ls_wrong_answer_number",
       "ls_answer_parsing",
       "ls_corrct_answer_exam_nbnb",
       "ls_correct",
       "ls_correct_answer",
       "ls_i_know_answer",
       "ls_i_not_know_answer",
       "ls_loading",
       "ls_no_answer_parsing",
       "ls_set_of_questions",
       "ls_wrong",
       "ls_wrong_answer_a"},
      campus::test::elearningFormatsOf({"ls_a_finish_left_b_exercise_go_on_next",
                                        "ls_finish_a_question_unfinish_b_question_sure_submit",
                                        "ls_corrct_answer_exam_nbnb", "ls_wrong_answer_a"}),
      "elearning2");
}
