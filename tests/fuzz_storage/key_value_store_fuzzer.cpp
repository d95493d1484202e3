// Fuzz entry point for the settings store's reader: the input is a store file.
// Besides not crashing or running the stack out, whatever it accepts must
// survive being written and read again unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/key_value_store.h"

namespace {

std::string written(const engine::KeyValueStore::Entries& values) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : values) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        if (auto* i = std::get_if<int>(&value))
            writer.Int(*i);
        else if (auto* b = std::get_if<bool>(&value))
            writer.Bool(*b);
        else
            writer.String(std::get<std::string>(value).data(),
                          static_cast<rapidjson::SizeType>(std::get<std::string>(value).size()));
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto values = engine::KeyValueStore::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!values) return 0;
    auto again = engine::KeyValueStore::parse(written(*values));
    if (!again || *again != *values) {
        std::fprintf(stderr, "key_value_store_fuzzer: an accepted store does not read back the same\n");
        std::abort();
    }
    return 0;
}
