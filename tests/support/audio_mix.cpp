/*
 * Loads a recording of raw interleaved floats into memory and measures it: where sound begins and
 * ends, how loud a stretch is and how often it changes sign. Load comes first, since the
 * measurements read only the samples it kept.
 */
#include "audio_mix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace audiotest {

bool Mix::Load(const std::string& file) {
    // Cleared before the open, so a failed load leaves an empty mix and not the previous
    // recording.
    samples_.clear();
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return false;
    float block[4096];
    size_t got;
    while ((got = std::fread(block, sizeof(float), 4096, in)) > 0) samples_.insert(samples_.end(), block, block + got);
    std::fclose(in);
    return true;
}

long Mix::FirstSound(long from) const {
    for (long f = std::max(from, 0L); f < Frames(); ++f)
        if (std::fabs(At(f, 0)) > Silence || std::fabs(At(f, 1)) > Silence) return f;
    return -1;
}

long Mix::LastSound() const {
    for (long f = Frames() - 1; f >= 0; --f)
        if (std::fabs(At(f, 0)) > Silence || std::fabs(At(f, 1)) > Silence) return f;
    return -1;
}

double Mix::Rms(int channel, long from, long frames) const {
    double sum = 0.0;
    for (long f = std::max(from, 0L); f < from + frames && f < Frames(); ++f) sum += At(f, channel) * At(f, channel);
    // Divides by the frames asked for, so those past the end count as silence: 480 asked with 240
    // present at 0.5 gives about 0.354. frames must be above 0.
    return std::sqrt(sum / static_cast<double>(frames));
}

int Mix::ZeroCrossings(int channel, long from, long frames) const {
    int count = 0;
    for (long f = std::max(from + 1, 1L); f < from + frames && f < Frames(); ++f)
        if ((At(f - 1, channel) < 0.0f) != (At(f, channel) < 0.0f)) ++count;
    return count;
}

float Mix::Peak() const {
    float peak = 0.0f;
    for (float s : samples_) {
        // Returned at once, because std::max(peak, NaN) would keep peak and hide it.
        if (std::isnan(s)) return s;
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

}  // namespace audiotest
