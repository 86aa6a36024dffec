#pragma once
// A row of five stars for a 1-5 score, in three sizes: 1 medium with half stars, 2 small, 3 large
// and tappable (for writing an evaluation: it always starts at 5). A star is full when the score
// passes it by more than a half, half (type 1 only) when by a half or less. A tap redraws the
// stars up to the tapped one and reports its score; the view keeps no score of its own.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

class EvaluationView : public plat::View {
 public:
  using StarClick = std::function<void(const plat::Value& score)>;

  // The stars for the type and score (a number; none or anything else counts 0).
  static std::shared_ptr<EvaluationView> create(plat::Rect frame, long long viewType,
                                                const plat::Value& score, StarClick clickEvent = nullptr);
  EvaluationView(plat::Rect frame, long long viewType);
  // An average score as the evaluation summaries show it: one decimal ("4.3" for 4.333...).
  static std::string averageText(const plat::Value& score);
  std::string className() const override { return "EvaluationView"; }

  // Score = the star's tag + 1: the stars redraw for it and starClick hears it.
  void starButtonClick(plat::Button& star);
  // Stars with a tag up to `index` full, the others empty.
  void updateStarButtonState(long long index);

  const std::vector<std::shared_ptr<plat::Button>>& btnArr() const { return btnArr_; }
  const std::string& fullStarImageName() const { return fullStarImageName_; }
  const std::string& halfStarImageName() const { return halfStarImageName_; }
  const std::string& emptyStarImageName() const { return emptyStarImageName_; }
  long long viewType() const { return viewType_; }
  const StarClick& starClick() const { return starClick_; }

 private:
  void buildStars(double score);

  StarClick starClick_;
  std::vector<std::shared_ptr<plat::Button>> btnArr_;
  std::string fullStarImageName_;
  std::string halfStarImageName_;
  std::string emptyStarImageName_;
  long long viewType_ = 0;
  plat::Size starSize_;
  double gap_ = 0;
};
