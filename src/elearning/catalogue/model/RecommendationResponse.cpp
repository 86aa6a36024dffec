/*
 * These property tables give the framework the name and kind of each value in an answer. The
 * classes nest by name: a response lists rows, a row lists contents, and a content holds one data
 * object. The getters in the header read the values by the same strings, so a name changed in one
 * place alone still compiles but no longer matches.
 */
#include "elearning/catalogue/model/RecommendationResponse.h"

using appfw::PropertyKind;

const appfw::ActiveClass& RecommendationDataEntity::activeClass() {
  // The static is built on the first call and then shared; C++ runs that build once even when
  // threads arrive together.
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<RecommendationDataEntity>(
      "RecommendationDataEntity", &ActiveObject::activeClass(),
      {{"course_count", PropertyKind::Number},
       {"exam_count", PropertyKind::Number},
       {"total_hour", PropertyKind::Number},
       {"user_count", PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& RecommendationContentsEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<RecommendationContentsEntity>(
      "RecommendationContentsEntity", &ActiveObject::activeClass(),
      {{"channel", PropertyKind::Text},
       {"id", PropertyKind::Number},
       {"title", PropertyKind::Text},
       {"logo_url", PropertyKind::Text},
       {"zuqdescription", PropertyKind::Text},
       {"data", PropertyKind::Object, "RecommendationDataEntity"}});
  return cls;
}

const appfw::ActiveClass& RecommendationModelItemsEntity::activeClass() {
  // The kinds differ between the two ids: recommend_id is a number handed on as a raw value,
  // catalog_id is text.
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<RecommendationModelItemsEntity>(
      "RecommendationModelItemsEntity", &ActiveObject::activeClass(),
      {{"channel", PropertyKind::Text},
       {"recommend_id", PropertyKind::Number},
       {"title", PropertyKind::Text},
       {"catalog_id", PropertyKind::Text},
       {"catalog_title", PropertyKind::Text},
       {"link_sort_type", PropertyKind::Number},
       {"sort_number", PropertyKind::Number},
       {"contents", PropertyKind::List, "RecommendationContentsEntity"}});
  return cls;
}

const appfw::ActiveClass& RecommendationResponse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<RecommendationResponse>(
      "RecommendationResponse", &ActiveObject::activeClass(),
      {{"items", PropertyKind::List, "RecommendationModelItemsEntity"}});
  return cls;
}
