#pragma once
// The training models over a fresh e-learning core serving from the loopback server (main
// service under "/main", job service under "/job", project "P1"), signed in to no account but
// "lastLoginAccount" set, with a screen that observes the models.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "appframework/Model.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "elearning/training/model/TrainingModels.h"
#include "platform/files/UserDefaults.h"

class TrainingModelTest : public ElearningCoreTest {
 protected:
  TrainingModelTest() {
    serveFromLoopback();
    TrainingModels::start();
    setAccount("ann");
  }

  static std::string stored(const std::string& key) {
    return plat::UserDefaults::standard()->stringForKey(key);
  }

  template <class M>
  std::shared_ptr<M> make() {
    return appfw::Model::modelWithObserver<M>(screen);
  }

  bool settleAll() { return ElearningCoreTest::settle(); }

  // The fields of a POST's multipart body and its query.
  static std::map<std::string, std::string> fields(const LoopbackHttpRequest& request) {
    std::map<std::string, std::string> out(request.params.begin(), request.params.end());
    for (const auto& part : request.parts)
      out[part.name] = part.content;
    return out;
  }

  std::shared_ptr<RecordingResponder> screen = std::make_shared<RecordingResponder>();
};
