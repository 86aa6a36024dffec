#pragma once
// Puts the conference files page into the IM component's screen slot (the container page
// "cnf_file"). The app calls it once at start-up; tests call it after each reset.

void installConferenceScreens();
