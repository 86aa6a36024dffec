#include "platform/base/TextFormat.h"

#include <gtest/gtest.h>

TEST(TextFormat, FillsPlaceholdersInOrderWhateverTheTranslationCarries) {
  struct Case {
    const char* format;
    std::vector<std::string> arguments;
    const char* text;
  };
  const Case cases[] = {
      {"%@ of %d, %ld and %lld", {"a", "b", "c", "d"}, "a of b, c and d"},
      {"Resend in %llds", {"59"}, "Resend in 59s"},
      {"%@ and %@", {"one"}, "one and "},       // a missing argument stays empty
      {"only %@", {"one", "two"}, "only one"},  // an extra one is dropped
      {"100%% of %@", {"%@"}, "100% of %@"},    // inserted text is not scanned again
      {"%x stays, as does a trailing %", {}, "%x stays, as does a trailing %"},
      // Numbers the caller wrote take the places of the numeric forms.
      {"%.1f万 and %f, %lu %llu %tu %zd", {"1.2", "3", "4", "5", "6", "7"}, "1.2万 and 3, 4 5 6 7"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(plat::formatText(c.format, c.arguments), c.text) << c.format;
}
