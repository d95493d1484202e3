/*
 * Holds the switch in one atomic; relaxed order is enough because it publishes no other data.
 */
#include "sound/facade/sound_switch.h"

#include <atomic>

namespace dnsound_facade {
namespace {
std::atomic<bool> switchOn{true};
}  // namespace

void setSoundSwitch(bool on) { switchOn.store(on, std::memory_order_relaxed); }
bool soundSwitchOn() { return switchOn.load(std::memory_order_relaxed); }

}  // namespace dnsound_facade
