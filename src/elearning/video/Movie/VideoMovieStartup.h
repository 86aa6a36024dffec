#pragma once
// The player screen's start-up step, made once by the process entry (and by tests) after the
// player widgets' own: registers "MovieViewCtrl" with the class factory, by which the course home
// and the download screen open it.
void elearningVideoMovieStartup();
