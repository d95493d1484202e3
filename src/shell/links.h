#pragma once
// Addresses the game opens outside itself; settings of the build.
namespace links {

// The app's details page in the store, by its package identifier.
const char* storePage();
// The maker's support page for this game.
const char* supportPage();

}  // namespace links
