#pragma once
// What the information page of a job's or a train's detail tells its host: vertical swipes and
// taps on the train's learners and ranking buttons. A host that is a BaseViewController also
// lends its navigation controller to the evaluation screens the page opens.

class JobInfoViewDelegate {
 public:
  virtual ~JobInfoViewDelegate() = default;
  virtual void JobCourse_up() {}
  virtual void JobCourse_down() {}
  virtual void showTrainRankButtonClick() {}
  virtual void showTrainLearnerButtonClick() {}
};
