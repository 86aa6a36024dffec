#pragma once
// The global search's answers from the job service: the hits of one kind with the total of that
// kind (OtherSearchRes for open courses, TrainSearchRes for trains, JobSearchRes for jobs) and
// the three at once (GlobalSearchVO). GlobalSearchVO and OtherSearchRes are response objects
// (valid only when their Code is 0 or absent); the others are plain data objects.

#include <memory>
#include <optional>
#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/catalogue/model/CatalogueValues.h"
#include "elearning/shell/core/ResponeActiveObject.h"

// An open-course hit; the screens open it by `id`.
class SearchResCourse : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& id() const { return value("id"); }
  std::string title() const { return value("title").stringValue(); }
  std::string logo_url() const { return value("logo_url").stringValue(); }
  std::string zuqdescription() const { return value("zuqdescription").stringValue(); }
  const plat::Value& course_id() const { return value("course_id"); }
  const plat::Value& total_hour() const { return value("total_hour"); }
  const plat::Value& user_hour() const { return value("user_hour"); }
  const plat::Value& position() const { return value("position"); }
  const plat::Value& user_count() const { return value("user_count"); }
  // The answer's dictionaries as they came.
  const plat::Value& resources() const { return value("resources"); }
};

// A train hit (TrainInfo) or a job hit (SearchItem): the same fields.
class SearchItem : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& id() const { return value("id"); }
  std::string title() const { return value("title").stringValue(); }
  std::string logo_url() const { return value("logo_url").stringValue(); }
  std::string zuqdescription() const { return value("zuqdescription").stringValue(); }
  const plat::Value& position() const { return value("position"); }
  const plat::Value& user_count() const { return value("user_count"); }
  const plat::Value& course_count() const { return value("course_count"); }
  const plat::Value& exam_count() const { return value("exam_count"); }
  const plat::Value& total_hour() const { return value("total_hour"); }
};

class TrainInfo : public SearchItem {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};

class OtherSearchRes : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  // All hits of the kind, not only this page's.
  const plat::Value& count() const { return value("count"); }
  std::optional<EntityList<SearchResCourse>> items() const {
    return entityList<SearchResCourse>(value("items"));
  }
};

class TrainSearchRes : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& count() const { return value("count"); }
  std::optional<EntityList<TrainInfo>> items() const { return entityList<TrainInfo>(value("items")); }
};

class JobSearchRes : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& count() const { return value("count"); }
  std::optional<EntityList<SearchItem>> items() const { return entityList<SearchItem>(value("items")); }
};

class GlobalSearchVO : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::shared_ptr<JobSearchRes> jobs() const { return value("jobs").as<JobSearchRes>(); }
  std::shared_ptr<OtherSearchRes> others() const { return value("others").as<OtherSearchRes>(); }
  std::shared_ptr<TrainSearchRes> trains() const { return value("trains").as<TrainSearchRes>(); }
};
