// Every text the exam's input checks show ships in each language.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

TEST(ExamHelpersShippedTexts, EveryKeyTheInputChecksReadHasATextInEachLanguage) {
  campus::test::expectShippedTexts("elearning2Bundle.bundle",
                                   {"ls_email_wrong", "ls_identify_wrong", "ls_not_contain_cha_not_empty",
                                    "ls_password_input_wrong", "ls_phone_wrong", "ls_username_wrong"},
                                   {}, "elearning2");
}
