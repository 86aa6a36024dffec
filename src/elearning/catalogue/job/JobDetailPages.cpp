/*
 * Builds the title bar and the horizontally paging area as two separate views; the screen puts
 * them together and keeps them in step. The delegate hears of a title selected by code as well as
 * of a tapped one. That is how a swipe reaches the screen: when the area comes to rest,
 * followSwipe selects a title, and the screen then notes the page.
 */
#include "elearning/catalogue/job/JobDetailPages.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/ui/ImageView.h"

namespace jobdetail {

std::shared_ptr<JWSegmentView> makePageBar(double width, std::vector<CBank> titles,
                                           const std::shared_ptr<JWSegmentDelegate>& delegate,
                                           long long selectedTag) {
  // Kept as a double so that the widths divide exactly: 320 points over three titles give 106.67
  // each. The list must hold at least one title, and its size is read before it is moved away
  // below.
  const double n = static_cast<double>(titles.size());
  const auto& colors = SkinManage::shareInstance()->colorScheme();
  JWSegmentView::Config config;
  config.m_position = 1;
  config.m_bgColor = colors.segbackgroundColor;
  config.m_btnSlideBgName = "segment_bg2.png";
  config.m_btnSlideColor = colors.segselectedColor;
  config.m_btnSlideSize = {width / n, 2};
  config.m_btnTitleColor = colors.segunselectedColor;
  config.m_btnSpace = 0;
  config.m_btnSize = {width / n, 30};
  config.m_btnPoint = {0, 0};
  config.m_btnBgPoint = {0, kBarHeight};
  auto bar = std::make_shared<JWSegmentView>(plat::Rect{{0, 5}, {width, kBarHeight}}, config);
  bar->setBackgroundColor(plat::Color::whiteColor());
  bar->setSegmentSelectDelegate(delegate);
  bar->setBtnMsgArray(std::move(titles));
  bar->showJWSegment();
  // Heard by the screen as a tap on the page already chosen, so nothing more happens.
  bar->setBtnSelect(selectedTag);
  bar->setBtnTitleColor(colors.segselectedColor, plat::kStateSelected);
  auto line = std::make_shared<plat::ImageView>(plat::Rect{{0, kBarHeight - 1}, {width, 0.5}});
  line->setImage(imageFrombundle("separator"));
  bar->addSubview(line);
  return bar;
}

std::shared_ptr<plat::ScrollView> makePageArea(plat::Rect frame, double pages,
                                               const std::shared_ptr<plat::ScrollViewDelegate>& delegate) {
  auto area = std::make_shared<plat::ScrollView>(frame);
  area->setContentSize({pages * frame.size.width, frame.size.height});
  area->setPagingEnabled(true);
  area->setShowsHorizontalScrollIndicator(false);
  area->setShowsVerticalScrollIndicator(false);
  area->setBounces(false);
  area->setDelegate(delegate);
  return area;
}

// With a width of 320, offset 0 selects 300, 320 selects 301 and 640 selects 302. An offset past
// the third page selects nothing, so the bar keeps its title.
void followSwipe(const plat::ScrollView& area, JWSegmentView& bar) {
  const double x = area.contentOffset().x;
  const double width = area.frame().size.width;
  if (x <= 0)
    bar.setBtnSelect(kIntroductionTag);
  else if (x <= width)
    bar.setBtnSelect(kCourseTag);
  else if (x <= 2 * width)
    bar.setBtnSelect(kExamTag);
}

}  // namespace jobdetail
