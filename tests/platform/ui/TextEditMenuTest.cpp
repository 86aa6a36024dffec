/*
 * Long-presses text fields and text views and checks which edit items appear and what picking one
 * does to the text and the pasteboard. The pasteboard and the menu controller are shared by the
 * whole process, so the fixture resets both before and after a test to stop a copied string or an
 * open menu from leaking into the next. Most checks go through the visible menu by item title; the
 * table of cases asks for a field's items directly instead.
 */
#include <gtest/gtest.h>

#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "support/ui/UIDriver.h"

using namespace plat;

namespace {

class TextEditMenuTest : public ScreenTest {
 protected:
  void SetUp() override {
    Pasteboard::reset();
    MenuController::reset();
  }
  void TearDown() override {
    Pasteboard::reset();
    MenuController::reset();
  }
  // Returns an empty list while the menu is hidden, without looking at the items it may still
  // hold, so an empty result is how the tests say that no menu came up.
  static std::vector<std::string> titles() {
    const auto& menu = MenuController::sharedMenuController();
    std::vector<std::string> out;
    if (!menu.isMenuVisible()) return out;
    for (const auto& item : menu.menuItems())
      out.push_back(item.title);
    return out;
  }
};

// Refuses any change that would make the text longer than a limit, as the app's name fields do.
class LimitDelegate : public TextFieldDelegate {
 public:
  explicit LimitDelegate(std::size_t limit) : limit(limit) {}
  bool shouldChangeCharacters(TextField& field, Range range, const std::string& with) override {
    // Judges the text as it would be after the change. size() counts bytes, which equals
    // characters for the ASCII used here: the first "hello" gives 5 <= 8, the second would give 10
    // and is refused.
    return replaceRange(field.text(), range, with).size() <= limit;
  }
  std::size_t limit;
};

TEST_F(TextEditMenuTest, HoldingAFieldPastesWhatWasCopiedThroughItsDelegate) {
  auto field = std::make_shared<TextField>(Rect{{20, 100}, {300, 30}});
  window->addSubview(field);
  auto limit = std::make_shared<LimitDelegate>(8);
  field->setDelegate(limit);
  Pasteboard::general().setString("hello");

  ASSERT_TRUE(ui.longPress(field));
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_EQ(titles(), std::vector<std::string>{"粘贴"});
  ASSERT_TRUE(MenuController::sharedMenuController().pickItem("粘贴"));
  EXPECT_EQ(field->text(), "hello");
  EXPECT_FALSE(MenuController::sharedMenuController().isMenuVisible());

  // A second paste would pass the limit: refused whole, as typing it would be.
  ASSERT_TRUE(ui.longPress(field));
  ASSERT_TRUE(MenuController::sharedMenuController().pickItem("粘贴"));
  EXPECT_EQ(field->text(), "hello");
}

TEST_F(TextEditMenuTest, TheItemsFollowTheTextTheSelectionAndThePasteboard) {
  struct Case {
    const char* name;
    std::string text;
    bool selectAll;
    bool secure;
    std::string pasteboard;
    std::vector<std::string> items;
  };
  const std::vector<Case> cases = {
      {"an empty field with nothing copied offers nothing", "", false, false, "", {}},
      {"text with a caret can be selected", "abc", false, false, "", {"全选"}},
      {"something copied can be pasted", "abc", false, false, "x", {"粘贴", "全选"}},
      {"a selection can be cut or copied", "abc", true, false, "x", {"剪切", "拷贝", "粘贴"}},
      {"a secure field's selection is never copied", "abc", true, true, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pasteboard::reset();
    // Leaves the pasteboard untouched after its reset when the case has no string, rather than
    // storing an empty one.
    if (!c.pasteboard.empty()) Pasteboard::general().setString(c.pasteboard);
    auto field = std::make_shared<TextField>(Rect{{20, 100}, {300, 30}});
    field->setText(c.text);
    field->setSecureTextEntry(c.secure);
    window->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    // The range is fixed, so a case that sets selectAll needs a text of three units, such as
    // "abc".
    if (c.selectAll) field->setSelectedRange({0, 3});
    std::vector<std::string> offered;
    for (const auto& item : TextEditMenu::itemsFor(field))
      offered.push_back(item.title);
    EXPECT_EQ(offered, c.items);
    // Takes the field away so that the next case's field, at the same place, is alone in the
    // window.
    field->removeFromSuperview();
  }
}

TEST_F(TextEditMenuTest, ATextViewCutsWhatIsSelectedAndAShortTapOrADragBringsNoMenu) {
  auto view = std::make_shared<TextView>(Rect{{20, 100}, {300, 120}});
  view->setText("draft text");
  window->addSubview(view);

  ASSERT_TRUE(ui.tap(view));
  EXPECT_TRUE(view->isFirstResponder());
  EXPECT_TRUE(titles().empty());

  ASSERT_TRUE(ui.longPress(view));
  ASSERT_TRUE(MenuController::sharedMenuController().pickItem("全选"));
  // The selection has to survive this second press. With everything selected and nothing copied
  // yet, neither select-all nor paste is offered.
  ASSERT_TRUE(ui.longPress(view));
  EXPECT_EQ(titles(), (std::vector<std::string>{"剪切", "拷贝"}));
  ASSERT_TRUE(MenuController::sharedMenuController().pickItem("剪切"));
  EXPECT_EQ(view->text(), "");
  EXPECT_EQ(Pasteboard::general().string(), "draft text");

  // A finger that moves is scrolling, not holding.
  ASSERT_TRUE(ui.press(view));
  // The point is still inside the view, which spans y 100 to 220, so it is the movement and not
  // leaving the view that keeps the menu away during the hold.
  ui.moveFinger({170, 190});
  ui.hold(1);
  ui.lift();
  EXPECT_TRUE(titles().empty());
}

}  // namespace
