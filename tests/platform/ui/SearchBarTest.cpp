// The search bar as a person types into it: its delegate decides each typed change first.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/ui/SearchBar.h"
#include "support/ui/UIDriver.h"

using namespace plat;

namespace {

// A delegate that lets no digit in.
class NoDigits : public SearchBarDelegate {
 public:
  bool shouldChangeTextInRange(SearchBar&, Range range, const std::string& replacement) override {
    asked.push_back(std::to_string(range.location) + ":" + replacement);
    return replacement.find_first_of("0123456789") == std::string::npos;
  }
  void searchBarTextDidChange(SearchBar&, const std::string& text) override { changes.push_back(text); }
  std::vector<std::string> asked;
  std::vector<std::string> changes;
};

class SearchBarTest : public ScreenTest {};

TEST_F(SearchBarTest, TheDelegateIsAskedBeforeATypedChange) {
  auto host = std::make_shared<ViewController>();
  ui.show(host);
  auto bar = std::make_shared<SearchBar>(Rect{{0, 20}, {host->view()->bounds().width(), 44}});
  host->view()->addSubview(bar);
  auto noDigits = std::make_shared<NoDigits>();
  bar->setDelegate(noDigits);
  ui.settle();
  ASSERT_TRUE(ui.tap(bar->searchField())) << ui.lastFailure();
  ASSERT_TRUE(ui.type(bar->searchField(), "a1b"));
  EXPECT_EQ(bar->text(), "ab");
  EXPECT_EQ(noDigits->asked, (std::vector<std::string>{"0:a", "1:1", "1:b"}));
  EXPECT_EQ(noDigits->changes, (std::vector<std::string>{"a", "ab"}));
  // Text set in code asks no one.
  bar->setText("42");
  EXPECT_EQ(noDigits->asked.size(), 3u);
}

}  // namespace

namespace {

// The field keeps 8 points round it in a standard bar and its 28 points of height, centred, in a
// lower one.
TEST(SearchBarLayout, TheFieldKeepsItsHeightInALowBar) {
  for (const auto& [barHeight, fieldY, fieldHeight] :
       std::vector<std::tuple<double, double, double>>{{44, 8, 28}, {56, 8, 40}, {36, 4, 28}}) {
    const auto bar = std::make_shared<SearchBar>(Rect{{0, 0}, {320, barHeight}});
    bar->layoutIfNeeded();
    const Rect field = bar->searchField()->frame();
    EXPECT_EQ(field.y(), fieldY) << barHeight;
    EXPECT_EQ(field.height(), fieldHeight) << barHeight;
    EXPECT_EQ(field.width(), 304) << barHeight;
  }
}

}  // namespace
