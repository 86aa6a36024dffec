#pragma once
// The trains the signed-in learner has joined, from the main service ("v1/<project>/train/list",
// the routine's default POST), kept in answer order and stored per account (key
// "<lastLoginAccount>,TrainListModel", neither digested nor per project; class
// EntityTrainList2), with the lookups the screens decide by: a train by id, how many are still
// running and which running one comes first.
//
// Callers create the model (with the screen as observer when it asks the server), call
// loadCache for the stored list, then getTrainData. A failed or cancelled call changes nothing;
// a success replaces the list (an empty answer empties it) and stores it. A new request cancels
// a queued or running one of any instance.

#include <cstddef>
#include <memory>
#include <string>

#include "elearning/catalogue/model/EntityTrainList2.h"
#include "elearning/shell/core/BaseModel.h"

class TrainListModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "EntityTrainList1";

  std::string modelClassName() const override { return "TrainListModel"; }

  void load() override;
  void getTrainData();

  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const;
  // Replaces the list with the stored one (empty when none is stored).
  void loadCache() override;
  void saveCache() override;
  // Empties the list and removes the stored one.
  void clearCache() override;
  // Whether the list is the learner's, stored or answered: an empty list that is not known says
  // nothing about his trains (a first start offline), one that is known says he has none.
  bool isKnown() const { return known_; }

  // The first train whose TargetId is the same number; nothing for a null id or no match.
  std::shared_ptr<EntityTrainList2> getTrain(const plat::Value& trainId) const;
  std::size_t getNotEndtTrainCount() const;
  std::size_t getEndtTrainCount() const;
  std::shared_ptr<EntityTrainList2> getFirstNotEndtTrain() const;

  EntityList<EntityTrainList2>& contentArray() { return contentArray_; }
  const EntityList<EntityTrainList2>& contentArray() const { return contentArray_; }
  void setContentArray(EntityList<EntityTrainList2> list) { contentArray_ = std::move(list); }
  const std::shared_ptr<EntityTrainList1>& dataLevel1() const { return dataLevel1_; }
  void setDataLevel1(std::shared_ptr<EntityTrainList1> answer) { dataLevel1_ = std::move(answer); }

 protected:
  // The trains come whole: each of their answers is the first page.
  bool answersFirstPage(const ::ApiRoutine& /*routine*/) const override { return true; }

 private:
  EntityList<EntityTrainList2> contentArray_;
  std::shared_ptr<EntityTrainList1> dataLevel1_;
  bool known_ = false;
};
