// The floating panel the FAQ ask screen lives in: shown over the key window in a navigation of its
// own, faded out in 0.3 s or taken away at once for a recall, whose mark the next close clears.

#include "QAScreenFixture.h"

#include "appframework/FloatingPanel.h"

namespace {

class FloatingPanelTest : public QAScreenTest {};

TEST_F(FloatingPanelTest, ThePanelFadesOutOrIsRecalledAndGivesTheKeyWindowBack) {
  const auto panel = appfw::FloatingPanel::shared();
  auto content = std::make_shared<plat::ViewController>();
  panel->present(content, true);
  ASSERT_TRUE(panel->isShown());
  EXPECT_EQ(panel->content(), content);
  EXPECT_TRUE(content->navigationController());
  EXPECT_EQ(plat::Window::keyWindow(), panel->window());
  EXPECT_GT(panel->window()->windowLevel(), window->windowLevel());

  panel->dismiss(true);
  EXPECT_EQ(plat::Window::keyWindow(), window) << "the window behind is key while the panel fades";
  advance(0.29);
  EXPECT_TRUE(panel->isShown());
  advance(0.02);
  EXPECT_FALSE(panel->isShown());
  EXPECT_EQ(plat::Window::keyWindow(), window);

  panel->present(content, false);
  panel->dismissForRecall();
  EXPECT_FALSE(panel->isShown());
  EXPECT_TRUE(panel->isRecalled());
  EXPECT_EQ(plat::Window::keyWindow(), window);
  panel->dismiss(false);
  EXPECT_FALSE(panel->isRecalled());
}

}  // namespace
