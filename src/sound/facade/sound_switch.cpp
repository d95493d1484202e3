/*
 * Asks Settings on every call, so a changed setting counts at once.
 */
#include "sound/facade/sound_switch.h"

#include "records/settings.h"

namespace dnsound_facade {

bool soundSwitchOn() { return Settings::getInstance()->getSoundOn(); }

}  // namespace dnsound_facade
