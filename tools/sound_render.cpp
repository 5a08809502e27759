// sound_render: writes every synthesized effect and tune of data/sounds as 16-bit mono WAV files,
// and prints each one's length, peak and RMS, so the sounds can be checked without the game.
//
//   sound_render OUTPUT_DIR [DATA_DIR] [SAMPLE_RATE]

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/Resources.h"
#include "presentation/synth/SoundBank.h"
#include "presentation/synth/Synthesizer.h"

namespace {

// Writes the low byte first whatever the host's byte order, as WAV requires: 44100 (0xAC44)
// becomes 44 AC 00 00.
void Put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
}

// Writes a 44-byte header, then the samples. A file that cannot be opened leaves the stream
// failed, so the later writes do nothing and the result is false.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate) {
    std::vector<int16_t> pcm = gv::Synthesizer::ToInt16(samples);
    std::ofstream out(path, std::ios::binary);
    uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 for "WAVE", 24 for the format chunk, 8 for
    // the data chunk's header, then the samples.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(rate));
    // Bytes per second: one channel of two bytes, so 44100 gives 88200.
    Put32(out, static_cast<uint32_t>(rate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    // The cast keeps the bit pattern, so -2 is stored as FE FF.
    for (int16_t s : pcm) Put16(out, static_cast<uint16_t>(s));
    return static_cast<bool>(out);
}

// Measures the float samples rather than the 16-bit ones, so a peak above 1.0 still shows.
void Report(const std::string& name, const std::vector<float>& s, int rate) {
    double peak = 0, sum = 0;
    for (float v : s) {
        peak = std::max(peak, static_cast<double>(std::fabs(v)));
        sum += static_cast<double>(v) * v;
    }
    // An empty sound reports 0 instead of dividing by zero.
    double rms = s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
    std::printf("%-24s %8.3f s  peak %.3f  rms %.3f%s\n", name.c_str(),
                static_cast<double>(s.size()) / rate, peak, rms, peak > 1.0 ? "  CLIPS" : "");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: sound_render OUTPUT_DIR [DATA_DIR] [SAMPLE_RATE]\n";
        return 2;
    }
    std::string outDir = argv[1];
    std::string dataDir = argc > 2 ? argv[2] : GV_SOURCE_DATA_DIR;
    int rate = argc > 3 ? std::atoi(argv[3]) : 44100;
    // Text that is not a number becomes 0 in atoi and is refused here too.
    if (rate < 8000 || rate > 192000) {
        std::cerr << "sound_render: the sample rate must be from 8000 to 192000\n";
        return 2;
    }
    try {
        auto library = gv::ResourceLibrary::LoadDirectory(dataDir);
        gv::SoundBank bank = gv::SoundBank::Load(*library, rate);
        // Comes after loading, so data that fails to load leaves no new directory behind.
        std::filesystem::create_directories(outDir);
        bool ok = true;
        for (const auto& [name, samples] : bank.Effects()) {
            // WriteWav stands left of && so that it still runs after an earlier file has failed.
            ok = WriteWav(outDir + "/" + name + ".wav", samples, rate) && ok;
            Report(name, samples, rate);
        }
        for (const auto& [name, samples] : bank.Tunes()) {
            // The prefix keeps a tune from overwriting an effect of the same name.
            ok = WriteWav(outDir + "/music_" + name + ".wav", samples, rate) && ok;
            Report("music " + name, samples, rate);
        }
        if (!ok) {
            std::cerr << "sound_render: could not write every file into " << outDir << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "sound_render: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
