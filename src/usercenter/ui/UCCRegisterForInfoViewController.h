#pragma once
// The page that asks for a nickname and stores it at the user centre. Right after a
// registration (loginName and password set) nobody is signed in yet: the page signs in, stores
// the nickname and announces the sign-in once (the container's sign-in event, then
// "uc_on_login_success" with the uid), also when the nickname could not be stored, so the rest
// of the app starts for the new session. Opened through its address by a signed-in user it only
// stores the nickname and goes back. The signed-in user and the user-information cache carry a
// stored nickname at once.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "usercenter/ui/UCCBaseViewController.h"

class UCComponent;
class UCCurrentUser;

class UCCRegisterForInfoViewController : public UCCBaseViewController {
 public:
  static constexpr const char* kEmptyNickNameNotice = "请输入新的昵称哦";
  static constexpr double kSuccessNoticeSeconds = 1.5;

  std::string className() const override { return "UCCRegisterForInfoViewController"; }

  // Makes this page the component's complete-information page (the other page makers stay).
  static void registerAsCompleteInfoPage();

  const std::optional<std::string>& loginName() const { return loginName_; }
  void setLoginName(std::optional<std::string> name) { loginName_ = std::move(name); }
  const std::optional<std::string>& password() const { return password_; }
  void setPassword(std::optional<std::string> password) { password_ = std::move(password); }
  const std::shared_ptr<plat::TextField>& nickNameTextField() const { return nickNameTextField_; }
  const std::shared_ptr<plat::Button>& nextBtn() const { return nextBtn_; }
  const std::shared_ptr<plat::ProgressHUD>& hud() const { return hud_; }
  // Holds the form, below the navigation bar.
  const std::shared_ptr<plat::View>& contentView() const { return contentView_; }
  // Whether this page has announced a sign-in it made.
  bool announced() const { return announced_; }

  static std::shared_ptr<UCComponent> uccomponent();
  static std::optional<std::string> orgName();

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

  void submitUserInfo();
  void doBack();
  static void updateCachedUserInfoWithNicknam(const std::string& nickName);
  void handleLoginSuccess(const std::shared_ptr<UCCurrentUser>& user);

 private:
  void updateSignedInNickName(const std::string& nickName);
  void signInAndUpdate(const std::string& nickName);

  std::optional<std::string> loginName_;
  std::optional<std::string> password_;
  std::shared_ptr<plat::View> contentView_;
  std::shared_ptr<plat::TextField> nickNameTextField_;
  std::shared_ptr<plat::Button> nextBtn_;
  std::shared_ptr<plat::ProgressHUD> hud_;
  bool announced_ = false;
};
