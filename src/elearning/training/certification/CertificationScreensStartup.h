#pragma once
// Registers the certification screens with the class factory, so the train screen, the course
// home and the all-study pager get them by class name.

void trainingCertificationStartup();
