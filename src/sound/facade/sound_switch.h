#pragma once
// The player's sound switch as the settings last told it: the facade is told
// rather than reading the records, so the sound engine sits below them.
// On until told otherwise; safe from any thread.

namespace dnsound_facade {

void setSoundSwitch(bool on);
bool soundSwitchOn();

}  // namespace dnsound_facade
