#pragma once
// The app's explicit start-up: what each module needs before anything else runs (the classes
// the component declarations may name, registered with the class factory by their names, and
// the hooks that join modules which cannot see each other).

class KQPAppStartup {
 public:
  // Idempotent.
  static void registerClasses();
  // What the process does before any component starts: the session bridge, the service clients'
  // production bases (registered for signing) and the classes. Idempotent.
  // Also has the person told, once for each store file found damaged and started afresh.
  static void startModules();
  static constexpr const char* kDamagedStoreTip =
      "本地数据文件已损坏，已另存一份并重建，部分记录将从服务器重新获取";
  // What the login page does once a user is signed in: a fresh main tab shell becomes the
  // window's root, its pages made for the signed-in user. For sign-ins made without the login
  // page (the --user option).
  static void showMainPage();
};
