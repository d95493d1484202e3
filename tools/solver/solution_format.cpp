/*
 * Turns the solver's moves into two forms, plain lines of text and one JSON object. formatText
 * takes just the moves, while formatJson takes the whole result and adds the verdict, the draw
 * count, the node count and any error. Both walk the moves in order and switch on their kind, so a
 * new kind of move needs a case in each. Pile names go through table::recordName in both, which
 * keeps the two forms in agreement.
 */
#include "solver/solution_format.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "table/pile_names.h"

namespace solver {
namespace {

void writePile(rapidjson::Writer<rapidjson::StringBuffer>& json, const PileRef& pile) {
    json.StartObject();
    json.Key("pile");
    const std::string_view name = table::recordName(pile.pile);
    // The length is passed along because a string_view need not end in a null byte.
    json.String(name.data(), rapidjson::SizeType(name.size()));
    json.Key("index");
    json.Int(pile.index);
    json.Key("place");
    json.Int(pile.place);
    json.EndObject();
}

// Writes the key as well as the array, so the caller must have an object open; no cards give an
// empty array.
void writeCards(rapidjson::Writer<rapidjson::StringBuffer>& json, const std::vector<int>& cards) {
    json.Key("cards");
    json.StartArray();
    for (int id : cards) json.Int(id);
    json.EndArray();
}

std::string textOf(const PileRef& pile) {
    return std::string(table::recordName(pile.pile)) + " " + std::to_string(pile.index) + " " +
           std::to_string(pile.place);
}

}  // namespace

std::string formatText(const std::vector<PlayerMove>& moves) {
    std::string text;
    for (const PlayerMove& move : moves) {
        switch (move.kind) {
        case PlayerMove::Kind::Draw:
            text += "draw";
            for (int id : move.cards) text += " " + std::to_string(id);
            break;
        case PlayerMove::Kind::Recycle: text += "recycle"; break;
        case PlayerMove::Kind::Place:
            text += "move ";
            // Commas go between ids only, so cards 12 and 24 become "12,24".
            for (std::size_t i = 0; i < move.cards.size(); ++i)
                text += (i ? "," : "") + std::to_string(move.cards[i]);
            text += " from " + textOf(move.from) + " to " + textOf(move.to);
            // 0 is a valid card id, so "nothing revealed" has to be a negative number.
            if (move.revealed >= 0) text += " reveals " + std::to_string(move.revealed);
            break;
        }
        text += "\n";
    }
    return text;
}

std::string formatJson(const SolveResult& result, int drawCount) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
    json.StartObject();
    json.Key("verdict");
    json.String(verdictName(result.verdict));
    json.Key("draw");
    json.Int(drawCount);
    json.Key("nodes");
    json.Uint64(result.nodes);
    if (!result.error.empty()) {
        json.Key("error");
        json.String(result.error.c_str());
    }
    json.Key("moves");
    json.StartArray();
    for (const PlayerMove& move : result.moves) {
        json.StartObject();
        // The key is already out, so each case must write the type string before any other key.
        json.Key("type");
        switch (move.kind) {
        case PlayerMove::Kind::Draw:
            json.String("draw");
            writeCards(json, move.cards);
            break;
        case PlayerMove::Kind::Recycle: json.String("recycle"); break;
        case PlayerMove::Kind::Place:
            json.String("move");
            json.Key("card");
            // front() needs an element, so a Place move must hold at least one card.
            json.Int(move.cards.front());
            writeCards(json, move.cards);
            json.Key("from");
            writePile(json, move.from);
            json.Key("to");
            writePile(json, move.to);
            if (move.revealed >= 0) {
                json.Key("reveals");
                json.Int(move.revealed);
            }
            break;
        }
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return buffer.GetString();
}

}  // namespace solver
