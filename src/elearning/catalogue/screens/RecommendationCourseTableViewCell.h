#pragma once
// One recommended open course in a recommendation list, from the interface resource
// "RecommendationCourseTableViewCell" of the component bundle: picture, title, description, learner count and
// class hours.

#include <memory>
#include <string>

#include "elearning/catalogue/screens/RecommendationItemCell.h"

class RecommendationCourseTableViewCell : public RecommendationItemCell {
 public:
  static constexpr const char* kNibName = "RecommendationCourseTableViewCell";

  std::string className() const override { return "RecommendationCourseTableViewCell"; }

  // The last top-level object of the interface resource; the identifier is not used. Nothing
  // when the resource is not registered.
  static std::shared_ptr<RecommendationCourseTableViewCell> cellWithReuseIdentifier(
      const std::string& identifier);
  static void registerNib();

  std::shared_ptr<plat::Label> classHourLabel() const { return classHourLabel_.lock(); }

 private:
  std::weak_ptr<plat::Label> classHourLabel_;
};
