#pragma once
// What the course page of a job's or a train's detail tells its host: a tapped course (its row)
// and a vertical swipe up or down.

class JobCourse_Delegate {
 public:
  virtual ~JobCourse_Delegate() = default;
  virtual void JobCourse_up() {}
  virtual void JobCourse_down() {}
  virtual void pushCourseMain(long row) { (void)row; }
};
