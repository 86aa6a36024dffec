/*
 * Checks two button-title keys of the elearning2 bundle through the shared shipped-texts helper.
 */
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

TEST(ShippedQuestionViewTexts, TheAnswerAndSubmitButtonTitlesAreShipped) {
  campus::test::expectShippedTexts("elearning2Bundle.bundle", {"ls_add_answer", "ls_just_submit"}, {},
                                   "elearning2");
}
