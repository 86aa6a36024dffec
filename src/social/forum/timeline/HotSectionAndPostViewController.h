#pragma once
// The forum's hot page: the hot sections and the hot posts side by side in a paged scroll view
// under a two-segment control, and a third position with no segment that holds only the list
// table of one section's same-city posts. The user cannot scroll the container: positions
// change through the segments and changeIndex. Each child is made when its position is first
// shown, takes the page's bottom-bar setting and is then kept; the page itself loads nothing.
//
// The hot sections page comes from the forum's screens ("HotSectionViewController"), so this
// module need not link the section lists; its refresh goes through ForumIndexedPage when the
// page answers it, else through its table's pull-to-refresh.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "social/forum/timeline/ForumPagedPage.h"

class HotPostViewController;
class TheSameCityPostViewController;

class HotSectionAndPostViewController : public ForumPagedPage {
 public:
  static constexpr const char* kHotSectionTitleKey = "HotSectionAndPostViewController.HotSectionTitle";
  static constexpr const char* kHotPostTitleKey = "HotSectionAndPostViewController.HotPostTitle";
  static constexpr const char* kHotSectionClass = "HotSectionViewController";
  static constexpr const char* kSameCitySectionId = "68199203-5467-414c-b811-1f8150e5cea9";
  static constexpr std::int64_t kSameCityCode = 350500;

  std::string className() const override { return "HotSectionAndPostViewController"; }

  // The section and city of the third position; set before it is first shown.
  const std::string& sameCitySectionId() const { return sameCitySectionId_; }
  void setSameCitySectionId(std::string id) { sameCitySectionId_ = std::move(id); }
  std::int64_t sameCityCode() const { return sameCityCode_; }
  void setSameCityCode(std::int64_t code) { sameCityCode_ = code; }

  // 0, 1 and 2 have a child (the control ignores 2 and above in changeIndex).
  void showViewAtIndex(std::int64_t index) override;
  void refreshTableView() override;

  // The children, made on first call; the hot sections child is none when no such screen is
  // registered. The same-city getter places that list's table in the third page on every call.
  const plat::ViewControllerPtr& hotSectionViewController();
  const std::shared_ptr<HotPostViewController>& hotPostViewController();
  const std::shared_ptr<TheSameCityPostViewController>& theSameCityPostViewController();
  bool hasHotSection() const { return hotSectionViewController_ != nullptr; }
  bool hasHotPost() const { return hotPostViewController_ != nullptr; }
  bool hasTheSameCity() const { return theSameCityPostViewController_ != nullptr; }

 protected:
  std::vector<std::string> segmentTitles() const override;
  // The user cannot scroll the container.
  void configureContentScrollView(plat::ScrollView& scrollView) override;

 private:
  plat::ViewControllerPtr hotSectionViewController_;
  std::shared_ptr<HotPostViewController> hotPostViewController_;
  std::shared_ptr<TheSameCityPostViewController> theSameCityPostViewController_;
  std::string sameCitySectionId_ = kSameCitySectionId;
  std::int64_t sameCityCode_ = kSameCityCode;
};
