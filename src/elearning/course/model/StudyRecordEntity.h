#pragma once
// What a learner has done in one course, as the study record shows it: the course's catalogue
// entries (StudyRecordEntity), each with its resources and the learner's record of each
// (StudyResourceRecordEntity: last view, status, medal). Server times are texts
// "/Date(<ms>)/"; "/Date(43200000)/" as a medal date stands for no date. Sub-entries (Children)
// stay as they arrived.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/ResponeActiveObject.h"

class StudyResourceMedalEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& ID() const { return value("ID"); }
  const plat::Value& CourseID() const { return value("CourseID"); }
  const plat::Value& AuthID() const { return value("AuthID"); }
  std::string Title() const { return value("Title").stringValue(); }
  std::string Img() const { return value("Img").stringValue(); }
  std::string MedalDate() const { return value("MedalDate").stringValue(); }
  // 1: the resource counts as finished.
  const plat::Value& AuthState() const { return value("AuthState"); }
};

class StudyResourceRecordEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Id() const { return value("Id"); }
  std::string Title() const { return value("Title").stringValue(); }
  const plat::Value& Type() const { return value("Type"); }
  const plat::Value& Size() const { return value("Size"); }
  const plat::Value& Duration() const { return value("Duration"); }
  const plat::Value& RatedSeconds() const { return value("RatedSeconds"); }
  const plat::Value& Status() const { return value("Status"); }
  std::string LastViewTime() const { return value("LastViewTime").stringValue(); }
  // None when the resource has no medal.
  std::shared_ptr<StudyResourceMedalEntity> MedalHistory() const {
    return value("MedalHistory").as<StudyResourceMedalEntity>();
  }
};

class StudyRecordEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& CatalogId() const { return value("CatalogId"); }
  std::string Title() const { return value("Title").stringValue(); }
  const plat::Value& Children() const { return value("Children"); }
  std::vector<std::shared_ptr<StudyResourceRecordEntity>> Resources() const;
};

class StudyRecordResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::vector<std::shared_ptr<StudyRecordEntity>> Data() const;
};
