// Searching the view tree by class, emptying a view, text tags, and the library's plain views.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/categories/ZXUActionSheet.h"
#include "foundation/categories/ZXUAlertView.h"
#include "foundation/categories/ZXUViewTag.h"
#include "foundation/categories/ZXUViewTree.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace {

class Badge : public plat::Label {};

// Records the subviews it is told are leaving, by tag.
class Recording : public plat::View {
 public:
  std::vector<long> removed;
  void willRemoveSubview(plat::View* subview) override { removed.push_back(subview->tag()); }
};

struct Tree {
  // root ─┬─ a ── a1 (a Badge, so a Label)
  //       └─ b (a Label)
  std::shared_ptr<plat::ScrollView> top = std::make_shared<plat::ScrollView>();
  plat::ViewPtr root = std::make_shared<plat::View>();
  plat::ViewPtr a = std::make_shared<plat::View>();
  std::shared_ptr<Badge> a1 = std::make_shared<Badge>();
  std::shared_ptr<plat::Label> b = std::make_shared<plat::Label>();
  Tree() {
    top->addSubview(root);
    root->addSubview(a);
    root->addSubview(b);
    a->addSubview(a1);
  }
};

TEST(ViewTree, DescendantSearchGoesDepthFirstAndMatchesSubclasses) {
  const Tree t;
  // Depth first: a's subtree comes before b, and a Badge counts as a Label.
  EXPECT_EQ(zxu_descendantOrSelfWithClass<plat::Label>(t.root), t.a1);
  EXPECT_EQ(zxu_descendantOrSelfWithClass<plat::View>(t.root), t.root);
  EXPECT_EQ(zxu_descendantOrSelfWithClass<plat::Label>(t.b), t.b);
  EXPECT_EQ(zxu_descendantOrSelfWithClass<plat::ImageView>(t.root), nullptr);
  EXPECT_EQ(zxu_descendantOrSelfWithClass<plat::Label>(nullptr), nullptr);
}

TEST(ViewTree, AncestorSearchStartsWithTheViewItself) {
  const Tree t;
  EXPECT_EQ(zxu_ancestorOrSelfWithClass<plat::Label>(t.a1), t.a1);
  EXPECT_EQ(zxu_ancestorOrSelfWithClass<plat::ScrollView>(t.a1), t.top);
  EXPECT_EQ(zxu_ancestorOrSelfWithClass<plat::Label>(t.a), nullptr);
  EXPECT_EQ(zxu_ancestorOrSelfWithClass<plat::ImageView>(t.top), nullptr);
}

TEST(ViewTree, RemovingAllSubviewsTakesTheLastFirst) {
  auto view = std::make_shared<Recording>();
  for (long tag = 1; tag <= 3; ++tag) {
    auto subview = std::make_shared<plat::View>();
    subview->setTag(tag);
    view->addSubview(subview);
  }
  zxu_removeAllSubviews(*view);
  EXPECT_TRUE(view->subviews().empty());
  EXPECT_EQ(view->removed, (std::vector<long>{3, 2, 1}));
  zxu_removeAllSubviews(*view);  // nothing left to remove
}

TEST(ViewTags, SetReplaceRemoveAndFindAmongDirectSubviews) {
  const Tree t;
  EXPECT_EQ(zxu_tagString(*t.a), std::nullopt);
  zxu_setTagString(*t.a, "first");
  zxu_setTagString(*t.a, "shared");
  zxu_setTagString(*t.b, "shared");
  zxu_setTagString(*t.a1, "deep");
  EXPECT_EQ(zxu_tagString(*t.a), "shared");

  EXPECT_EQ(zxu_viewWithTagString(*t.root, "shared"), t.a);  // the first of two
  EXPECT_EQ(zxu_viewWithTagString(*t.root, "first"), nullptr);
  EXPECT_EQ(zxu_viewWithTagString(*t.root, "deep"), nullptr);  // a grandchild is not searched
  EXPECT_EQ(zxu_viewWithTagString(*t.a, "deep"), t.a1);
  EXPECT_EQ(zxu_viewWithTagString(*t.root, std::nullopt), nullptr);

  zxu_setTagString(*t.a, std::nullopt);
  EXPECT_EQ(zxu_tagString(*t.a), std::nullopt);
  EXPECT_EQ(zxu_viewWithTagString(*t.root, "shared"), t.b);
}

TEST(ViewTags, ATagDoesNotKeepItsViewAlive) {
  auto view = std::make_shared<plat::View>();
  zxu_setTagString(*view, "kept?");
  const std::weak_ptr<plat::View> weak = view;
  view.reset();
  EXPECT_TRUE(weak.expired());
  // Many short-lived tagged views later, the living ones still answer.
  auto living = std::make_shared<plat::View>();
  zxu_setTagString(*living, "alive");
  for (int i = 0; i < 500; ++i)
    zxu_setTagString(*std::make_shared<plat::View>(), std::to_string(i));
  EXPECT_EQ(zxu_tagString(*living), "alive");
}

TEST(LibraryViews, AlertViewAndActionSheetArePlainViewsWithAFrame) {
  const plat::Rect frame{{1, 2}, {30, 40}};
  const auto alert = std::make_shared<ZXUAlertView>(frame);
  const auto sheet = std::make_shared<ZXUActionSheet>(frame);
  EXPECT_EQ(alert->frame(), frame);
  EXPECT_EQ(sheet->frame(), frame);
  EXPECT_EQ(alert->className(), "ZXUAlertView");
  EXPECT_EQ(sheet->className(), "ZXUActionSheet");
  alert->addSubview(sheet);
  EXPECT_EQ(zxu_descendantOrSelfWithClass<ZXUActionSheet>(alert), sheet);
}

}  // namespace
