#pragma once
// Makes the public-account pages real: the coordinator's detail and discovery pages (by class
// name) and the IM component's slots for the subscribed list and discovery. The app calls it
// once at start-up, before the coordinator is first used; tests call it after each reset.

void installPublicAccountPageScreens();
