// What a child hears from the desktop game: its mixed output, recorded by SDL's disk driver
// while a script plays PRESCHOOL level 1 on Hard untouched (the question read aloud, saucers
// attacking, landmarks blowing up, the question read again). The runs repeat sample for
// sample, so four of them (everything on, music off, read-aloud off, both off) subtract
// into the voice alone, the music alone and the rest.
#include <gtest/gtest.h>

#ifdef SUMVALE_DESKTOP_PATH

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/sim_process.hpp"

namespace {

constexpr int kRate = 44100;

// One run's left channel (the game mixes mono into both).
std::vector<float> Recorded(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> left(bytes.size() / (2 * sizeof(float)));
    for (size_t i = 0; i < left.size(); ++i) std::memcpy(&left[i], bytes.data() + i * 2 * sizeof(float), sizeof(float));
    return left;
}

double Db(const std::vector<float>& a, const std::vector<float>* minus, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) {
        const double v = a[i] - (minus ? (*minus)[i] : 0.0f);
        sum += v * v;
    }
    return 10 * std::log10(std::max(sum / static_cast<double>(std::max<size_t>(to - from, 1)), 1e-12));
}

// Where the voice speaks: 10 ms windows with sound in them, words less than 0.3 s apart
// joined into one phrase.
std::vector<std::pair<size_t, size_t>> Phrases(const std::vector<float>& voice) {
    constexpr size_t kWindow = kRate / 100, kJoin = kRate * 3 / 10;
    std::vector<std::pair<size_t, size_t>> phrases;
    for (size_t at = 0; at + kWindow <= voice.size(); at += kWindow) {
        float peak = 0;
        for (size_t i = at; i < at + kWindow; ++i) peak = std::max(peak, std::fabs(voice[i]));
        if (peak < 0.01f) continue;
        if (!phrases.empty() && at - phrases.back().second < kJoin) phrases.back().second = at + kWindow;
        else phrases.emplace_back(at, at + kWindow);
    }
    std::erase_if(phrases, [](const auto& p) { return p.second - p.first < kRate / 4; });
    return phrases;
}

TEST(DesktopSound, TheVoiceStandsOverTheMusicAndTheRestAndNothingClips) {
    simtest::TempDir work;
    const std::string dir = work.path();
    std::ofstream(dir + "/play.txt") << "step 200\nwait 1.5\nclick popupHome/btnPlay\nwait 1\n"
                                        "click popupSelectingGrade/btnGrade-1\nwait 1\n"
                                        "click popupSelectingLevel/btnLevel1\nwait 1\n"
                                        "click popupSelectMode/btnHard\nwait 22\n";
    const std::vector<std::pair<std::string, std::string>> runs = {
        {"all", ""},
        {"nomusic", "SETTING_SOUND_BG=0\n"},
        {"novoice", "SETTING_READ_ALOUD=0\n"},
        {"neither", "SETTING_SOUND_BG=0\nSETTING_READ_ALOUD=0\n"}};
    std::string command;
    for (const auto& [name, prefs] : runs) {
        const std::string data = dir + "/" + name;
        std::filesystem::create_directory(data);
        std::ofstream(data + "/prefs.txt") << "# sounds\n" << prefs;
        command += "(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + dir + "/" + name +
                   ".raw SDL_DISKAUDIODELAY=0 SDL_RENDER_DRIVER=software xvfb-run -a -s '-screen 0 640x480x24' " +
                   SUMVALE_DESKTOP_PATH + " --seed 3 --screen 180x320 --data-dir " + data + " --script " + dir +
                   "/play.txt > " + data + "/out.txt 2>&1) & ";
    }
    ASSERT_EQ(std::system((command + "wait").c_str()), 0);
    std::vector<float> all = Recorded(dir + "/all.raw"), noMusic = Recorded(dir + "/nomusic.raw"),
                       noVoice = Recorded(dir + "/novoice.raw"), neither = Recorded(dir + "/neither.raw");
    // The mix follows the script's frames, but the disk driver goes on writing while a game closes, longer
    // on a busy machine or under a sanitizer; in step means the same samples up to the shortest run.
    const size_t shortest = std::min({all.size(), noMusic.size(), noVoice.size(), neither.size()});
    for (auto* run : {&all, &noMusic, &noVoice, &neither}) {
        ASSERT_LE(run->size() - shortest, static_cast<size_t>(5 * kRate)) << "runs in step";
        run->resize(shortest);
    }
    ASSERT_GT(all.size(), static_cast<size_t>(20 * kRate));

    std::vector<float> voice(all.size()), music(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        voice[i] = noMusic[i] - neither[i];
        music[i] = all[i] - noMusic[i];
    }
    const auto phrases = Phrases(voice);
    ASSERT_GE(phrases.size(), 2u) << "the question, and the question again after the attack";
    for (const auto& [from, to] : phrases) {
        const double voiceDb = Db(voice, nullptr, from, to), restDb = Db(all, &voice, from, to);
        EXPECT_GE(voiceDb - restDb, 6.0) << "phrase at " << from / kRate << " s: voice " << voiceDb << " dB, rest "
                                         << restDb << " dB";
        const double before = Db(music, nullptr, from - std::min<size_t>(from, kRate), from);
        if (before > -40) {
            EXPECT_LE(Db(music, nullptr, from, to), before - 10)
                << "phrase at " << from / kRate << " s: the music ducks under it";
        }
    }
    size_t clipped = 0;
    for (float v : all) clipped += std::fabs(v) >= 0.999f ? 1 : 0;
    EXPECT_EQ(clipped, 0u) << "samples at full scale";
}

}  // namespace

#endif
