// Every text the catalogue's rows and learning index page read ships in each language, so that
// they show no key, and the formats they fill carry the placeholders they are filled with.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

const std::vector<std::string> kKeys = {
    "lk_career_planning", "lk_open_course",       "lk_train",
    "lk_period_learned",  "ls_last_learn_course", "lk_number_course_periods",
    "ls_single_continue", "lk_my_career_goal",    "lk_video",
    "lk_Document",        "lk_Exercise",          "lk_Course_Hour",
    "lk_no_description",  "lk_mystudy_data_null", "lk_no_content",
};
const std::map<std::string, std::vector<std::string>> kFormats = {
    {"lk_period_learned", {"%@", "%@"}},
    {"ls_last_learn_course", {"%@"}},
    {"lk_number_course_periods", {"%@"}},
    {"lk_my_career_goal", {"%@"}},
};

}  // namespace

TEST(CatalogueShippedTexts, EveryKeyTheRowsAndPageReadHasATextInEachLanguage) {
  campus::test::expectShippedTexts("elearning2Bundle.bundle", kKeys, kFormats, "elearning2");
}
