// Alice, signed in to the app as main starts it on the development backend, shares an open course
// to Bob through 分享给好友: the card in their chat names the course and shows its own cover.

#include <gtest/gtest.h>

#include "app/MainShellFixture.h"
#include "elearning/course/model/CourseEntity.h"
#include "elearning/course/screens/CourseMainViewController.h"
#include "elearning/training/detail/TrainInfoViewController.h"
#include "im/ui/cells/IMSLinkMessageCell.h"
#include "platform/base/PercentDecode.h"
#include "platform/image/Image.h"
#include "support/ui/UIDriver.h"

namespace {

class KQPElearningShare : public SignedInShell {
 protected:
  // The mean red, green and blue of each cell of a 4 x 4 grid over the picture.
  static std::vector<double> meanColours(const plat::Image& picture) {
    std::vector<double> sums(48, 0), counts(16, 0);
    const int w = picture.pixelWidth(), h = picture.pixelHeight();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const auto p = picture.pixelAt(x, y);
        const int cell = (y * 4 / h) * 4 + x * 4 / w;
        for (int c = 0; c < 3; ++c)
          sums[cell * 3 + c] += p[c];
        ++counts[cell];
      }
    for (std::size_t i = 0; i < sums.size(); ++i)
      sums[i] /= std::max(1.0, counts[i / 3]);
    return sums;
  }
  // The link cards on show below `view`.
  static void linkCards(const plat::ViewPtr& view, std::vector<std::shared_ptr<IMSLinkMessageCell>>& found) {
    if (const auto card = std::dynamic_pointer_cast<IMSLinkMessageCell>(view)) found.push_back(card);
    for (const auto& child : view->subviews())
      linkCards(child, found);
  }
  // Sends what the page on show shares to Bob through 分享给好友 and answers the chat's last card.
  std::shared_ptr<IMSLinkMessageCell> shareToBob() {
    if (!tapText("分享给好友")) return nullptr;
    settle();
    if (!tapText("Bob")) return nullptr;
    settle();
    const auto ask = ui->currentAlert();
    if (!ask || ask->buttons.empty() || !ui->pressAlertButton(ask->buttons.size() - 1)) return nullptr;
    settle();
    std::vector<std::shared_ptr<IMSLinkMessageCell>> cards;
    waitFor([&] {
      cards.clear();
      linkCards(delegate->window(), cards);
      return !cards.empty() && !cards.back()->titleLabel()->text().empty();
    });
    return cards.empty() ? nullptr : cards.back();
  }
  // The card shows the title and the summary whole, each inside its bubble, and the chat's row
  // holds the bubble.
  static void expectWhole(const IMSLinkMessageCell& card, const std::string& title,
                          const std::string& summary) {
    const auto& bubble = card.chatContentView()->longPressView();
    for (const auto& [label, words] :
         {std::pair{card.titleLabel(), title}, std::pair{card.summaryLabel(), summary}}) {
      const auto [text, cut] = shown(*label);
      EXPECT_FALSE(cut) << text;
      EXPECT_EQ(text, words);
      EXPECT_LE(label->frame().maxY(), bubble->bounds().maxY());
      EXPECT_GE(label->frame().minY(), bubble->bounds().minY());
    }
    const auto inWindow = bubble->convertRectTo(bubble->bounds(), nullptr);
    const auto row = card.convertRectTo(card.bounds(), nullptr);
    EXPECT_LE(inWindow.maxY(), row.maxY());
    EXPECT_GE(inWindow.minY(), row.minY());
  }
  // The words a label shows in its frame, line after line, and whether any line was cut.
  static std::pair<std::string, bool> shown(const plat::Label& label) {
    std::string words;
    bool cut = false;
    for (const auto& line : label.displayedLines()) {
      words += line.text;
      cut = cut || line.truncated;
    }
    return {words, cut};
  }
};

// alice shares her train to Bob: its name, too long for one line of the card, wraps onto a second
// one, and the card shows the name and the recommendation whole, each inside the card.
TEST_F(KQPElearningShare, ATrainsCardShowsItsNameAndItsRecommendationWhole) {
  open("cmp://com.jw.zuq.elearning/trainInfo?targetId=501");
  std::shared_ptr<TrainInfoViewController> train;
  ASSERT_TRUE(waitFor([&] {
    train = top<TrainInfoViewController>();
    return train && train->navigationItem().rightBarButtonItem() && train->train();
  })) << stack();
  ASSERT_TRUE(ui->tap(train->navigationItem().rightBarButtonItem())) << ui->lastFailure();
  settle();
  // Her own train's bar opens a menu whose 分享 leads to the share sheet.
  if (placesOf(delegate->window(), "分享给好友").empty()) {
    ASSERT_TRUE(tapText("分享"));
  }
  settle();
  const auto card = shareToBob();
  ASSERT_TRUE(card) << ui->describe();
  expectWhole(*card, "New teacher induction", "推荐学习：New teacher induction");
  EXPECT_EQ(card->titleLabel()->displayedLines().size(), 2u);
  EXPECT_LE(card->titleLabel()->frame().maxY() + 2, card->summaryLabel()->frame().minY());
}

// alice opens Classroom basics from her train and shares it to Bob: the summary names the train
// and the course, four lines at the chat's font, and the card grows to show it whole.
TEST_F(KQPElearningShare, ACourseSharedFromATrainShowsItsNameAndItsSummaryWhole) {
  open("cmp://com.jw.zuq.elearning/trainInfo?targetId=501");
  std::shared_ptr<TrainInfoViewController> train;
  ASSERT_TRUE(waitFor([&] { return (train = top<TrainInfoViewController>()) && train->train(); })) << stack();
  ASSERT_TRUE(tapText("课程列表"));
  settle();
  ASSERT_TRUE(tapText("Classroom basics"));
  std::shared_ptr<CourseMainViewController> course;
  ASSERT_TRUE(waitFor([&] {
    course = top<CourseMainViewController>();
    return course && course->entity() && course->navigationItem().rightBarButtonItem();
  })) << stack();
  ASSERT_TRUE(ui->tap(course->navigationItem().rightBarButtonItem())) << ui->lastFailure();
  settle();
  const auto card = shareToBob();
  ASSERT_TRUE(card) << ui->describe();
  expectWhole(*card, "Classroom basics", "推荐学习「New teacher induction」的课程：Classroom basics");
}

TEST_F(KQPElearningShare, AnOpenCourseSharedToAFriendShowsItsOwnCoverOnTheChatCard) {
  open("cmp://com.jw.zuq.elearning/courseInfo?targetType=1&targetId=601&targetName=Classroom%20basics");
  std::shared_ptr<CourseMainViewController> course;
  ASSERT_TRUE(waitFor([&] {
    course = top<CourseMainViewController>();
    return course && course->entity() && !course->entity()->LogoUrl().empty();
  })) << stack();
  // The cover the course is shown with, as the content service keeps it.
  const std::string logo = course->entity()->LogoUrl();
  const std::string served = backend.content().baseUrl() + "/v0.1/static";
  ASSERT_EQ(logo.rfind(served, 0), 0u) << logo;
  const auto coverPath = plat::percentDecode(logo.substr(served.size()));
  ASSERT_TRUE(coverPath);
  const auto cover = backend.content().entryAt(*coverPath);
  ASSERT_TRUE(cover) << *coverPath;
  const auto coverBytes = backend.content().contents(cover->dentryId);
  ASSERT_TRUE(coverBytes);
  const plat::Image coverPicture = plat::Image::decode(plat::Data(coverBytes->begin(), coverBytes->end()));
  ASSERT_FALSE(coverPicture.isEmpty());

  ASSERT_TRUE(ui->tap(course->navigationItem().rightBarButtonItem())) << ui->lastFailure();
  ASSERT_TRUE(tapText("分享给好友"));
  settle();
  ASSERT_TRUE(tapText("Bob"));
  settle();
  const auto ask = ui->currentAlert();
  ASSERT_TRUE(ask) << ui->describe();
  ASSERT_FALSE(ask->buttons.empty());
  ASSERT_TRUE(ui->pressAlertButton(ask->buttons.size() - 1)) << ui->lastFailure();
  settle();
  std::vector<std::shared_ptr<IMSLinkMessageCell>> cards;
  ASSERT_TRUE(waitFor([&] {
    cards.clear();
    linkCards(delegate->window(), cards);
    return !cards.empty() && !cards.back()->linkIconView()->image().isEmpty() &&
           cards.back()->linkIconView()->image().name() != IMSLinkMessageCell::kShareIcon;
  })) << ui->describe();
  const auto card = cards.back();
  expectWhole(*card, "Classroom basics", "推荐学习：Classroom basics");
  // The card shows the cover at its own size: the same shape, and the same colours throughout.
  const plat::Image shown = card->linkIconView()->image();
  ASSERT_GT(shown.pixelWidth(), 0);
  EXPECT_EQ(shown.pixelWidth() * coverPicture.pixelHeight(), shown.pixelHeight() * coverPicture.pixelWidth());
  const auto shownColours = meanColours(shown), coverColours = meanColours(coverPicture);
  for (std::size_t i = 0; i < shownColours.size(); ++i)
    EXPECT_NEAR(shownColours[i], coverColours[i], 10)
        << "colour " << i << " of a 4 x 4 grid, channel " << i % 3;
}

}  // namespace
