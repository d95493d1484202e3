// soundgen: renders the sound recipes of a recipe file and encodes each as
// Ogg Vorbis. Never linked with the game's decoder (both define ov_*/vorbis_*).

#include <cstdio>
#include <fstream>
#include <iostream>

#include "recipe.h"
#include "synth.h"
#include "vorbis_writer.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: soundgen RECIPES.json OUTDIR [STAMP]\n";
        return 2;
    }
    soundgen::RecipeBook book;
    std::string error;
    if (!soundgen::loadRecipes(argv[1], book, error)) {
        std::cerr << "soundgen: " << error << "\n";
        return 1;
    }
    const std::string dir = argv[2];
    int serial = 1;
    for (const auto& sound : book.sounds) {
        std::vector<float> samples = soundgen::render(sound);
        if (!soundgen::writeVorbis(dir + "/" + sound.file, samples, sound.channels, sound.sampleRate,
                                   book.quality, serial++, error)) {
            std::cerr << "soundgen: " << sound.file << ": " << error << "\n";
            return 1;
        }
    }
    if (argc == 4) std::ofstream(argv[3]) << book.sounds.size() << " sounds\n";
    return 0;
}
