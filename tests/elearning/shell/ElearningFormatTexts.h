/*
 * Maps each text key to the placeholders its caller fills, for the tests that check shipped texts.
 * elearningFormats() builds the map on first use and hands out that one instance from then on;
 * elearningFormatsOf() copies the rows for a list of keys out of it. The table's own test uses the
 * map in two directions: its keys are checked for their placeholders, and a shipped text outside
 * it may carry none. A new format text therefore needs its row here before that test accepts it.
 */
#pragma once
// Each text of the e-learning table ("elearning2" of "elearning2Bundle.bundle") that a module
// fills as a format, with the placeholders it fills, in order. The modules' shipped-text tests
// take their formats from here, so each text's placeholders are stated once.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace campus::test {

using FormatTable = std::map<std::string, std::vector<std::string>>;

// Being inline, the function and its static are shared by the test files that include this header,
// so iterators taken from separate calls belong to the same map and may be compared.
inline const FormatTable& elearningFormats() {
  // A row has one entry per placeholder, repeats included, in the order the arguments are passed:
  // ls_chapter_info has two "%@", and {"2", "Basics"} fills its English text to "Chapter 2
  // Basics". "%d" and "%@" are different strings here, so a text that changes its kind of argument
  // needs its row changed too. Of two rows with the same key the map keeps one, without an error.
  static const FormatTable formats = {
      // account pages
      {"lk_about_version", {"%@"}},
      {"ls_current_version", {"%@"}},
      {"ls_sync_not_synced_d_days", {"%d"}},
      {"ls_sync_of_d_records", {"%d"}},
      {"ls_logout_confirm_downloading", {"%d"}},
      {"ls_hours_obtained", {"%@"}},
      {"ls_department_level", {"%@"}},
      {"ls_enroll_date_y_m_d", {"%@", "%@", "%@"}},
      {"ls_open_courses_in", {"%@"}},
      {"ls_enrol_at_site", {"%@"}},
      {"ls_platform_certs_have_a_missing_b", {"%@", "%@"}},
      // catalogue, job and training screens
      {"lk_confirm_i", {"%@"}},
      {"lk_my_career_goal", {"%@"}},
      {"lk_num_course_num_exam_num_periods", {"%@", "%@", "%@"}},
      {"lk_num_course_num_periods", {"%@", "%@"}},
      {"lk_num_courses", {"%@"}},
      {"lk_num_learners", {"%@"}},
      {"lk_number_course_periods", {"%@"}},
      {"lk_original_career_goal", {"%@"}},
      {"lk_period_learned", {"%@", "%@"}},
      {"ls_course_require_h_hour", {"%@"}},
      {"ls_good_course_share_a", {"%@"}},
      {"ls_last_learn_course", {"%@"}},
      {"ls_question_a_hours_ago", {"%@"}},
      {"ls_question_a_min_ago", {"%@"}},
      {"ls_rank_my_rank_in_total_a", {"%@"}},
      {"ls_rank_total_a_day", {"%@"}},
      {"ls_rank_total_finished_a_course", {"%@"}},
      {"ls_rank_total_hours", {"%@"}},
      {"ls_rank_total_hours_out", {"%@"}},
      {"ls_rank_total_minutes", {"%@"}},
      {"ls_rank_total_minutes_out", {"%@"}},
      {"ls_rank_total_periods", {"%@"}},
      {"ls_rank_total_periods_out", {"%@"}},
      {"ls_select_i_course_i_periods", {"%@", "%@"}},
      // course screens and my courses
      {"ls_a_doc", {"%@"}},
      {"ls_a_exercise", {"%@"}},
      {"ls_a_video", {"%@"}},
      {"ls_chapter_info", {"%@", "%@"}},
      {"ls_doc_leave_message", {"%@", "%@"}},
      {"ls_comment_comment", {"%@"}},
      {"ls_comment_comments", {"%d"}},
      {"ls_comment_score", {"%@"}},
      {"ls_course_required_start_choose_course", {"%@", "%@"}},
      {"ls_current_exe_num", {"%@"}},
      {"ls_good_course_share_a_a", {"%@", "%@"}},
      {"ls_0num_periods_learned", {"%@"}},
      {"ls_0totally_periods", {"%@"}},
      {"ls_1num_periods_learned_a", {"%@", "%@"}},
      {"ls_1totally_periods", {"%@"}},
      {"ls_2num_periods_learned", {"%@"}},
      {"ls_finish_time_a", {"%@"}},
      {"ls_last_study_time_a", {"%@"}},
      {"ls_someones_study_record_a", {"%@"}},
      {"ls_tip_practice_hours", {"%@", "%@"}},
      {"ls_page_a", {"%@"}},
      // my trains
      {"ls_no_train_enrol_at_a", {"%@"}},
      {"ls_task_remind_by_a_finish_b", {"%@", "%@"}},
      {"ls_trains_all_ended_at_a", {"%@"}},
      // exams
      {"ls_a_day_b_c_d", {"%d", "%d", "%d", "%d"}},
      {"ls_a_pass_grade", {"%@"}},
      {"ls_a_score", {"%@"}},
      {"ls_answer_a_unanswer_b_finish_and_left", {"%d", "%d"}},
      {"ls_d_hours", {"%d"}},
      {"ls_d_mins", {"%d"}},
      {"ls_1f_hours", {"%.1f"}},
      {"ls_end_of_exam_minute", {"%@"}},
      {"ls_last_exam_score", {"%@"}},
      {"ls_pass_mark", {"%@"}},
      {"ls_time_of_exams_d", {"%d"}},
      // exercises and the question engine
      {"ls_a_finish_left_b_exercise_go_on_next", {"%@", "%@"}},
      {"ls_corrct_answer_exam_nbnb", {"%@"}},
      {"ls_exercise_totally_a_questions", {"%d"}},
      {"ls_finish_a_question_unfinish_b_question_sure_submit", {"%d", "%d"}},
      {"ls_exam_finish_a_uncertain_sure_submit", {"%d"}},
      {"ls_wrong_answer_a", {"%@"}},
      {"ls_video_quiz_answered_wrong_a", {"%@"}},
      // questions and answers, downloads and documents
      {"ls_doc_minutes_to_hours", {"%@"}},
      {"ls_num_a_answer", {"%@"}},
      {"ls_notes_month_a", {"%@"}},
      {"lk_Download_Delete_Tip", {"%d"}},
      {"ls_d_page_d_page", {"%@", "%@"}},
      {"ls_slide_page_a_of_b", {"%@", "%@"}},
  };
  return formats;
}

// The formats of the keys a module fills; a key missing from the table fails the calling test.
inline FormatTable elearningFormatsOf(const std::vector<std::string>& keys) {
  // Comes out sorted by key, whatever the order asked for; an empty list gives an empty table.
  FormatTable picked;
  for (const std::string& key : keys) {
    const auto found = elearningFormats().find(key);
    // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
    // The loop carries on, so one run names each unknown key.
    EXPECT_NE(found, elearningFormats().end()) << "\"" << key << "\" is not among the e-learning formats";
    // The failed expectation above does not stop the function, so the end iterator still has to be
    // kept from being dereferenced. A key asked for twice is inserted once.
    if (found != elearningFormats().end()) picked.insert(*found);
  }
  return picked;
}

}  // namespace campus::test
