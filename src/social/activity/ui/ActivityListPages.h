#pragma once
// What the two activity list pages share: the load-more flag, the back button, the detail page
// opener and the toast.

#include <cstdint>
#include <memory>
#include <string>

namespace plat {
class ScrollView;
class ViewController;
class View;
}  // namespace plat

namespace activity_list_pages {

// The load-more control's no-more-data flag (when set, the control shows its text and does not load).
void setNoMoreData(plat::ScrollView& scrollView, bool noMore);
bool noMoreData(const plat::ScrollView& scrollView);
// The shared back image as left item, when the page is not the first of its stack.
void addBackButton(plat::ViewController& page);
// Pushes the detail page of the activity, hiding the bottom bar (nothing without a detail page).
void openDetail(plat::ViewController& page, std::int64_t activityId);
// A text HUD in the view, hidden after 1.5 s.
void toast(const std::shared_ptr<plat::View>& view, const std::string& text);

}  // namespace activity_list_pages
