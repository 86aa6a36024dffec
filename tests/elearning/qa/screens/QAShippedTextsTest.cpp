// Every text the question-and-answer screens read ships in each language, so that they show no
// key, and the relative-time formats carry the placeholder they are filled with.
#include <gtest/gtest.h>

#include "elearning/shell/ElearningFormatTexts.h"
#include "support/ShippedTexts.h"

namespace {

// Two lists feed one shared check: the first names the texts that must be present, the second
// those whose format is compared as well. Nothing gathers the keys from the screens, so a key that
// a screen newly reads has to be added here by hand to be covered.
const std::vector<std::string> kKeys = {
    "ls_my_question",
    "ls_my_answer",
    "lk_QA_Tip",
    "ls_qa_write_something",
    "ls_question_number_is_limit",
    "ls_quesion_limit_100",
    "ls_question_answer_limit",
    "ls_quesion_answer_2000",
    "lk_confirm",
    "lk_ask_success",
    "Answer_success",
    "ls_submit_failed",
    "ls_qa_will_tongbu_after_submit",
    "lk_network_failed_try_again",
    "ls_question_introduce",
    "i_will_answer_your_question",
    "Determine_delete_the_question",
    "Determine_delete_the_answer",
    "lk_cancel",
    "lk_delete",
    "lk_download_Net_error",
    "Delete_success",
    "Delete_faild",
    "ls_show_all_question",
    "ls_hide_all_question",
    "ls_question_a_min_ago",
    "ls_question_a_hours_ago",
    "ls_question_today",
    "lk_No_FAQ",
    "lk_No_FAQ_Tip",
    "ls_qa_see_need_network",
    "ls_a_answer",
    "lk_my_FAQ",
    "lk_All_FAQ",
    "lk_Pop_FAQ",
    "lk_my_study",
    "lk_all_courses",
    "ls_ask_question",
    "lk_no_problem_now",
    "ls_num_a_answer",
    "ls_is_searching_nifull",
    "ls_there_no_qa",
    "lk_Select_Course",
    "ls_just_submit",
};
// These keys are in kKeys too; being listed here adds the format check to the check for presence.
// A text such as "%@ min" without its placeholder would lose the number.
const std::vector<std::string> kFormatKeys = {"ls_question_a_min_ago", "ls_question_a_hours_ago",
                                              "ls_num_a_answer"};

}  // namespace

TEST(QAShippedTexts, EveryKeyTheQuestionScreensReadHasATextInEachLanguage) {
  // The last argument is the strings table inside the bundle, elearning2.strings in each
  // language's folder.
  campus::test::expectShippedTexts("elearning2Bundle.bundle", kKeys,
                                   campus::test::elearningFormatsOf(kFormatKeys), "elearning2");
}
