// sdt: compiles a sound table from its JSON form into a .sdt file, dumps a
// .sdt back to JSON, and checks a .sdt with the engine's own reader.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "sdt_document.h"
#include "sound/table/sound_table.h"

namespace {

// Exit status 2 marks a wrong command line; a job that was started and failed ends with 1.
int usage() {
    std::cerr << "usage: sdt compile TABLE.json OUT.sdt\n"
                 "       sdt dump TABLE.sdt [OUT.json]\n"
                 "       sdt check TABLE.sdt\n";
    return 2;
}

// Binary mode keeps the bytes as stored, with no line-end translation, so the same helper serves
// JSON text and .sdt data. An empty file reads as an empty string and counts as success.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeFile(const std::string& path, const std::string& bytes) {
    // Written beside the target and renamed over it, so a failed build never
    // leaves half a table.
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    // The inner block has closed the stream by now, so its buffered bytes are handed over before
    // the name changes.
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

// The engine reader's verdict; prints it by name when it refuses.
int checkWithReader(const std::string& bytes, const std::string& name) {
    dnsound::SoundTable table;
    int code = table.loadData(reinterpret_cast<const unsigned char*>(bytes.data()),
                              static_cast<int>(bytes.size()), 0);
    if (code != dnsound::kTableOk) {
        std::cerr << name << ": table reader refuses it: error " << code << " ("
                  << dnsound::soundTableResultName(code) << ")\n";
        return code;
    }
    return 0;
}

// Goes from JSON text to RawTable to bytes, and shows those bytes to the engine's reader before
// the output is touched. A refused table therefore leaves an earlier OUT.sdt as it was.
int compile(const std::string& in, const std::string& out) {
    std::string text;
    if (!readFile(in, text)) {
        std::cerr << in << ": cannot read\n";
        return 1;
    }
    sdt::RawTable table;
    std::string error;
    if (!sdt::fromJson(text, table, error)) {
        std::cerr << in << ": " << error << "\n";
        return 1;
    }
    std::vector<std::uint8_t> bytes = sdt::encode(table);
    std::string binary(bytes.begin(), bytes.end());
    // The bytes have no file of their own yet, so a refusal is reported under the JSON path.
    if (checkWithReader(binary, in) != 0) return 1;
    if (!writeFile(out, binary)) {
        std::cerr << out << ": cannot write\n";
        return 1;
    }
    return 0;
}

// Uses the document decoder, which follows the layout without the engine's verdict, so a table the
// engine refuses can still be turned into JSON and inspected. Both outcomes may occur together:
// JSON written and exit status 1.
int dump(const std::string& in, const char* out) {
    std::string bytes;
    if (!readFile(in, bytes)) {
        std::cerr << in << ": cannot read\n";
        return 1;
    }
    sdt::RawTable table;
    int code = sdt::decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), table);
    if (code != 0) {
        std::cerr << in << ": cannot be followed: error " << code << " ("
                  << dnsound::soundTableResultName(code) << ")\n";
        return 1;
    }
    std::string json = sdt::toJson(table);
    if (out) {
        if (!writeFile(out, json)) {
            std::cerr << out << ": cannot write\n";
            return 1;
        }
    } else {
        std::cout << json;
    }
    // The dump is exact either way; the exit status tells whether the engine takes it.
    return checkWithReader(bytes, in) == 0 ? 0 : 1;
}

int check(const std::string& in) {
    std::string bytes;
    if (!readFile(in, bytes)) {
        std::cerr << in << ": cannot read\n";
        return 1;
    }
    dnsound::SoundTable table;
    if (checkWithReader(bytes, in) != 0) return 1;
    // Loaded a second time because checkWithReader keeps its table to itself; the same bytes have
    // just passed, so the result is not looked at again.
    table.loadData(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), 0);
    std::cout << in << ": " << table.getVoiceCount() << " voices, " << table.getMasterCount() << " masters, "
              << table.getCategoryCount() << " categories, " << table.getLabelCount() << " labels, "
              << table.getStageCount() << " stages\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Every command needs at least one path, and this test also guards the read of argv[1].
    if (argc < 3) return usage();
    std::string command = argv[1];
    if (command == "compile" && argc == 4) return compile(argv[2], argv[3]);
    // A null output path sends the JSON to standard output.
    if (command == "dump" && (argc == 3 || argc == 4)) return dump(argv[2], argc == 4 ? argv[3] : nullptr);
    if (command == "check" && argc == 3) return check(argv[2]);
    return usage();
}
