// The tree of expandable rows as a person taps it: what the delegate is asked and told, the
// depth of each row, and expansion kept across reloads while the data keeps its items.
#include <gtest/gtest.h>

#include <map>

#include "platform/ui/TreeView.h"
#include "support/ui/UIDriver.h"

using namespace plat;

namespace {

// A node of the test data. The tree view hands it back as a plain TreeItem that Tree casts to Item
// unchecked, so nothing but Items may go into the tree.
class Item : public Object {
 public:
  explicit Item(std::string name) : name(std::move(name)) {}
  std::string name;
  std::vector<std::shared_ptr<Item>> children;
};

// Serves as data source and delegate at once. The delegate calls go into one log in the order they
// arrive, so a test can compare the whole conversation with the view.
class Tree : public TreeViewDataSource, public TreeViewDelegate {
 public:
  long numberOfChildrenOfItem(TreeView&, const TreeItem& item) override {
    return static_cast<long>(childrenOf(item).size());
  }
  TreeItem childOfItem(TreeView&, long index, const TreeItem& item) override {
    // The index is not checked here; it has to lie below the count given by numberOfChildrenOfItem
    // for the same item.
    return childrenOf(item)[static_cast<std::size_t>(index)];
  }
  TableViewCellPtr cellForItem(TreeView&, const TreeItem& item) override {
    auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, "cell");
    cell->textLabel()->setText(std::static_pointer_cast<Item>(item)->name);
    return cell;
  }
  bool shouldExpandRowForItem(TreeView&, const TreeItem& item) override {
    // Logged before the answer is given, so a refused expansion still leaves its "should" entry.
    calls.push_back("should " + name(item));
    return allowExpand;
  }
  void didExpandRowForItem(TreeView&, const TreeItem& item) override {
    calls.push_back("expanded " + name(item));
  }
  void didCollapseRowForItem(TreeView&, const TreeItem& item) override {
    calls.push_back("collapsed " + name(item));
  }
  void didSelectRowForItem(TreeView&, const TreeItem& item) override {
    calls.push_back("selected " + name(item));
  }

  const std::vector<std::shared_ptr<Item>>& childrenOf(const TreeItem& item) const {
    // A null item stands for the invisible root and yields the top-level rows. The result is a
    // reference into the item or the tree, so it follows later edits to those lists.
    return item ? std::static_pointer_cast<Item>(item)->children : roots;
  }
  static std::string name(const TreeItem& item) { return std::static_pointer_cast<Item>(item)->name; }
  std::vector<std::shared_ptr<Item>> roots;
  std::vector<std::string> calls;
  bool allowExpand = true;
};

// Starts from a holding a1 and a2, a1 holding a1x, and b beside a, with everything collapsed: the
// rows are a and b.
class TreeViewTest : public ScreenTest {
 protected:
  void SetUp() override {
    auto a = std::make_shared<Item>("a");
    a->children = {std::make_shared<Item>("a1"), std::make_shared<Item>("a2")};
    a->children[0]->children = {std::make_shared<Item>("a1x")};
    tree->roots = {a, std::make_shared<Item>("b")};
    view = std::make_shared<TreeView>(window->bounds());
    view->setDataSource(tree);
    view->setDelegate(tree);
    window->addSubview(view);
    view->reloadData();
    ui.settle();
  }
  // Writes the visible rows from the top as name@level, so "a1x@2" is a1x two levels below a
  // top-level row.
  std::vector<std::string> rows() const {
    std::vector<std::string> names;
    for (const auto& item : view->visibleItems())
      names.push_back(Tree::name(item) + "@" + std::to_string(view->levelForItem(item)));
    return names;
  }
  // The row counts visible rows only, so the same number means another item after an expansion:
  // row 1 is b at first and a1 once a is open.
  bool tap(long row) { return ui.selectRow(view->tableView(), 0, row); }

  std::shared_ptr<Tree> tree = std::make_shared<Tree>();
  std::shared_ptr<TreeView> view;
};

TEST_F(TreeViewTest, ATapAsksBeforeExpandingAndCollapsesWithoutAsking) {
  ASSERT_TRUE(tap(0));
  EXPECT_EQ(rows(), (std::vector<std::string>{"a@0", "a1@1", "a2@1", "b@0"}));
  ASSERT_TRUE(tap(1));
  EXPECT_EQ(rows(), (std::vector<std::string>{"a@0", "a1@1", "a1x@2", "a2@1", "b@0"}));
  ASSERT_TRUE(tap(0));
  EXPECT_EQ(rows(), (std::vector<std::string>{"a@0", "b@0"}));
  // Selection is reported last for each tap, whether the row opened or closed, and "collapsed a"
  // has no "should" before it.
  EXPECT_EQ(tree->calls,
            (std::vector<std::string>{"should a", "expanded a", "selected a", "should a1", "expanded a1",
                                      "selected a1", "collapsed a", "selected a"}));
}

TEST_F(TreeViewTest, ARefusedExpansionAndOneMadeInCodeAreNotReported) {
  tree->allowExpand = false;
  ASSERT_TRUE(tap(0));
  EXPECT_EQ(rows(), (std::vector<std::string>{"a@0", "b@0"}));
  // Expanding from code opens the row although allowExpand is still false, and adds nothing to the
  // log.
  view->expandRowForItem(tree->roots[0]);
  EXPECT_EQ(rows(), (std::vector<std::string>{"a@0", "a1@1", "a2@1", "b@0"}));
  EXPECT_TRUE(view->isCellForItemExpanded(tree->roots[0]));
  EXPECT_EQ(tree->calls, (std::vector<std::string>{"should a", "selected a"}));
}

// Expansion belongs to the object, not to its name: the replacement is also called "a" and yet
// shows closed.
TEST_F(TreeViewTest, ExpansionLastsWhileTheDataKeepsTheItem) {
  view->expandRowForItem(tree->roots[0]);
  view->reloadData();
  EXPECT_EQ(rows().size(), 4u);
  // A new object in its place starts collapsed.
  tree->roots[0] = std::make_shared<Item>("a");
  view->reloadData();
  EXPECT_EQ(rows(), (std::vector<std::string>{"a@0", "b@0"}));
  // An item the tree does not hold has level -1, which keeps it apart from the top level, 0.
  EXPECT_EQ(view->levelForItem(std::make_shared<Item>("z")), -1);
}

}  // namespace

namespace {

TEST_F(TreeViewTest, ACollapsedParentKeepsTheExpansionOfTheRowsItHides) {
  ASSERT_TRUE(tap(0));  // a
  ASSERT_TRUE(tap(1));  // a1
  EXPECT_EQ(rows(), (std::vector<std::string>{"a@0", "a1@1", "a1x@2", "a2@1", "b@0"}));
  ASSERT_TRUE(tap(0));  // a closes over a1, a1x and a2
  EXPECT_EQ(rows(), (std::vector<std::string>{"a@0", "b@0"}));
  ASSERT_TRUE(tap(0));  // and opens with a1 still open
  EXPECT_EQ(rows(), (std::vector<std::string>{"a@0", "a1@1", "a1x@2", "a2@1", "b@0"}));

  // An item the data no longer holds forgets its expansion.
  const auto a1 = tree->roots[0]->children[0];
  // The local a1 keeps the object alive, so the very same item goes back in below. The reload
  // between the two edits is what lets the view notice that it was gone.
  tree->roots[0]->children.erase(tree->roots[0]->children.begin());
  view->reloadData();
  tree->roots[0]->children.insert(tree->roots[0]->children.begin(), a1);
  view->reloadData();
  EXPECT_EQ(rows(), (std::vector<std::string>{"a@0", "a1@1", "a2@1", "b@0"}));
}

}  // namespace
