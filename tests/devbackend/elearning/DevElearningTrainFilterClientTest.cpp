// The study home's banners and the train list's filter against the development backend's job
// service: the banners link to seeded items and show pictures the backend serves, and each
// category the train filter offers gives the trains of that category.
#include <gtest/gtest.h>

#include <set>

#include "devbackend/elearning/DevElearningClientFixture.h"
#include "elearning/catalogue/banner/BannerModel.h"
#include "elearning/training/detail/TrainDetailStartup.h"
#include "elearning/training/detail/TrainSearchConditionModel.h"
#include "elearning/training/model/TrainAuthListModel.h"
#include "elearning/training/model/TrainingModels.h"

namespace {

class DevElearningTrainFilterClientTest : public DevElearningClientTest {
 protected:
  DevElearningTrainFilterClientTest() {
    catalogueBannerStartup();
    trainingDetailStartup();
    TrainingModels::start();
    signInAs(kBob, "bob");
  }

  // The titles of the trains the list's model gets for `filter` (the filter bar's shape).
  std::set<std::string> trainsOf(const std::optional<plat::Value>& filter) {
    auto trains = model<TrainAuthListModel>();
    EXPECT_TRUE(call([&] { trains->getDataWithOffset(0, 0, filter); })) << screen->body;
    std::set<std::string> titles;
    if (trains->trainList())
      for (const auto& train : *trains->trainList())
        titles.insert(train->title());
    EXPECT_EQ(trains->count(), std::to_string(titles.size()));
    return titles;
  }
};

TEST_F(DevElearningTrainFilterClientTest, TheBannersLinkToSeededItemsWithTheirCovers) {
  auto banners = model<BannerModel>();
  ASSERT_TRUE(call([&] { banners->firstPage(); })) << screen->body;
  ASSERT_TRUE(banners->items());
  ASSERT_EQ(banners->items()->size(), 2u);
  const auto& train = (*banners->items())[0];
  EXPECT_EQ(train->channel(), "train");
  EXPECT_EQ(train->link_id().integerValue(), 503);
  EXPECT_FALSE(train->title().empty());
  EXPECT_EQ((*banners->items())[1]->channel(), "other");
  // The cover the backend drew for the linked train, on the content service's static host.
  for (const auto& banner : *banners->items())
    EXPECT_EQ(banner->logo_url().rfind(backend->content().baseUrl() + "/v0.1/static/", 0), 0u)
        << banner->logo_url();
}

TEST_F(DevElearningTrainFilterClientTest, EachCategoryOfTheFilterGivesItsTrains) {
  auto conditions = model<TrainSearchConditionModel>();
  ASSERT_TRUE(call([&] { conditions->firstPage(); })) << screen->body;
  ASSERT_TRUE(conditions->searchItems());
  ASSERT_EQ(conditions->searchItems()->size(), 1u);
  const auto options = (*conditions->searchItems())[0]->catalogs();
  // The client's all option first, then the seeded categories.
  ASSERT_TRUE(options);
  ASSERT_EQ(options->size(), 3u);
  // The group is named in the app's language: its all option reads "全部分类", not "全部Subject".
  EXPECT_TRUE((*options)[0]->title().ends_with("分类")) << (*options)[0]->title();

  const std::set<std::string> all = {"New teacher induction", "Lab safety 2025", "Classroom observation"};
  EXPECT_EQ(trainsOf(std::nullopt), all);
  struct Case {
    std::string category;
    std::set<std::string> trains;
  };
  const Case cases[] = {
      {"Teaching", {"New teacher induction", "Classroom observation"}},
      {"Safety", {"Lab safety 2025"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.category);
    const auto option = std::find_if(options->begin() + 1, options->end(),
                                     [&](const auto& o) { return o && o->title() == c.category; });
    ASSERT_NE(option, options->end());
    const auto id = (*option)->id().integerValue();
    EXPECT_EQ(trainsOf(plat::Value::dictionary({{std::to_string(id), plat::Value(id)}})), c.trains);
  }
  // Two categories at once: the trains in both, here none; a search text still narrows.
  EXPECT_EQ(trainsOf(plat::Value::dictionary({{"11", plat::Value(11)}, {"12", plat::Value(12)}})),
            std::set<std::string>{});
  EXPECT_EQ(trainsOf(plat::Value::dictionary({{"11", plat::Value(11)}, {"title", plat::Value("Classroom")}})),
            std::set<std::string>{"Classroom observation"});
}

}  // namespace
