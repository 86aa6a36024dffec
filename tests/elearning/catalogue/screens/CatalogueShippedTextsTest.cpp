// Every text the catalogue's rows and pages read ships in each language, so that
// they show no key, and the formats they fill carry the placeholders they are filled with.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

// Keys are grouped by the page that reads them, and their spelling must match what a screen asks
// for, character for character. The job list test, for one, sees <lk_seleced_job_begain> on the
// goal bar, so respelling a key here alone would check a different key from the one on screen. A
// screen that starts to read a new key needs it added here.
const std::vector<std::string> kKeys = {
    "lk_career_planning",
    "lk_open_course",
    "lk_train",
    "lk_period_learned",
    "ls_last_learn_course",
    "lk_number_course_periods",
    "ls_single_continue",
    "lk_my_career_goal",
    "lk_video",
    "lk_Document",
    "lk_Exercise",
    "lk_Course_Hour",
    "lk_no_description",
    "lk_mystudy_data_null",
    "lk_no_content",
    // The open-course list, filters, job guide and search.
    "ls_filter_all",
    "ls_filter_show_more",
    "ls_by_default",
    "ls_by_lastest",
    "ls_by_hotest",
    "lk_no_course_data",
    "lk_num_learners",
    "lk_num_courses",
    "lk_no_desc",
    "lk_course_data_null_for_now",
    "lk_seleced_job_begain",
    "lk_continue_learning",
    "lk_no_career_data",
    "ls_just_search",
    "ls_search_input_limit",
    "ls_search_resent_result",
    "ls_search_clear",
    "ls_search_more",
    "ls_just_reset",
    // The my-study overview.
    "ls_learning",
    "ls_single_wait_provide",
    "ls_single_wait_pay",
    "ls_single_wait_finished",
    "ls_no_current_sign_course_yet",
    "ls_no_current_complete_course_yet",
    "ls_rank_my_rank_in_total_a",
    "ls_rank_learderboard",
    "lk_my_FAQ_single",
    "ls_mylearning_message_bu",
    "lk_my_download_single",
    "ls_mylearning_cancel_enroll",
    "lk_confirm",
    "lk_cancel",
    "ls_rank_total_a_day",
    "ls_rank_total_hours",
    "ls_rank_total_minutes",
    "ls_rank_total_periods",
    "ls_rank_total_finished_a_course",
    "ls_mylearning_no_message_bu",
    "lk_my_study",
    "ls_submit_failed",
    // The job detail.
    "lk_introduction",
    "lk_course_list",
    "lk_examination",
    "lk_course_info_error",
    "lk_original_career_goal",
    "lk_set_as_your_goal",
    "lk_set_goal_before_exam",
    "lk_network_failed_try_again",
    // The recommendations page.
    "ls_jingping_no_data",
    "ls_recommend_more",
    "lk_no_courses",
};
// Maps a format key to the placeholders its text must carry, in order. A translation that drops
// one would leave out a value: lk_period_learned takes two, the other formats one. The keys here
// are listed in kKeys too, so a format is checked both for having a text and for its placeholders.
const std::map<std::string, std::vector<std::string>> kFormats = {
    {"lk_period_learned", {"%@", "%@"}},
    {"ls_last_learn_course", {"%@"}},
    {"lk_number_course_periods", {"%@"}},
    {"lk_my_career_goal", {"%@"}},
    {"lk_num_learners", {"%@"}},
    {"lk_num_courses", {"%@"}},
    {"ls_rank_my_rank_in_total_a", {"%@"}},
    {"lk_original_career_goal", {"%@"}},
    {"ls_rank_total_a_day", {"%@"}},
    {"ls_rank_total_hours", {"%@"}},
    {"ls_rank_total_minutes", {"%@"}},
    {"ls_rank_total_periods", {"%@"}},
    {"ls_rank_total_finished_a_course", {"%@"}},
};

}  // namespace

TEST(CatalogueShippedTexts, EveryKeyTheRowsAndPageReadHasATextInEachLanguage) {
  // Both lists go to the shared helper in one call, so a plain new text needs an entry in kKeys
  // alone, while one filled with values needs an entry in kFormats as well.
  campus::test::expectShippedTexts("elearning2Bundle.bundle", kKeys, kFormats, "elearning2");
}
