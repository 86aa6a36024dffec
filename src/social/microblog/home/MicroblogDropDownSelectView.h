#pragma once
// The home page's timeline drop-down: the menu entries, then the user's circles, one row each,
// under the navigation bar. Choosing a row, or tapping outside the list, closes it and tells
// the delegate. The least the home page needs; the rows are plain buttons.

#include <memory>
#include <variant>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "social/me/sdk/MeModels.h"
#include "social/microblog/service/MicroblogServiceInfo.h"

// A timeline of the home page: a menu entry or a circle.
using MicroblogTimelineKey = std::variant<MeMypageItemInfo, MicroblogServiceInfo>;

class MicroblogDropDownSelectViewDelegate {
 public:
  virtual ~MicroblogDropDownSelectViewDelegate() = default;
  virtual void onRemoveFromeSuperView() {}
  virtual void switchPageWithKey(const MicroblogTimelineKey&) {}
};

class MicroblogDropDownSelectView : public plat::View {
 public:
  static constexpr double kRowHeight = 44;
  static constexpr double kRowWidth = 120;

  explicit MicroblogDropDownSelectView(plat::Rect frame = {});
  std::string className() const override { return "MicroblogDropDownSelectView"; }

  void setDelegate(std::weak_ptr<MicroblogDropDownSelectViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  void reloadWithMenu(const std::vector<MeMypageItemInfo>& menu,
                      const std::vector<MicroblogServiceInfo>& circles, plat::Point contentOrigin);
  const std::vector<MicroblogTimelineKey>& keys() const { return keys_; }
  const std::vector<std::shared_ptr<plat::Button>>& rows() const { return rows_; }
  plat::Point contentOrigin() const { return origin_; }

  // Closes the list; `key` chosen, or none for a tap outside it.
  void choose(const MicroblogTimelineKey* key);
  void touchesEnded(const plat::TouchSet& touches, const plat::Event& event) override;

 private:
  std::weak_ptr<MicroblogDropDownSelectViewDelegate> delegate_;
  std::vector<MicroblogTimelineKey> keys_;
  std::vector<std::shared_ptr<plat::Button>> rows_;
  plat::Point origin_;
};
