#pragma once
// The one bubble that shows a long-pressed system smiley enlarged above the finger: an 80 x 80
// image view floating in the key window, hidden between previews, with the smiley's image
// (played when it is animated) inside. Made on first use and forgotten by releaseView. Main
// thread only.

#include <memory>

#include "platform/ui/ImageView.h"

class QYVUIReviewSmileyView {
 public:
  static constexpr double kBubbleSide = 80;

  static std::shared_ptr<QYVUIReviewSmileyView> instance();
  // Releases the views of the instance when there is one, without making one.
  static void releaseIfMade();
  static void resetInstance();

  QYVUIReviewSmileyView() = default;
  ~QYVUIReviewSmileyView();

  // The bubble (kind 0: an image preview), made on first use and added hidden to the key window.
  std::shared_ptr<plat::ImageView> getReviewSmileyView(int kind);
  // The image view inside the bubble.
  std::shared_ptr<plat::ImageView> getSmileyImageView(int kind);
  // Removes both views and forgets them; the next preview makes them again.
  void releaseView();

  const std::shared_ptr<plat::ImageView>& bgImageView() const { return bgImageView_; }
  const std::shared_ptr<plat::ImageView>& floatImageView() const { return floatImageView_; }

 private:
  std::shared_ptr<plat::ImageView> bgImageView_;
  std::shared_ptr<plat::ImageView> floatImageView_;
};
