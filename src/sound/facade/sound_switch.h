#pragma once
// The player's sound setting, the facade's only tie to the game's records.

namespace dnsound_facade {

bool soundSwitchOn();

}  // namespace dnsound_facade
