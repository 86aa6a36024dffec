#pragma once
// One recommended train in a recommendation list, from the interface resource
// "RecommendationTrainTableViewCell" of the component bundle: picture, title, description, learner count and
// course count.

#include <memory>
#include <string>

#include "elearning/catalogue/screens/RecommendationItemCell.h"

class RecommendationTrainTableViewCell : public RecommendationItemCell {
 public:
  static constexpr const char* kNibName = "RecommendationTrainTableViewCell";

  std::string className() const override { return "RecommendationTrainTableViewCell"; }

  // The last top-level object of the interface resource; the identifier is not used. Nothing
  // when the resource is not registered.
  static std::shared_ptr<RecommendationTrainTableViewCell> cellWithReuseIdentifier(
      const std::string& identifier);
  static void registerNib();

  std::shared_ptr<plat::Label> courseCountLabel() const { return courseCountLabel_.lock(); }

 private:
  std::weak_ptr<plat::Label> courseCountLabel_;
};
