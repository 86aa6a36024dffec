/*
 * Builds a drop-down list whose rows mirror one flat key vector, menu entries first and circles
 * after them. A reload rebuilds keys and rows together, so a row's index is also its key's index.
 * A row tap and a touch that ends on the view itself both go through choose(), which closes the
 * list and then tells the delegate.
 */
#include "social/microblog/home/MicroblogDropDownSelectView.h"

MicroblogDropDownSelectView::MicroblogDropDownSelectView(plat::Rect frame) : plat::View(frame) {
  setBackgroundColor(plat::Color::white(0, 0.3));
}

void MicroblogDropDownSelectView::reloadWithMenu(const std::vector<MeMypageItemInfo>& menu,
                                                 const std::vector<MicroblogServiceInfo>& circles,
                                                 plat::Point contentOrigin) {
  for (const auto& row : rows_)
    row->removeFromSuperview();
  rows_.clear();
  keys_.clear();
  origin_ = contentOrigin;
  for (const auto& item : menu)
    keys_.emplace_back(item);
  for (const auto& circle : circles)
    keys_.emplace_back(circle);
  // Needs the view to be owned by a shared_ptr already, so a reload can't run from the
  // constructor.
  const auto self = std::static_pointer_cast<MicroblogDropDownSelectView>(plat::Object::shared_from_this());
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    // Rows stack downwards from the origin: with y 64, row 2 starts at 64 + 44 * 2 = 152.
    auto row = std::make_shared<plat::Button>(plat::Rect{
        contentOrigin.x, contentOrigin.y + kRowHeight * static_cast<double>(i), kRowWidth, kRowHeight});
    row->setBackgroundColor(plat::Color::white(1));
    const auto& key = keys_[i];
    row->setTitle(std::holds_alternative<MeMypageItemInfo>(key)
                      ? std::get<MeMypageItemInfo>(key).itemName
                      : std::get<MicroblogServiceInfo>(key).serviceName);
    row->addTarget(
        [weak = std::weak_ptr<MicroblogDropDownSelectView>(self), i](plat::Control&) {
          const auto view = weak.lock();
          if (view && i < view->keys_.size()) {
            // Copied, because the delegate may reload the list and clear keys_ while it still uses
            // the key.
            const MicroblogTimelineKey chosen = view->keys_[i];
            view->choose(&chosen);
          }
        },
        plat::kTouchUpInside);
    addSubview(row);
    rows_.push_back(row);
  }
}

void MicroblogDropDownSelectView::choose(const MicroblogTimelineKey* key) {
  // Removal may drop the last other reference to the view, and delegate_ is read after it.
  const auto keep = plat::Object::shared_from_this();
  removeFromSuperview();
  const auto delegate = delegate_.lock();
  if (!delegate) return;
  if (key) delegate->switchPageWithKey(*key);
  delegate->onRemoveFromeSuperView();
}

void MicroblogDropDownSelectView::touchesEnded(const plat::TouchSet& touches, const plat::Event& event) {
  plat::View::touchesEnded(touches, event);
  choose(nullptr);
}
