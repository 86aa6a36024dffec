// The model for screen tests: a small list screen built the way later screens are, driven end to
// end through the test driver.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Shared.h"
#include "platform/ui/TableView.h"
#include "support/ui/UIDriver.h"

using namespace plat;

namespace {

// The label is made in viewDidLoad, so label() is null until the view has loaded.
class DetailController : public ViewController {
 public:
  explicit DetailController(std::string item) : item_(std::move(item)) { setTitle("Detail"); }
  void viewDidLoad() override {
    label_ = std::make_shared<Label>(Rect{{15, 80}, {0, 0}}, item_);
    // The label starts with no size at (15, 80) and takes its size from the text, so the text has
    // to be set first.
    label_->sizeToFit();
    view()->addSubview(label_);
  }
  std::shared_ptr<Label> label() const { return label_; }

 private:
  std::string item_;
  std::shared_ptr<Label> label_;
};

// Acts as its own data source, delegate and button target: a picked row and the button both end in
// open(), which pushes a DetailController for the item.
class ListController : public ViewController, public TableViewDataSource, public TableViewDelegate {
 public:
  static constexpr const char* kCell = "ListCell";
  ListController() { setTitle("Fruit"); }

  void viewDidLoad() override {
    const Rect b = view()->bounds();
    // The table leaves 64 points free above and 60 below for the button. In a view 667 high it
    // spans 64 to 607, and the button 615 to 659.
    table_ = std::make_shared<TableView>(Rect{{0, 64}, {b.width(), b.height() - 64 - 60}});
    table_->setAutoresizingMask(kFlexibleSize);
    // cellForRow uses the dequeued cell without a null check, so the identifier needs its factory
    // before the table asks for rows.
    table_->registerCell(kCell, [](const std::string& id) {
      return std::make_shared<TableViewCell>(TableViewCell::Style::Default, id);
    });
    table_->setDataSource(shared(this));
    table_->setDelegate(shared(this));
    view()->addSubview(table_);

    more_ = std::make_shared<Button>(Rect{{15, b.height() - 52}, {b.width() - 30, 44}}, Button::Type::System);
    more_->setTitle("Open the last");
    more_->addTarget(shared(this), &ListController::openLast, kTouchUpInside);
    view()->addSubview(more_);
  }

  long numberOfRows(TableView&, long) override { return static_cast<long>(items_.size()); }
  TableViewCellPtr cellForRow(TableView& table, IndexPath p) override {
    auto cell = table.dequeueReusableCell(kCell, p);
    cell->textLabel()->setText(items_[static_cast<std::size_t>(p.row)]);
    cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    return cell;
  }
  void didSelectRow(TableView& table, IndexPath p) override {
    // The row is deselected before the push, so no row is still marked when the user comes back.
    table.deselectRow(p, true);
    open(items_[static_cast<std::size_t>(p.row)]);
  }

  std::shared_ptr<TableView> table() const { return table_; }
  std::shared_ptr<Button> moreButton() const { return more_; }

 private:
  // back() needs a list that is not empty; items_ holds three from the start and nothing here
  // removes one.
  void openLast() { open(items_.back()); }
  void open(const std::string& item) {
    // The navigation controller is used unchecked, so this screen must be inside one, as the
    // fixture's showInNavigation arranges. The push is animated, which is why the tests run the
    // animations before they look at the top screen.
    navigationController()->pushViewController(std::make_shared<DetailController>(item), true);
  }

  std::vector<std::string> items_{"Apple", "Pear", "Plum"};
  std::shared_ptr<TableView> table_;
  std::shared_ptr<Button> more_;
};

class SampleScreenTest : public ScreenTest {
 protected:
  // Must stay above nav, whose initializer uses it: members are initialized in the order they are
  // declared.
  std::shared_ptr<ListController> list = std::make_shared<ListController>();
  std::shared_ptr<NavigationController> nav = ui.showInNavigation(list);

  // Null when the top screen is not a DetailController, so the tests assert on it before they read
  // its label.
  std::shared_ptr<DetailController> detail() const {
    return std::dynamic_pointer_cast<DetailController>(nav->topViewController());
  }
};

TEST_F(SampleScreenTest, ShowsTheRowsAndOpensTheOnePicked) {
  std::vector<std::string> shown;
  for (const auto& cell : list->table()->visibleCells())
    shown.push_back(cell->textLabel()->text());
  EXPECT_EQ(shown, (std::vector<std::string>{"Apple", "Pear", "Plum"}));
  EXPECT_EQ(nav->navigationBar()->titleLabel()->text(), "Fruit");

  // Section 0, row 1 is the second item, "Pear". On failure the driver's reason and its
  // description of the screen are printed.
  ASSERT_TRUE(ui.selectRow(list->table(), 0, 1)) << ui.lastFailure() << "\n" << ui.describe();
  ui.runAnimations();
  ASSERT_NE(detail(), nullptr) << ui.describe();
  EXPECT_EQ(detail()->label()->text(), "Pear");
  // Four narrow units of the 17-point system font, one line of 20.4 points, rounded up.
  EXPECT_EQ(detail()->label()->frame(), (Rect{{15, 80}, {34, 21}}));
  EXPECT_FALSE(list->table()->indexPathForSelectedRow().has_value());

  ASSERT_TRUE(ui.tap(nav->navigationBar()->backButton()));
  ui.runAnimations();
  // Compares pointers: going back must uncover the same list object, not another one like it.
  EXPECT_EQ(nav->topViewController(), list);
}

TEST_F(SampleScreenTest, TheButtonPushesTheLastItem) {
  ASSERT_TRUE(ui.tap(list->moreButton())) << ui.lastFailure();
  ui.runAnimations();
  ASSERT_NE(detail(), nullptr);
  EXPECT_EQ(detail()->label()->text(), "Plum");
  // The list is no longer on screen: its button cannot be tapped.
  EXPECT_FALSE(ui.tap(list->moreButton()));
}

}  // namespace
