/*
 * Checks the texts, image paths and base views that the lottery pages share, without a page or a
 * service. Errors are built by hand and passed to parseError while the log is captured, so both
 * the text and the log line of an unknown code are covered. Drawing is checked by making a
 * recording graphics context current and comparing the strokes it was given.
 */
#include <gtest/gtest.h>

#include "platform/ui/GraphicsContext.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/lottery/ui/LTBaseCell.h"
#include "social/lottery/ui/LTBaseViewController.h"
#include "social/lottery/ui/LTSeparateLineView.h"
#include "social/lottery/ui/LTUtil.h"
#include "support/LogCapture.h"

namespace {

// parseError finds the server's code and message in an info object stored in the error's user info
// under the key for non-2xx answers, so the error must be nested in just this way.
plat::Error serverError(const std::string& code, const std::string& message) {
  auto info = std::make_shared<VXRExtraErrorInfo>();
  info->code = code;
  info->message = message;
  return plat::Error("com.jw.vqj.oqx.error.url.domain", 400,
                     plat::Value::dictionary({{VXRURLStatusCodeNo2xxErrorKey, plat::Value(info)}}));
}

// Out-of-service codes pass on the server's message, while a missing item has a fixed text that
// ignores the "x". A server code that is not known is shown inside a general failure text and is
// the only case logged. A missing error reads like a lost network.
TEST(LTUtilTest, ErrorTextsFollowTheirOrder) {
  const std::string noNetwork = "网络不给力，请稍后再试";
  struct Case {
    std::optional<plat::Error> error;
    std::string text;
    bool logged;
  } const cases[] = {
      {plat::Error("AnyDomain", -1003), noNetwork, false},
      {serverError("LOTTERY/OUT_OF_SERVICE", "抽奖暂停"), "抽奖暂停", false},
      {serverError("PACK/OUT_OF_SERVICE", "背包维护中"), "背包维护中", false},
      {serverError("PACK/USER_ITEM_NOT_FOUND", "x"), "抽奖次数已用完", false},
      {serverError("LOTTERY/NEW", "x"), "操作失败（LOTTERY/NEW）", true},
      {plat::Error::withDescription("NSURLErrorDomain", -1001, "The request timed out."),
       "The request timed out.", false},
      {std::nullopt, noNetwork, false},
  };
  for (const auto& c : cases) {
    // A new capture for each case keeps one case's line out of the next one's count.
    LogCapture log;
    EXPECT_EQ(LTUtil::parseError(c.error), c.text);
    std::size_t lines = 0;
    for (const auto& line : log.lines())
      lines += line.message == "组件名: 抽奖, 未知错误code: LOTTERY/NEW" ? 1 : 0;
    EXPECT_EQ(lines, c.logged ? 1u : 0u) << c.text;
  }
}

TEST(LTUtilTest, RanksAndWinnerCountsHaveTheirTexts) {
  const char* const ranks[] = {"特等奖", "一等奖", "二等奖", "三等奖", "四等奖", "五等奖",
                               "六等奖", "七等奖", "八等奖", "九等奖", "十等奖", "纪念奖"};
  for (std::uint64_t rank = 0; rank <= 11; ++rank)
    EXPECT_EQ(LTUtil::decodeRankToString(rank), ranks[rank]) << rank;
  // Ranks beyond the table share the last text, the one for 11.
  EXPECT_EQ(LTUtil::decodeRankToString(1000), "纪念奖");
  EXPECT_EQ(LTUtil::decodePersonCountToString(0), "暂无人中奖");
  // 99 is the last count given exactly; from 100 on the text stays at "99+".
  EXPECT_EQ(LTUtil::decodePersonCountToString(99), "99人中奖");
  EXPECT_EQ(LTUtil::decodePersonCountToString(100), "99+人中奖");
}

TEST(LTUtilTest, LocalizedImagesComeFromTheLanguageFolderOfTheTexts) {
  EXPECT_EQ(LTUtil::localizedImageName("lottery_title.png"),
            "LotteryComponentBundle.bundle/zh-Hans.lproj/lottery_title.png");
}

class StrokeRecorder : public plat::GraphicsContext {
 public:
  void moveTo(plat::Point p) override { points.push_back(p); }
  void lineTo(plat::Point p) override { points.push_back(p); }
  void setStrokeColor(const plat::Color& c) override { stroke = c; }
  void setLineWidth(double w) override { width = w; }
  void setLineDash(const std::vector<double>& p, double ph) override {
    pattern = p;
    phase = ph;
  }
  void strokePath() override { ++strokes; }
  std::vector<plat::Point> points;
  std::optional<plat::Color> stroke;
  double width = 0;
  std::vector<double> pattern;
  // Starts at -1 so that a phase of 0 can only come from a setLineDash call.
  double phase = -1;
  int strokes = 0;
};

TEST(LTUtilTest, CellsDrawOneDashedLineAlongTheirBottomWhenAsked) {
  LTBaseCell cell(plat::Rect{{0, 0}, {320, 60}}, "record");
  EXPECT_EQ(cell.selectionStyle(), plat::TableViewCell::SelectionStyle::None);
  EXPECT_EQ(cell.reuseIdentifier(), "record");
  ASSERT_EQ(cell.backgroundView(), cell.separateLineView());
  EXPECT_TRUE(cell.backgroundView()->isHidden());
  cell.setIsHasSeparateLine(true);
  EXPECT_FALSE(cell.backgroundView()->isHidden());

  StrokeRecorder context;
  {
    // The recorder is the current context only inside this block.
    plat::GraphicsContext::Scope scope(context);
    cell.separateLineView()->drawRect(plat::Rect{{0, 0}, {320, 60}});
  }
  EXPECT_EQ(context.strokes, 1);
  EXPECT_EQ(context.points, (std::vector<plat::Point>{{0, 59}, {320, 59}}));
  EXPECT_EQ(context.width, 2);
  EXPECT_EQ(context.pattern, (std::vector<double>{2, 2}));
  EXPECT_EQ(context.phase, 0);
  EXPECT_EQ(context.stroke, plat::Color::rgb255(0xE5, 0xE5, 0xE5));

  EXPECT_FALSE(LTBaseViewController().shouldAutorotate());
}

}  // namespace
