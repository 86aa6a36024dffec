/*
 * Shows, replaces and hides the shared progress HUD on the window and in a view, and checks which
 * HUD JWHudUtility refers to after each step. The shared instance keeps its HUD between calls, so
 * each step starts from what the one before it left.
 */
#include <gtest/gtest.h>

#include "elearning/shell/share/JWHudUtility.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "support/ui/UIDriver.h"

namespace {

class JWHudUtilityTest : public ScreenTest {};

TEST_F(JWHudUtilityTest, OneHudAtATimeOnTheWindow) {
  auto hud = JWHudUtility::sharedInstance();
  hud->showGlobalProgressHUDWithTitle("Loading");
  hud->showGlobalProgressHUDWithTitle("Saving");
  const auto shown = plat::ProgressHUD::allHUDsForView(window);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], hud->hud());
  EXPECT_EQ(shown[0]->detailsLabelText(), "Saving");
  EXPECT_EQ(window->subviews().back(), shown[0]);
  EXPECT_TRUE(shown[0]->isShown());

  // It hides itself: forgotten and gone from the window.
  shown[0]->hide(true);
  // The HUD leaves the window when its hide animation ends, so the animations must run before the
  // checks.
  ui.runAnimations();
  EXPECT_FALSE(hud->hud());
  EXPECT_TRUE(plat::ProgressHUD::allHUDsForView(window).empty());

  hud->showGlobalProgressHUDWithTitle("Again");
  hud->dismissGlobalHUD();
  EXPECT_FALSE(hud->hud());
  EXPECT_TRUE(plat::ProgressHUD::allHUDsForView(window).empty());
}

TEST_F(JWHudUtilityTest, AHudInAViewReplacesTheWindowsAndRemovesItselfWhenHidden) {
  auto view = std::make_shared<plat::View>(plat::Rect{{0, 0}, {200, 200}});
  window->addSubview(view);
  auto hud = JWHudUtility::sharedInstance();
  hud->showGlobalProgressHUDWithTitle("Loading");
  // Held here because the next show makes the utility refer to another HUD, and the late hide
  // below needs this one.
  const auto global = hud->hud();
  hud->showIndicatorWithText("Working", view);
  EXPECT_TRUE(plat::ProgressHUD::allHUDsForView(window).empty());
  const auto inView = plat::ProgressHUD::allHUDsForView(view);
  ASSERT_EQ(inView.size(), 1u);
  EXPECT_EQ(inView[0]->detailsLabelText(), "Working");

  // The old window HUD hiding late leaves the current one alone.
  global->hide(false);
  // The notice is given by hand for a HUD that is no longer current, so the reference to the
  // view's HUD must stay.
  hud->hudWasHidden(*global);
  EXPECT_EQ(hud->hud(), inView[0]);

  inView[0]->hide(true);
  ui.runAnimations();
  EXPECT_FALSE(inView[0]->superview());
  // Still referenced until the next show or a dismiss.
  EXPECT_EQ(hud->hud(), inView[0]);
  hud->dismissGlobalHUD();
  EXPECT_FALSE(hud->hud());
}

}  // namespace
