#pragma once
// Where the project model hands the current project to the share manager, which builds the web
// links of its shares from the project's "web_domain" and "domain". The hook keeps the last
// project handed over for the life of the process (an empty project when the cache had none),
// so a share manager made later starts from it; one made earlier installs a receiver and hears
// every later hand-over. Main thread only.

#include <functional>
#include <memory>

class ProjectVo;

class ZUQShareProjectHook {
 public:
  using Receiver = std::function<void(const std::shared_ptr<ProjectVo>& project)>;

  // Keeps the project (nullptr for none) and passes it to the receiver.
  static void setProjectObj(std::shared_ptr<ProjectVo> project);
  static std::shared_ptr<ProjectVo> projectObj();
  // The one receiver (an empty function removes it).
  static void setReceiver(Receiver receiver);

 private:
  static void reset();
};
