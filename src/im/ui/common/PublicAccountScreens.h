#pragma once
// Puts the coordinator's detail page into the IM component's screen slot, so the component's own
// pages (the QR-code assistant) open an account through the same builder as the public-account
// pages: the subscribed copy when the user follows the account. Called once at start-up.

void installPublicAccountScreens();
