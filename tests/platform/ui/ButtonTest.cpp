#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/Button.h"

namespace {

plat::Image square(int side) {
  return plat::Image::fromPixels(side, side, plat::Data(static_cast<std::size_t>(side * side * 4), 255));
}

}  // namespace

// A title moved under its image by negative insets (the chat's "more" panel) keeps its whole
// text about the button's middle; without insets it still shares the width with the image.
TEST(Button, NegativeTitleInsetsWidenTheTitlesRoom) {
  plat::Button panel(plat::Rect{{0, 0}, {60, 80}});
  panel.titleLabel()->setFont(plat::Font::systemFont(14));
  panel.setImage(square(50));
  panel.setTitle("窗口抖动");
  panel.setImageEdgeInsets({-10, 5, 10, 5});
  panel.setTitleEdgeInsets({25, -100 - 25, -25, 25 - 100});
  panel.layoutSubviews();
  const plat::Rect title = panel.titleLabel()->frame();
  EXPECT_GE(title.width(), panel.titleLabel()->sizeThatFits({0, 0}).width);
  EXPECT_NEAR(title.midX(), 30, 1);
  EXPECT_NEAR(title.midY(), 65, 1);

  plat::Button plain(plat::Rect{{0, 0}, {60, 40}});
  plain.titleLabel()->setFont(plat::Font::systemFont(14));
  plain.setImage(square(50));
  plain.setTitle("窗口抖动");
  plain.layoutSubviews();
  EXPECT_NEAR(plain.titleLabel()->frame().width(), 10, 0.01);
}

// A title that may take two lines wraps inside a button too narrow for it on one; a one-line
// title is cut as before.
TEST(Button, ATitleOfMoreLinesWrapsWithinTheButton) {
  const auto titleLines = [](int lines) {
    plat::Button round(plat::Rect{{0, 0}, {67.5, 67.5}});
    round.titleLabel()->setFont(plat::Font::systemFont(17));
    round.titleLabel()->setNumberOfLines(lines);
    round.setTitle("使用视频");
    round.layoutSubviews();
    std::vector<std::string> shown;
    for (const auto& line : round.titleLabel()->displayedLines())
      shown.push_back(line.text);
    return shown;
  };
  EXPECT_EQ(titleLines(2), (std::vector<std::string>{"使用视", "频"}));
  ASSERT_EQ(titleLines(1).size(), 1u);
  EXPECT_NE(titleLines(1).front(), "使用视频");
}

// A photo chosen for a picture button of 63 points shows whole inside it, its proportions kept,
// not at its own size over the page around the button.
TEST(Button, APictureLargerThanAButtonOfAPictureAloneIsMadeToFitIt) {
  plat::Button button(plat::Rect{{17, 10}, {63, 63}});
  button.setImage(plat::Image::fromPixels(640, 480, plat::Data(640 * 480 * 4, 255)));
  button.layoutSubviews();
  const plat::Rect shown = button.imageView()->frame();
  EXPECT_NEAR(shown.width(), 63, 1e-9);
  EXPECT_NEAR(shown.height(), 47.25, 1e-9);
  EXPECT_NEAR(shown.midY(), 31.5, 1e-9);
  button.setImage(square(20));
  button.layoutSubviews();
  EXPECT_EQ(button.imageView()->frame().size, (plat::Size{20, 20}));
}
