#pragma once
// Copies the base addresses of the IM REST services of the current environment into the
// process-wide settings the contact resources read. The IM services run it when they are set up,
// so a change of environment reaches the resources at the next set-up.

class MyFriendsUri {
 public:
  static void setup();
};
