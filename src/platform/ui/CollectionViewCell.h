#pragma once
// A collection item's view (and the reusable base of supplementary views): a content view for
// the item's own subviews, background views, selected and highlighted states, a reuse
// identifier; prepareForReuse runs before a queued view is handed out again.

#include <string>

#include "platform/ui/View.h"

namespace plat {

class CollectionReusableView : public View {
 public:
  explicit CollectionReusableView(Rect frame = {}) : View(frame) {}
  std::string className() const override { return "CollectionReusableView"; }
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  void setReuseIdentifier(std::string id) { reuseIdentifier_ = std::move(id); }
  virtual void prepareForReuse() {}

 private:
  std::string reuseIdentifier_;
};

class CollectionViewCell : public CollectionReusableView {
 public:
  explicit CollectionViewCell(Rect frame = {});
  std::string className() const override { return "CollectionViewCell"; }

  ViewPtr contentView() const { return contentView_; }
  ViewPtr backgroundView() const { return backgroundView_; }
  void setBackgroundView(ViewPtr view);
  ViewPtr selectedBackgroundView() const { return selectedBackgroundView_; }
  void setSelectedBackgroundView(ViewPtr view);
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

  void layoutSubviews() override;

 private:
  ViewPtr contentView_;
  ViewPtr backgroundView_;
  ViewPtr selectedBackgroundView_;
  bool selected_ = false;
  bool highlighted_ = false;
};

using CollectionViewCellPtr = std::shared_ptr<CollectionViewCell>;

}  // namespace plat
