/*
 * Drives the exam's input validators with tables of texts and expected verdicts. Most validators
 * come from InputValidatorFactory, picked by a type number, while InputValidatorAccount is built
 * directly and takes its rule from setRegisterType(). Content rules and length limits are separate
 * calls, validateInput() and validateAbleInput(), so each has its own test.
 */
#include "elearning/exam/helpers/InputValidate.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// Here n counts units, not bytes: twenty of a three-byte character make a 60-byte string.
std::string repeat(std::size_t n, const std::string& unit = "a") {
  std::string out;
  for (std::size_t i = 0; i < n; ++i)
    out += unit;
  return out;
}

TEST(InputValidateTest, EachValidatorChecksItsOwnRule) {
  struct Case {
    long type;
    std::optional<std::string> text;
    bool valid;
  };
  // Rows of one type differ in the detail that decides: 13800138000 passes for type 2, 1380013800
  // is a digit short and 23800138000 starts with 2. Type 9 accepts ordinary text but still refuses
  // a lone space.
  const Case cases[] = {
      {0, "a/b", false},        {0, "<b>", false},        {0, "   ", false},
      {0, "", false},           {0, std::nullopt, false}, {0, "3 > 2", true},
      {1, "s3cret-pass", true}, {1, "pa ss", false},      {1, "pass\uFF01", false},
      {1, "pass\u2026", false}, {1, "a`b", false},        {1, "\u4e2d\u6587", true},
      {2, "13800138000", true}, {2, "1380013800", false}, {2, "23800138000", false},
      {9, "anything", true},    {9, " ", false},
  };
  for (const auto& c : cases) {
    const auto validator = InputValidatorFactory::validatorForType(c.type);
    EXPECT_EQ(validator->validateInput(c.text), c.valid)
        << c.type << " '" << c.text.value_or("(none)") << "'";
  }
}

TEST(InputValidateTest, AccountKindsFollowTheirPatterns) {
  InputValidatorAccount account;
  struct Case {
    std::int32_t type;
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {InputValidatorAccount::kEmail, "li.lei@campus.edu.cn", true},
      {InputValidatorAccount::kEmail, "li lei@campus", false},
      {InputValidatorAccount::kUserName, "abcde", false},    // five characters
      {InputValidatorAccount::kUserName, "1abcdef", false},  // a digit first
      {InputValidatorAccount::kUserName, "ab_1.cd", true},
      {InputValidatorAccount::kIdentityCard, "11010519491231002X", true},
      {InputValidatorAccount::kIdentityCard, "11010519491231002x", true},
      {InputValidatorAccount::kIdentityCard, "99010519491231002X", false},  // no such region
      {7, "anything", false},  // an unknown kind has no valid name
  };
  for (const auto& c : cases) {
    // One validator serves all rows, so the kind must be set before each check or the previous
    // row's rule would apply.
    account.setRegisterType(c.type);
    EXPECT_EQ(account.validateInput(std::string(c.text)), c.valid) << c.type << " " << c.text;
  }
  account.setRegisterType(7);
  EXPECT_FALSE(account.validPrompt());
  account.setRegisterType(InputValidatorAccount::kEmail);
  EXPECT_TRUE(account.validPrompt());
}

TEST(InputValidateTest, LengthLimitsCountUtf16Units) {
  struct Case {
    long type;
    std::size_t limit;
  };
  // Each limit is tried at its last allowed length and one beyond, for example 20 and 21 for type
  // 2.
  for (const auto& [type, limit] : {Case{0, 256}, Case{2, 20}, Case{1, 64}}) {
    const auto validator = InputValidatorFactory::validatorForType(type);
    EXPECT_TRUE(validator->validateAbleInput(repeat(limit))) << type;
    EXPECT_FALSE(validator->validateAbleInput(repeat(limit + 1))) << type;
  }
  // Chinese characters are one unit each, though three bytes.
  EXPECT_TRUE(InputValidatorFactory::validatorForType(2)->validateAbleInput(repeat(20, "\u4e2d")));
}

TEST(InputValidateTest, OnlyTheChosenCallbackRuns) {
  const auto note = InputValidatorFactory::validatorForType(0);
  int successes = 0;
  int failures = 0;
  // The counters are read right after the calls, so the callbacks must run before validateInput()
  // returns.
  note->validateInput(
      std::string("fine"), [&] { ++successes; }, [&] { ++failures; });
  note->validateInput(
      std::string("a/b"), [&] { ++successes; }, [&] { ++failures; });
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 1);
  const auto password = InputValidatorFactory::validatorForType(1);
  EXPECT_TRUE(password->secure());
  EXPECT_TRUE(password->isOnlyAscii());
  EXPECT_FALSE(note->secure());
}

TEST(InputValidateTest, Md5IsLowerCaseAndStopsAtAZeroByte) {
  EXPECT_EQ(md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // The length 7 keeps the zero byte and "def" in the string; without it the constructor itself
  // would stop at "abc" and prove nothing about md5().
  EXPECT_EQ(md5(std::string("abc\0def", 7)), md5("abc"));
  EXPECT_EQ(getRegexStringByType(5), "");
}

}  // namespace
