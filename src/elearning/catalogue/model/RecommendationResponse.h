#pragma once
// The project's recommendation rows from the job service: each row a titled group of
// recommended trains, jobs and open courses with the link to its catalogue's full list.
// RecommendationResponse is a plain data object (every answer that maps is valid).

#include <memory>
#include <optional>
#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/catalogue/model/CatalogueValues.h"

class RecommendationDataEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& course_count() const { return value("course_count"); }
  const plat::Value& exam_count() const { return value("exam_count"); }
  const plat::Value& total_hour() const { return value("total_hour"); }
  const plat::Value& user_count() const { return value("user_count"); }
};

// One recommended item; `channel` "train", "job" or "other" (an open course) decides which
// detail screen opens for `id`.
class RecommendationContentsEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string channel() const { return value("channel").stringValue(); }
  const plat::Value& id() const { return value("id"); }
  std::string title() const { return value("title").stringValue(); }
  std::string logo_url() const { return value("logo_url").stringValue(); }
  std::string zuqdescription() const { return value("zuqdescription").stringValue(); }
  std::shared_ptr<RecommendationDataEntity> data() const {
    return value("data").as<RecommendationDataEntity>();
  }
};

// One recommendation row.
class RecommendationModelItemsEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string channel() const { return value("channel").stringValue(); }
  const plat::Value& recommend_id() const { return value("recommend_id"); }
  std::string title() const { return value("title").stringValue(); }
  std::string catalog_id() const { return value("catalog_id").stringValue(); }
  std::string catalog_title() const { return value("catalog_title").stringValue(); }
  // The sort order of the full-list link: 0, 1 or 2.
  const plat::Value& link_sort_type() const { return value("link_sort_type"); }
  const plat::Value& sort_number() const { return value("sort_number"); }
  std::optional<EntityList<RecommendationContentsEntity>> contents() const {
    return entityList<RecommendationContentsEntity>(value("contents"));
  }
};

class RecommendationResponse : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::optional<EntityList<RecommendationModelItemsEntity>> items() const {
    return entityList<RecommendationModelItemsEntity>(value("items"));
  }
};
