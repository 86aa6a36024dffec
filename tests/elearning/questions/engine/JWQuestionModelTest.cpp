/*
 * Checks that the shared question model reports a font size of 15.
 */
#include <gtest/gtest.h>
#include "elearning/questions/engine/JWQuestionModel.h"
TEST(JWQuestionModel, Builds) {
  EXPECT_EQ(JWQuestionModel::shareInstance()->fontSize(), 15);
}
