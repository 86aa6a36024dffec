#pragma once
// The page bar and the paging area that a job's and a train's detail screens share: the bar of
// page titles (introduction, courses and, where shown, exams) over an area that pages
// horizontally, the bar following the learner's swipes. The screens choose the titles, fill the
// pages and decide which page opens.

#include <memory>
#include <vector>

#include "elearning/shell/ui/CBank.h"
#include "elearning/shell/ui/JWSegmentView.h"
#include "platform/ui/ScrollView.h"

namespace jobdetail {

// Tags of the bar's titles, in page order.
inline constexpr long long kIntroductionTag = 300;
inline constexpr long long kCourseTag = 301;
inline constexpr long long kExamTag = 302;
inline constexpr double kBarHeight = 38;

// The bar of `width` at the top of the detail cell, with a separator line under it. The title
// tagged `selectedTag` is selected (one the bar lacks selects none).
std::shared_ptr<JWSegmentView> makePageBar(double width, std::vector<CBank> titles,
                                           const std::shared_ptr<JWSegmentDelegate>& delegate,
                                           long long selectedTag);
// The paging area, `pages` frames wide, reporting its scrolling to `delegate`.
std::shared_ptr<plat::ScrollView> makePageArea(plat::Rect frame, double pages,
                                               const std::shared_ptr<plat::ScrollViewDelegate>& delegate);
// Selects the bar's title of the page the area came to rest on.
void followSwipe(const plat::ScrollView& area, JWSegmentView& bar);

}  // namespace jobdetail
