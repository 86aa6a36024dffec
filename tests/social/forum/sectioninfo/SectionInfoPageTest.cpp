// The section information page and its cell as a person sees them: the load, the two rows, the
// cell's fixed layout, tags and introduction, the backdrop, who may edit, and the section notices.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/base/TextFormat.h"
#include "platform/image/ImageFilter.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/sectioninfo/ChangeIntroViewController.h"
#include "social/forum/sectioninfo/ChangeTagsViewController.h"
#include "social/forum/sectioninfo/SectionInfoPageFixture.h"
#include "social/forum/sectioninfo/SectionInfoScreens.h"

namespace {

using Page = SectionInfoViewController;

// Expected heights are measured with the font, column width and wrapping that the cell should use,
// so the tests follow the platform's text metrics instead of fixed numbers.
double introHeight(const std::string& intro) {
  return plat::TextMetrics::boundingSize(intro, plat::Font::systemFont(14), 174, 0,
                                         plat::LineBreakMode::CharWrap)
      .height;
}

// Walks through three loads: none while offline, one that fails, and one held back at the gate so
// that the title can be read before and after it.
TEST_F(SectionInfoPageTest, OfflineOrAFailedLoadLeavesAnEmptyTableAndTheComponentPageTitleWaitsForTheLoad) {
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  open();
  EXPECT_TRUE(requestsOf(kSection).empty());
  EXPECT_EQ(page->contentTableView()->numberOfSections(), 0);

  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  answer(kSection, R"({"code": "FORUM/INTERNAL", "message": "down"})", 500);
  open();
  // Exactly one request is expected even though this is the second page opened, because the
  // offline one sent none.
  ASSERT_TRUE(until([&] { return !toastsIn(page->view()).empty() && requestsOf(kSection).size() == 1; }));
  ui.runAnimations();
  EXPECT_EQ(page->contentTableView()->numberOfSections(), 0);
  // With no record loaded, the title stays the name given when the page was created.
  EXPECT_EQ(page->title(), "Chess home");
  ui.settle();
  EXPECT_EQ(requestsOf(kSection).size(), 1u);  // no retry

  // The factory creates pages by class name, so the screens have to be registered before the
  // create call below.
  SectionInfoScreens::registerScreens();
  // The gate is closed before the push, since the page starts loading as its view loads and a
  // quick answer would hide the empty title.
  closeGate();
  answer("GET forums/s2", std::vector<Answer>{{200, R"({"id": "s2", "name": "Go"})", true}});
  auto fromComponent = std::dynamic_pointer_cast<Page>(ForumScreenFactory::create(
      Page::kClassName, plat::Value::dictionary({{"teamId", "s2"}, {"sectionName", ""}})));
  ASSERT_TRUE(fromComponent);
  navigation->pushViewController(fromComponent, false);
  ui.settle();
  EXPECT_EQ(fromComponent->title(), "");
  openGate();
  ASSERT_TRUE(until([&] { return fromComponent->sectionInfo() != nullptr; }));
  // The page was given an empty name, so the title is filled from the loaded record.
  EXPECT_EQ(fromComponent->title(), "Go");
}

// The table has two sections of one row that matters here: the information cell in section 0 and
// the member count in section 1.
TEST_F(SectionInfoPageTest, ALoadedSectionShowsItsCellAndTheMemberCountAndNoRowReactsToATap) {
  openLoaded(sectionJSON(3));
  const auto table = page->contentTableView();
  EXPECT_EQ(table->frame(), (plat::Rect{0, 64, kWidth, kHeight - 64}));
  ASSERT_EQ(table->numberOfSections(), 2);
  EXPECT_EQ(table->rectForRow({1, 0}).height(), 40);
  // The fixed parts of the cell take 280, and the introduction adds its measured height.
  EXPECT_EQ(table->rectForRow({0, 0}).height(), 280 + introHeight("Openings"));
  const auto members = table->cellForRow({1, 0});
  ASSERT_TRUE(members);
  EXPECT_EQ(members->textLabel()->text(), text(Page::kMemberCountTitleKey));
  members->layoutIfNeeded();
  // The title's bounds are converted to the cell's coordinates, because it may lie inside other
  // views. The 36 is the x at which the card's own type label starts.
  EXPECT_NEAR(members->textLabel()->convertRectTo(members->textLabel()->bounds(), members.get()).x(), 36, 1)
      << "the title out of line with the card's labels";
  const auto count = std::dynamic_pointer_cast<plat::Label>(members->viewWithTag(1001));
  ASSERT_TRUE(count);
  EXPECT_EQ(count->text(), plat::formatText(text(Page::kMemberCountKey), {"42"}));
  // The row's strip lies behind its title, which it would hide otherwise.
  const auto& parts = members->contentView()->subviews();
  const auto title = std::find(parts.begin(), parts.end(), members->textLabel());
  // The strip is found as the content view's direct child that contains the count label, which
  // works whether the label is nested or not.
  const auto strip = std::find_if(parts.begin(), parts.end(),
                                  [&](const plat::ViewPtr& v) { return count->isDescendantOf(v.get()); });
  ASSERT_NE(title, parts.end());
  ASSERT_NE(strip, parts.end());
  // Subviews are drawn in order, so the strip has to come before the title in the list. The
  // iterators can be compared as both point into the same one.
  EXPECT_LT(strip, title);

  ASSERT_TRUE(ui.selectRow(table, 1, 0));
  ASSERT_TRUE(ui.selectRow(table, 0, 0));
  ui.runAnimations();
  EXPECT_FALSE(table->indexPathForSelectedRow());
  // The root and this page: tapping either row has pushed nothing.
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
  // The record's name has replaced "Chess home", the name the page was opened with.
  EXPECT_EQ(page->title(), "Chess");
}

TEST_F(SectionInfoPageTest, TheCellKeepsItsFixedLayoutAndDrawsTagsRightToLeftWithTheFifthUnderTheFourth) {
  // The extra text repeats tag_list after the fixture's "a,b", and the five badges expected below
  // rely on the later value being used. The records still name two tags, so the badges must come
  // from the string.
  openLoaded(
      sectionJSON(1, R"(, "tag_list": "a,b,c,d,e", "category_info": {"uuid": "c1", "name": "Games"})"));
  const auto cell = infoCell();
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->avatarCell()->frame(), (plat::Rect{0, 0, kWidth, 145}));
  EXPECT_EQ(cell->avatarCell()->avatarView()->frame(), (plat::Rect{(kWidth - 80) / 2, 15, 80, 80}));
  EXPECT_EQ(cell->avatarCell()->avatarView()->layer().cornerRadius(), 40);
  EXPECT_EQ(cell->avatarCell()->nameLabel()->frame(), (plat::Rect{5, 96, kWidth - 10, 45}));
  EXPECT_EQ(cell->avatarCell()->nameLabel()->numberOfLines(), 2);
  EXPECT_EQ(cell->typeLabel()->frame(), (plat::Rect{36, 150, 100, 40}));
  EXPECT_EQ(cell->typeShowLabel()->frame(), (plat::Rect{kWidth - 150, 150, 115, 40}));
  EXPECT_EQ(cell->typeShowLabel()->text(), "Games");
  EXPECT_EQ(cell->tagGotoCell()->frame(), (plat::Rect{0, 190, kWidth, 70}));
  EXPECT_EQ(cell->introGotoCell()->frame(), (plat::Rect{0, 261, kWidth, introHeight("Openings") + 20}));

  const auto tags = cell->tagGotoCell();
  // The invitation to choose tags is hidden as soon as there are tags to draw.
  EXPECT_TRUE(tags->tipLabel()->isHidden());
  const auto badges = tags->imageView()->subviews();
  ASSERT_EQ(badges.size(), 5u);
  // Badges are 42 wide and step 51 to the left, from a - 81 to a - 81 - 153. The fifth keeps the x
  // of the fourth and moves down by 30, from y 8 to 38. Four pictures are used in turn, so the
  // fifth has that of the first.
  const double a = kWidth - 83;
  const std::vector<std::pair<plat::Rect, std::string>> expected = {
      {{a - 81, 8, 42, 20}, "tag_erciyuan.png"},
      {{a - 81 - 51, 8, 42, 20}, "tag_homeboy.png"},
      {{a - 81 - 102, 8, 42, 20}, "tag_dongman.png"},
      {{a - 81 - 153, 8, 42, 20}, "tag_fashion.png"},
      {{a - 81 - 153, 38, 42, 20}, "tag_erciyuan.png"}};
  for (std::size_t i = 0; i < badges.size(); ++i) {
    const auto badge = std::dynamic_pointer_cast<plat::Button>(badges[i]);
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->frame(), expected[i].first) << i;
    EXPECT_EQ(badge->backgroundImageForState(plat::kStateNormal).name(), expected[i].second) << i;
    // Subviews are in the order of the tag string, so index 0 is "a", the rightmost badge.
    EXPECT_EQ(badge->titleForState(plat::kStateNormal), std::string(1, char('a' + i)));
    EXPECT_FALSE(badge->isUserInteractionEnabled());
  }

  // Drawing again with no tags has to remove the old badges as well as bring the invitation back.
  tags->drawTagGotoCellWithTagList({});
  EXPECT_FALSE(tags->tipLabel()->isHidden());
  EXPECT_TRUE(tags->imageView()->subviews().empty());
}

TEST_F(SectionInfoPageTest, AMissingIntroIsDrawnEmptyAndALongOneWrapsByCharactersInItsColumn) {
  openLoaded(R"({"id": "s1", "name": "Chess", "role": 1})");
  // The page turns a missing introduction into an empty string, so the record does not hold an
  // empty optional after loading.
  EXPECT_EQ(page->sectionInfo()->info.intro, std::optional<std::string>(""));
  EXPECT_EQ(page->contentTableView()->rectForRow({0, 0}).height(), 280 + introHeight(""));
  // With no tags on the first draw the badge view is not created at all, unlike a redraw without
  // tags, which empties the existing one.
  EXPECT_TRUE(infoCell()->tagGotoCell()->imageView() == nullptr);
  EXPECT_FALSE(infoCell()->tagGotoCell()->tipLabel()->isHidden());

  // 120 letters without a blank offer no word break, so they can fill several lines just by
  // wrapping between characters.
  const std::string intro(120, 'x');
  ForumSectionInfo section;
  section.intro = intro;
  auto cell = SectionDetailInfoCell::create();
  cell->drawCommunityDetailInfoCellWithCommunityInfo(section);
  const double h = introHeight(intro);
  // Guards the checks below: were the text a line or two high, they would say little about
  // wrapping.
  EXPECT_GT(h, plat::TextMetrics::lineHeight(plat::Font::systemFont(14)) * 3);
  const auto label = cell->introGotoCell()->introShowLabel();
  EXPECT_EQ(label->frame().width(), 174);
  EXPECT_EQ(label->frame().height(), h);
  EXPECT_EQ(label->lineBreakMode(), plat::LineBreakMode::CharWrap);
  EXPECT_EQ(label->textAlignment(), plat::TextAlignment::Right);
  EXPECT_EQ(cell->introGotoCell()->frame().height(), h + 20);
  // A fresh cell that has drawn nothing gives the same height, so the height can be worked out
  // from the record alone.
  EXPECT_EQ(SectionDetailInfoCell::create("")->calculateCommunityDetailCellHeight(section), h + 280);
}

TEST_F(SectionInfoPageTest, TheBackdropIsTheBlurredPlaceholderThenTheBlurredLoadedAvatar) {
  plat::Data pixels;
  // Sixteen opaque pixels, all different: red rises from 0 to 225 in steps of 15 while green falls
  // from 255 to 30. A flat picture would look the same after blurring and prove nothing.
  for (int i = 0; i < 16; ++i)
    for (std::uint8_t c :
         {std::uint8_t(i * 15), std::uint8_t(255 - i * 15), std::uint8_t(80), std::uint8_t(255)})
      pixels.push_back(c);
  const auto picture = plat::Image::fromPixels(4, 4, pixels);
  // The file's id is the image_id of the fixture's section, which is how the avatar finds it.
  cs.addFile(FakeContentService::makeFile(
      "img1", "/forum/1001/a.png", "a.png",
      [&] {
        // PNG keeps pixels exactly, which samePixels() below depends on.
        const auto png = picture.encodePNG();
        return std::string(png.begin(), png.end());
      }(),
      "", "image/png"));
  answer(kSection, sectionJSON());
  open();
  ASSERT_TRUE(until([&] { return page->sectionInfo() != nullptr; }));
  const auto avatar = infoCell()->avatarCell();
  // The avatar arrives after the section record, so its picture is waited for separately.
  ASSERT_TRUE(until([&] { return avatar->avatarView()->image().samePixels(picture); }));
  const auto backdrop = avatar->backImageView()->image();
  EXPECT_TRUE(backdrop.samePixels(plat::ImageFilter::clampedGaussianBlur(avatar->avatarView()->image(), 8)));
  // Without this, a blur that changed nothing would pass the check above.
  EXPECT_FALSE(backdrop.samePixels(picture));

  // No picture: the placeholder, whose blur keeps its name.
  avatar->drawAvatarCellWithAvatar("", "Chess");
  ui.settle();
  EXPECT_EQ(avatar->backImageView()->image().name(), SectionAvatarView::kPlaceholderImage);
  EXPECT_EQ(avatar->avatarView()->image().name(), SectionAvatarView::kPlaceholderImage);
}

// Role 2 gets no reaction from the three places that can be tapped; role 1 gets the tag editor,
// the introduction editor and the photo choice.
TEST_F(SectionInfoPageTest, OnlyTheOwnerCanOpenTheEditorsAManagerSeesTheSamePageReadOnly) {
  openLoaded(sectionJSON(2));
  auto cell = infoCell();
  ASSERT_TRUE(ui.tap(cell->tagGotoCell()->backButton()));
  ASSERT_TRUE(ui.tap(cell->introGotoCell()->backButton()));
  ASSERT_TRUE(ui.tap(cell->avatarCell()->avatarButton()));
  ui.runAnimations();
  EXPECT_EQ(topClass(), Page::kClassName);
  EXPECT_FALSE(ui.currentAlert());

  // This opens a second page with its own table, so the cell has to be fetched again; the earlier
  // one belongs to the read-only page.
  openLoaded(sectionJSON(1));
  cell = infoCell();
  ASSERT_TRUE(ui.tap(cell->tagGotoCell()->backButton()));
  ui.runAnimations();
  const auto tagsPage = std::dynamic_pointer_cast<ChangeTagsViewController>(navigation->topViewController());
  ASSERT_TRUE(tagsPage);
  // The editor gets the loaded record, whose stored string it later compares with the chosen tags.
  EXPECT_EQ(tagsPage->communityDetailInfo().tagList, std::optional<std::string>("a,b"));
  EXPECT_TRUE(tagsPage->hidesBottomBarWhenPushed());
  // The editor is closed before the next tap, because the cell has to be on the top page to be
  // reached.
  navigation->popViewController(false);
  ui.settle();

  ASSERT_TRUE(ui.tap(cell->introGotoCell()->backButton()));
  ui.runAnimations();
  const auto introPage =
      std::dynamic_pointer_cast<ChangeIntroViewController>(navigation->topViewController());
  ASSERT_TRUE(introPage);
  EXPECT_EQ(introPage->intro(), "Openings");
  EXPECT_TRUE(introPage->isCommunity());
  navigation->popViewController(false);
  ui.settle();

  ASSERT_TRUE(ui.tap(cell->avatarCell()->avatarButton()));
  // The choice of photo source is read through the same call as an alert.
  const auto sheet = ui.currentAlert();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->buttons,
            (std::vector<std::string>{text("ForumCommon.TakePhotoByCamer"),
                                      text("ForumCommon.TakePhotoByAlbum"), text("ForumCommon.Cancel")}));
}

// Notices are matched by section id. For the own section the record is changed directly, so it can
// be read right after posting, while the cell is read after settling.
TEST_F(SectionInfoPageTest, SectionNoticesChangeTheOwnSectionOnlyAndAlwaysReload) {
  openLoaded(sectionJSON());
  // Another section's change leaves this page's record alone.
  notify(Page::kIntroChange, R"({"id": "s2", "intro": "Other"})");
  notify(Page::kAvatarChange, R"({"id": "s2", "image_id": "other"})");
  notify(Page::kTagsChange, R"({"id": "s2", "tag_list": "z"})");
  EXPECT_EQ(page->sectionInfo()->info.intro, std::optional<std::string>("Openings"));
  EXPECT_EQ(page->sectionInfo()->info.imageID, std::optional<std::string>("img1"));
  EXPECT_EQ(page->sectionInfo()->info.tagList, std::optional<std::string>("a,b"));

  notify(Page::kIntroChange, R"({"id": "s1", "intro": "Endgames"})");
  ui.settle();
  EXPECT_EQ(infoCell()->introGotoCell()->introShowLabel()->text(), "Endgames");

  // A notice without an image id keeps the current avatar instead of clearing it.
  notify(Page::kAvatarChange, R"({"id": "s1"})");
  EXPECT_EQ(page->sectionInfo()->info.imageID, std::optional<std::string>("img1"));
  notify(Page::kAvatarChange, R"({"id": "s1", "image_id": "img2"})");
  EXPECT_EQ(page->sectionInfo()->info.imageID, std::optional<std::string>("img2"));

  // Tags without records: the stored string is emptied and the block invites a choice.
  notify(Page::kTagsChange, R"({"id": "s1", "tag_list": "q"})");
  ui.settle();
  EXPECT_EQ(page->sectionInfo()->info.tagList, std::optional<std::string>(""));
  EXPECT_TRUE(page->sectionInfo()->info.tagInfoList.empty());
  EXPECT_FALSE(infoCell()->tagGotoCell()->tipLabel()->isHidden());
  // With a matching record the string is kept, and the block draws the tag again.
  notify(Page::kTagsChange, R"({"id": "s1", "tag_list": "q", "tag_info": [{"tid": 9, "name": "q"}]})");
  ui.settle();
  EXPECT_EQ(page->sectionInfo()->info.tagList, std::optional<std::string>("q"));
  EXPECT_EQ(infoCell()->tagGotoCell()->saveArray(), (std::optional<std::vector<std::string>>{{"q"}}));
}

}  // namespace
