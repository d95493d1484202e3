#pragma once
// Host side of the asset manager stand-in (no platform call): the desktop host
// and the tests make a manager over a folder; on a device the activity hands one over.

#include <android/asset_manager.h>

// An asset manager over the folder `root`.
// The manager lives until verdanell_asset_manager_destroy; null when root is
// not a readable folder.
AAssetManager* verdanell_asset_manager_create(const char* root);
void verdanell_asset_manager_destroy(AAssetManager* mgr);
