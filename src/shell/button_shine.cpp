/*
 * Builds an endless shine from numbered sprite frames and runs it on the given sprite.
 */
#include "shell/button_shine.h"

#include "engine/actions.h"
#include "engine/animation.h"

#include <string>
#include <vector>

namespace {

constexpr int kShineFrames = 17;
constexpr float kShineFrameSeconds = 0.06f;
constexpr float kShineWaitSeconds = 1.5f;

}  // namespace

void addShine(engine::Sprite* sprite) {
    std::vector<std::string> names;
    for (int i = 0; i < kShineFrames; ++i) names.push_back("dailyChallenge" + std::to_string(i));
    auto animation = engine::Animation::createWithFrameNames(names, kShineFrameSeconds);
    // The wait is part of the repeated sequence, so one round takes 1.5 + 17 * 0.06 = 2.52 s.
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(kShineWaitSeconds), engine::Animate::create(animation)})));
}
