#pragma once
// The base of the e-learning models. A model names the response class it asks for
// (entityClassLevel1, set in load) and is the responder of its routines: each report reaches its
// own ApiRoutine first, then its observers in the order they were added, then, on success,
// saveCache (appfw::Model). Observers are not owned. Destroying a model cancels its requests and
// runs unload, which forgets the response class name.
//
// Cache keys: the MD5 digest (32 upper-case hexadecimal digits) of the UTF-8 text of the parts
// joined by "&" — the model's class name, the account (lastLoginAccount below) and, for project
// data, the configured project id.
//
// A model that reports study (time read or watched, a span of video, an exercise or exam handed
// in) says so with reportsStudy: every success it hears is then told to all pages that show a
// resource's state, hours or study lists ("CourseCenter_courseProcessChange"), after the model
// and its observers have heard it. This is the one place a study report is settled, so a page
// asks again once the server has what was studied, not while the report is still on its way.
//
// A list model says which of its answers answer the list's first page (answersFirstPage); the
// first page's state (firstPageLoad) follows every report of them before the model and its
// observers hear it, so a list view reads whether its list loaded, never loaded or failed, and
// a failed first page is sent again as it was when the network returns. A first page its model
// refused to send (TextLimit) leaves the state as it stood.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "appframework/Model.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/FirstPageLoad.h"

class BaseModel : public appfw::Model {
 public:
  static constexpr const char* kLastLoginAccountKey = "lastLoginAccount";
  static constexpr const char* kStudyProgressChanged = "CourseCenter_courseProcessChange";

  const std::string& entityClassLevel1() const { return entityClassLevel1_; }
  void setEntityClassLevel1(std::string name) { entityClassLevel1_ = std::move(name); }

  void unload() override { entityClassLevel1_.clear(); }
  void receiveMessage(appfw::Message& message) override;
  virtual bool reportsStudy() const { return false; }

  // Where the list's first page stands (never loaded for a model that is no list).
  const FirstPageLoad& firstPageLoad() const { return firstPageLoad_; }
  // A first page that is not asked for want of a network: the list has not loaded, and `ask`
  // asks for it when the network returns.
  void firstPageNotAsked(std::function<void()> ask);

  // The model's own class name (cache keys start with it).
  virtual std::string modelClassName() const { return "BaseModel"; }

  // The account every account-keyed cache and key of the module reads: the person signed in to
  // the app (her user name, her uid when she has none), whatever the store holds, so that no
  // cache of the person before is read or written for her, whether or not a study screen was
  // opened and whether or not the store took the key; with nobody signed in to the app, the
  // stored "lastLoginAccount" (the module's own sign-in screens write it).
  static std::string lastLoginAccount();
  // The signed-in person's account, or nothing when nobody is signed in to the app.
  static std::optional<std::string> signedInAccount();
  // At every sign-in (and when the study home opens): stores the person's account under
  // "lastLoginAccount" (for the sign-in screens and a later run) and remembers the one stored
  // before.
  static void followSignIn();
  // The account stored before the last followSignIn of the person signed in ("" for none); the
  // stored one when none of hers was heard.
  static std::string accountBeforeSignIn();
  static void resetForTesting();
  static std::string cacheKeyOf(std::initializer_list<std::string> parts);
  // modelClassName, lastLoginAccount and the configured project id.
  std::string projectCacheKey() const;

 protected:
  BaseModel() = default;

  // Whether the report is one of this model's response class, and the routine behind it.
  ::ApiRoutine* ownRoutine(appfw::Message& message) const;
  // Whether the routine, one of the model's own, asks for the list's first page (a list model
  // says so; no other model has one).
  virtual bool answersFirstPage(const ::ApiRoutine& /*routine*/) const { return false; }
  // Whether the routine asks from the list's start: its offset parameter is missing or at most 0.
  static bool asksFromStart(const ::ApiRoutine& routine, const std::string& offsetParam);

 private:
  void followFirstPage(appfw::Message& message);

  std::string entityClassLevel1_;
  FirstPageLoad firstPageLoad_;
};

class SinglePageModel : public BaseModel {
 public:
  bool loaded() const { return loaded_; }
  void setLoaded(bool loaded) { loaded_ = loaded; }
  // Starts the model's call; nothing in the base.
  virtual void firstPage() {}

  std::string modelClassName() const override { return "SinglePageModel"; }

 protected:
  SinglePageModel() = default;

 private:
  bool loaded_ = false;
};

class MultiPageModel : public SinglePageModel {
 public:
  virtual void prevPage() {}
  virtual void nextPage() {}

  std::string modelClassName() const override { return "MultiPageModel"; }

 protected:
  MultiPageModel() = default;
};
