// The picker's view models over the scripted IM SDK: person rows in the recent list's order, the
// file-assistant row first, group rows matched by conversation id, and refreshes that each
// publish a whole list in the order they were asked for.

#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectCellViewModel.h"
#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectGroupViewModel.h"
#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectViewModel.h"
#include "im/ui/search/SearchTestSupport.h"

namespace {

using Uids = std::vector<std::uint64_t>;

class PickerViewModelTest : public SearchTest {
 protected:
  static Uids uids(const IMCommonSelectRowsViewModel::Rows& rows) {
    Uids out;
    for (const auto& row : rows)
      if (const auto user = std::dynamic_pointer_cast<IMCommonSelectUserCellViewModel>(row))
        out.push_back(user->uid);
    return out;
  }
  void pin(const std::shared_ptr<IMSConversation>& c, double at) {
    c->setExt(plat::Value::dictionary({{"stickTime", at}}));
  }
  void draft(const std::shared_ptr<IMSConversation>& c, double at) {
    c->setExt(plat::Value::dictionary({{"draft_time", at}}));
  }
};

TEST_F(PickerViewModelTest, PersonRowsComeInTheRecentOrderWithTheFileAssistantFirst) {
  draft(person(1, nullptr), 100);
  draft(person(2, nullptr), 300);
  pin(person(3, nullptr), 5);
  pin(person(4, nullptr), 9);
  draft(person(5, nullptr), 200);
  auto assistant = conversation("fa", IMSURITypeFileAssistant, IMCommonSelectViewModel::kFileAssistantUid);
  auto model = std::make_shared<IMCommonSelectViewModel>();
  model->isSearchFileAssistant = true;
  model->refreshSubModels();
  ASSERT_TRUE(until([&] { return model->subModels().size() == 6; }));
  EXPECT_EQ(uids(model->subModels()), (Uids{4, 3, 2, 5, 1}));
  const auto agent = std::dynamic_pointer_cast<IMCommonSelectAgentCellViewModel>(model->subModels().front());
  ASSERT_TRUE(agent);
  EXPECT_EQ(agent->conversation, assistant);
  EXPECT_FALSE(agent->isLineViewHidden());
  EXPECT_TRUE(std::dynamic_pointer_cast<IMCommonSelectUserCellViewModel>(model->subModels().back())
                  ->isLineViewHidden());
}

TEST_F(PickerViewModelTest, GroupRowsMatchTheirConversationByIdAndSkipUnknownGroups) {
  groupConversation(1, "one");
  conversation("g404", 0, "", 1);  // its group is not in the database
  groupConversation(2, "two");
  // A group of the database whose conversation id differs from its chat is not taken for it.
  IMSGroup other;
  other.groupId = 3;
  other.convId = "elsewhere";
  fake->groups.push_back(other);
  auto model = std::make_shared<IMCommonSelectGroupViewModel>();
  model->refreshSubModels();
  ASSERT_TRUE(until([&] { return model->subModels().size() == 2; }));
  std::vector<std::string> ids;
  for (const auto& row : model->subModels())
    ids.push_back(std::dynamic_pointer_cast<IMCommonSelectGroupCellViewModel>(row)->groupInfo.convId);
  EXPECT_EQ(ids, (std::vector<std::string>{"g1", "g2"}));
}

TEST_F(PickerViewModelTest, TwoRefreshesPublishTwoCompleteListsInJobOrder) {
  person(1, nullptr);
  person(2, nullptr);
  auto model = std::make_shared<IMCommonSelectViewModel>();
  std::vector<Uids> published;
  auto owner = std::make_shared<int>(0);
  model->addObserver(owner, IMCommonSelectRowsViewModel::kSubModelsKey, plat::kObserveNew,
                     [&](const plat::KeyValueChange&) { published.push_back(uids(model->subModels())); });
  // The second job sees a third person.
  fake->loads.close();
  model->taskQueue()->async([this] { fake->loads.wait(); });
  model->refreshSubModels();
  model->taskQueue()->async([this] {
    std::lock_guard lock(fake->mutex);
    auto c = std::make_shared<IMSConversation>("p3");
    c->setContactURI(uri("3", IMSURITypePerson));
    fake->conversations.push_back(c);
  });
  model->refreshSubModels();
  fake->loads.open();
  ASSERT_TRUE(until([&] { return published.size() == 2; }));
  drain(model->taskQueue());
  EXPECT_EQ(published, (std::vector<Uids>{{1, 2}, {1, 2, 3}}));
  model->removeObserver(owner.get());
}

}  // namespace
