// The group row and the local group-search handler, on a page whose table asks the handler chain.

#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/ui/groups/GroupListCell.h"
#include "im/ui/groups/GroupsTestSupport.h"
#include "im/ui/groups/IMSGroupData.h"
#include "im/ui/groups/JWBaseTableViewCell.h"
#include "im/ui/groups/SearchLocalGroupCellHandler.h"
#include "platform/ui/TableView.h"

namespace {

// The end of a chain: answers everything that is not a group and records what reached it.
class RecordingHandler : public JWBaseCellHandler {
 public:
  // Both base arguments are null because this handler ends the chain. The journal is borrowed, not
  // owned, so it has to be alive whenever the table asks for a row.
  explicit RecordingHandler(std::vector<std::string>* journal)
      : JWBaseCellHandler(nullptr, nullptr), journal_(journal) {}
  // 33 differs from the 57 of a group row, so the height alone tells a test which handler
  // answered.
  double heightForRowAtIndexPath(plat::TableView&, plat::IndexPath, const plat::Value& data) override {
    journal_->push_back("height " + data.stringValue());
    return 33;
  }
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView&, plat::IndexPath,
                                               const plat::Value& data) override {
    journal_->push_back("cell " + data.stringValue());
    return std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "Other");
  }
  // Unlike the height and cell methods, this one also receives groups, because the group handler
  // passes a tap on after acting on it. The string check keeps stringValue() away from group data
  // and writes "group" instead.
  void didSelectRowAtIndexPath(plat::TableView&, plat::IndexPath indexPath,
                               const plat::Value& data) override {
    journal_->push_back("tap " + std::to_string(indexPath.row) + " " +
                        (data.isString() ? data.stringValue() : "group"));
  }

 private:
  std::vector<std::string>* journal_;
};

// Looks up the row's value and leaves its height, cell and tap to `handler`. The handler is
// dereferenced unchecked, so it must be set before the table asks about a row; while `rows` is
// empty there is nothing to ask.
class ListPage : public plat::ViewController,
                 public plat::TableViewDataSource,
                 public plat::TableViewDelegate {
 public:
  std::string className() const override { return "ListPage"; }
  void viewDidLoad() override {
    const plat::Rect b = view()->bounds();
    table = std::make_shared<plat::TableView>(plat::Rect{{0, 64}, {b.size.width, b.size.height - 64}});
    // The casts cross from the controller base to the two table interfaces. shared_from_this()
    // needs the page to be owned by a shared_ptr already, which make_shared in SetUp provides.
    table->setDataSource(std::dynamic_pointer_cast<plat::TableViewDataSource>(shared_from_this()));
    table->setDelegate(std::dynamic_pointer_cast<plat::TableViewDelegate>(shared_from_this()));
    view()->addSubview(table);
  }
  long numberOfRows(plat::TableView&, long) override { return static_cast<long>(rows.size()); }
  plat::TableViewCellPtr cellForRow(plat::TableView& t, plat::IndexPath p) override {
    return handler->cellForRowAtIndexPath(t, p, rows[static_cast<std::size_t>(p.row)]);
  }
  std::optional<double> heightForRow(plat::TableView& t, plat::IndexPath p) override {
    return handler->heightForRowAtIndexPath(t, p, rows[static_cast<std::size_t>(p.row)]);
  }
  void didSelectRow(plat::TableView& t, plat::IndexPath p) override {
    handler->didSelectRowAtIndexPath(t, p, rows[static_cast<std::size_t>(p.row)]);
  }

  std::vector<plat::Value> rows;
  std::unique_ptr<JWBaseCellHandler> handler;
  std::shared_ptr<plat::TableView> table;
};

// Builds only the value a row carries; `stored` is what puts a group into `sdk`. Group 5 gets the
// conversation id "g5", the form in which the journal and titles name a chat.
IMSGroup group(std::uint64_t gid, const std::string& name, std::int64_t tag = 0) {
  IMSGroup g;
  g.groupId = gid;
  g.name = name;
  g.tag = tag;
  g.convId = "g" + std::to_string(gid);
  return g;
}

class GroupListCellTest : public GroupsTest {
 protected:
  void SetUp() override {
    // The base must run first: it resets the screen slots to placeholders, which would wipe the
    // ones filled below.
    GroupsTest::SetUp();
    IMScreens::shared().messageViewController = [this](const std::shared_ptr<IMSConversation>& c,
                                                       const plat::Value&) -> plat::ViewControllerPtr {
      // Recorded before the null return, so a test can tell a chat that was asked for without
      // getting a page from one that was never asked for.
      journal.push_back("chat " + c->conversationID());
      if (noChatPage) return nullptr;
      auto chat = std::make_shared<plat::ViewController>();
      chat->setTitle("chat " + c->conversationID());
      return chat;
    };
    IMScreens::shared().groupChatManageViewController =
        [this](const std::shared_ptr<IMSGroupObject>& g, bool isOnlyLookInfo) -> plat::ViewControllerPtr {
      auto settings = std::make_shared<plat::ViewController>();
      // The title carries the group id and the mode, so `top()` alone shows what the page was
      // opened with.
      settings->setTitle("settings " + std::to_string(g->group().groupId) +
                         (isOnlyLookInfo ? " look" : " member"));
      return settings;
    };
    page = std::make_shared<ListPage>();
    page->setTitle("list");
    page->handler =
        std::make_unique<SearchLocalGroupCellHandler>(page, std::make_unique<RecordingHandler>(&journal));
    nav = showPage(page);
  }
  void show(std::vector<plat::Value> rows) {
    // The rows must be in place before the reload, and settling lays the table out so that
    // `rowCell` can find its cells.
    page->rows = std::move(rows);
    page->table->reloadData();
    ui->settle();
  }
  void stored(const IMSGroup& g) { sdk->addGroup(g.groupId, g.name, g.tag); }
  // Null when the table has no cell there or the cell is of another type, such as the plain one
  // RecordingHandler makes.
  std::shared_ptr<GroupListCell> rowCell(long row) {
    return std::dynamic_pointer_cast<GroupListCell>(page->table->cellForRow({0, row}));
  }
  std::string top() const { return nav->topViewController()->title(); }

  std::shared_ptr<ListPage> page;
  std::shared_ptr<plat::NavigationController> nav;
  std::vector<std::string> journal;
  bool noChatPage = false;
};

TEST_F(GroupListCellTest, OrganisationGroupsShowTheIconAndAReusedRowForgetsIt) {
  const auto cell = GroupListCell::create(plat::TableViewCell::Style::Default, "GroupListCell");
  cell->setFrame({{0, 0}, {375, 66}});
  cell->setCellWithGroup(group(1, "Org", 4), false);
  cell->layoutIfNeeded();
  EXPECT_FALSE(cell->tagView()->isHidden());
  // With the icon at 70 the title starts at 93 and ends at 355, so it is 262 wide. Without the
  // icon, further down, it starts at 70 again.
  EXPECT_EQ(cell->tagView()->frame().origin.x, 70);
  EXPECT_EQ(cell->titleLabel()->frame().origin.x, 93);
  EXPECT_EQ(cell->titleLabel()->frame().origin.x + cell->titleLabel()->frame().size.width, 355);
  EXPECT_EQ(cell->titleLabel()->text(), "Org");
  EXPECT_EQ(cell->avatarView()->frame(), (plat::Rect{{10, 8}, {50, 50}}));
  EXPECT_FALSE(cell->lineView()->isHidden());
  EXPECT_EQ(cell->lineView()->frame().size.height, 0.5);

  // The same cell is filled a second time, as happens on reuse, so the icon and the separator left
  // by the first group both have to be overwritten.
  cell->setCellWithGroup(group(2, "Chess", 1), true);
  cell->layoutIfNeeded();
  EXPECT_TRUE(cell->tagView()->isHidden());
  EXPECT_EQ(cell->titleLabel()->frame().origin.x, 70);
  EXPECT_EQ(cell->titleLabel()->text(), "Chess");
  EXPECT_TRUE(cell->lineView()->isHidden());
  EXPECT_EQ(cell->avatarView()->accessibilityLabel(), "group 2");
  cell->didClickAvatar();  // no block: nothing
}

TEST_F(GroupListCellTest, HandlerRowsAre57HighWithoutASeparatorOnTheLastRow) {
  show({IMSGroupData::value(group(1, "A")), IMSGroupData::value(group(2, "B", 4))});
  EXPECT_EQ(page->table->rectForRow({0, 0}).size.height, 57);
  EXPECT_EQ(SearchLocalGroupCell::defaultHeight(), 57);
  ASSERT_TRUE(rowCell(0) && rowCell(1));
  EXPECT_EQ(rowCell(0)->reuseIdentifier(), "SearchLocalGroupCell");
  EXPECT_FALSE(rowCell(0)->lineView()->isHidden());
  EXPECT_TRUE(rowCell(1)->lineView()->isHidden());
  EXPECT_FALSE(rowCell(1)->tagView()->isHidden());
}

TEST_F(GroupListCellTest, ARowTapOpensTheChatAndIsPassedOn) {
  stored(group(5, "Go"));
  // Group 6 is shown but not stored, so it has no conversation: its tap leaves only "tap 1 group"
  // in the journal, without a chat request.
  show({IMSGroupData::value(group(5, "Go")), IMSGroupData::value(group(6, "Gone"))});
  ASSERT_TRUE(ui->selectRow(page->table, 0, 0)) << ui->lastFailure();
  ui->runAnimations();
  EXPECT_EQ(top(), "chat g5");
  // The order matters here: the chat is requested first, and only then does the tap reach the next
  // handler.
  EXPECT_EQ(journal, (std::vector<std::string>{"chat g5", "tap 0 group"}));

  // No conversation, or no chat page for it: nothing opens, the tap still goes on.
  nav->popToRootViewController(false);
  ui->settle();
  journal.clear();
  ASSERT_TRUE(ui->selectRow(page->table, 0, 1));
  stored(group(7, "NoPage"));
  noChatPage = true;
  show({IMSGroupData::value(group(7, "NoPage"))});
  ASSERT_TRUE(ui->selectRow(page->table, 0, 0));
  ui->runAnimations();
  EXPECT_EQ(top(), "list");
  EXPECT_EQ(journal, (std::vector<std::string>{"tap 1 group", "chat g7", "tap 0 group"}));
}

TEST_F(GroupListCellTest, AnAvatarTapOpensTheSettingsPageInMemberMode) {
  stored(group(8, "Go"));
  show({IMSGroupData::value(group(8, "Go"))});
  ASSERT_TRUE(ui->tap(rowCell(0)->avatarView())) << ui->lastFailure();
  ui->runAnimations();
  EXPECT_EQ(top(), "settings 8 member");
  // Without this pop the last expectation would already hold because of the first settings page.
  nav->popViewController(false);
  ui->runAnimations();

  // A cell kept past its handler still opens the page of the list it was made for.
  const auto kept = rowCell(0);
  // Destroys the handler while the cell lives on, so the avatar block must not depend on the
  // handler that set it.
  page->handler.reset();
  kept->didClickAvatar();
  ui->runAnimations();
  EXPECT_EQ(top(), "settings 8 member");
}

TEST_F(GroupListCellTest, OtherDataGoesToTheNextHandler) {
  show({plat::Value("friend")});
  EXPECT_EQ(page->table->rectForRow({0, 0}).size.height, 33);
  ASSERT_TRUE(ui->selectRow(page->table, 0, 0));
  // One entry for each step also shows that reading the row's rectangle above did not ask for the
  // height again.
  EXPECT_EQ(journal, (std::vector<std::string>{"height friend", "cell friend", "tap 0 friend"}));
}

}  // namespace
