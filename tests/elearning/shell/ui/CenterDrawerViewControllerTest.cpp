// The drawer-centre base screen: white, and its bar's left button opens and closes the drawer of
// the container that holds it; in a container the screen shows that button by itself.

#include <gtest/gtest.h>

#include "appframework/DrawerContainer.h"
#include "elearning/shell/ui/CenterDrawerViewController.h"
#include "support/ui/UIDriver.h"

namespace {

class CenterDrawerViewControllerTest : public ScreenTest {};

TEST_F(CenterDrawerViewControllerTest, TheLeftButtonTogglesTheDrawerAndOtherTagsDoNothing) {
  auto centre = std::make_shared<CenterDrawerViewController>();
  auto drawer = std::make_shared<appfw::DrawerContainer>(centre, std::make_shared<plat::ViewController>());
  ui.show(drawer);
  ui.settle();
  EXPECT_EQ(centre->view()->backgroundColor(), plat::Color::whiteColor());

  // The screen put the drawer button on its bar as it appeared.
  const auto& button = centre->navigationView()->m_leftBtn();
  ASSERT_FALSE(button->isHidden());
  EXPECT_EQ(button->tag(), CenterDrawerViewController::kDrawerButtonTag);
  EXPECT_FALSE(button->imageForState(plat::kStateNormal).isEmpty());
  ASSERT_TRUE(ui.tap(centre->navigationView()->m_leftBtn())) << ui.lastFailure();
  EXPECT_TRUE(drawer->isOpen());
  centre->defaultMsgCenter(2);
  EXPECT_TRUE(drawer->isOpen());
  centre->defaultMsgCenter(CenterDrawerViewController::kDrawerButtonTag);
  EXPECT_FALSE(drawer->isOpen());
}

TEST_F(CenterDrawerViewControllerTest, OutsideADrawerTheLeftButtonNeitherOpensNorGoesBack) {
  auto root = std::make_shared<plat::ViewController>();
  auto nav = ui.showInNavigation(root);
  auto centre = std::make_shared<CenterDrawerViewController>();
  nav->pushViewController(centre, false);
  ui.settle();
  centre->defaultMsgCenter(CenterDrawerViewController::kDrawerButtonTag);
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController(), centre);
  EXPECT_TRUE(centre->navigationView()->m_leftBtn()->isHidden());
}

TEST_F(CenterDrawerViewControllerTest, AScreensOwnLeftButtonStaysInADrawer) {
  auto centre = std::make_shared<CenterDrawerViewController>();
  centre->view();
  centre->navigationView()->setLeftBtnTitle("取消", "", 7);
  auto drawer = std::make_shared<appfw::DrawerContainer>(centre, std::make_shared<plat::ViewController>());
  ui.show(drawer);
  ui.settle();
  EXPECT_EQ(centre->navigationView()->m_leftBtn()->tag(), 7);
}

}  // namespace
