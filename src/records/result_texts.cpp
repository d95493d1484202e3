/*
 * Turns the values of a deal's header into display texts, asking the settings on every call
 * whether a value is shown or left out. A changed option therefore shows in the next text asked
 * for.
 */
#include "records/result_texts.h"

#include "records/header.h"
#include "records/settings.h"
#include "records/utilities.h"
#include "table/score_type.h"

namespace {

const char* const kLeftOut = "-";

}  // namespace

std::string resultScoreText(const Header& header) {
    if (Settings::getInstance()->getScoring() == kNoScore) return kLeftOut;
    return header.getScoreString()->getString();
}

std::string resultFinalScoreText(const Header& header) {
    switch (Settings::getInstance()->getScoring()) {
    case kStandardScore: return Utilities::convertScore(header.getFinalScore());
    // Vegas has no separate final figure here, so both score texts read the same under it.
    case kVegasScore: return resultScoreText(header);
    default: return kLeftOut;
    }
}

std::string resultTimeText(const Header& header) {
    if (!Settings::getInstance()->getTimerOn()) return kLeftOut;
    return Utilities::convertTime(static_cast<float>(header.getTimeDiff()));
}

std::string resultMovesText(const Header& header) {
    if (!Settings::getInstance()->getMovesOn()) return kLeftOut;
    return header.getMoveString()->getString();
}
