/*
 * Reads a whole audio file into memory, tells its format from its first bytes and turns it into
 * interleaved float samples. DecodeFile decodes everything at once into a Clip. OpenStream does
 * the same for a WAV and serves it from memory, but keeps Ogg Vorbis compressed and decodes it as
 * Read asks for frames. Failures travel back as false or null with the text in `reason`, and the
 * first failing step ends the load.
 */
#include "audio_decode.h"

#include <SDL2/SDL.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>
#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace rlaudio {

namespace {

// Chosen from the file's contents; the extension plays no part.
enum class Format { Wav, Vorbis };

// An empty file counts as read and is turned down later by Identify.
bool ReadBytes(const char* fileName, std::vector<unsigned char>& bytes, std::string& reason) {
    std::FILE* file = std::fopen(fileName, "rb");
    // A directory opens fine and fails at the first read (EISDIR).
    bool ok = file != nullptr;
    if (ok) {
        unsigned char block[65536];
        size_t got;
        while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.insert(bytes.end(), block, block + got);
        // fread returns 0 both at the end and on an error; only ferror tells them apart.
        ok = !std::ferror(file);
    }
    // Saved before fclose, which may change errno.
    int error = errno;
    if (file) std::fclose(file);
    if (!ok) reason = fmt::format("could not read \"{}\": {}", fileName, std::strerror(error));
    return ok;
}

bool Identify(const char* fileName, const std::vector<unsigned char>& bytes, Format& format, std::string& reason) {
    // The size is checked before the compare, so a short file is simply no match: "WAVE" at offset
    // 8 needs at least 12 bytes.
    auto at = [&](size_t offset, const char* tag) {
        size_t length = std::strlen(tag);
        return bytes.size() >= offset + length && std::memcmp(bytes.data() + offset, tag, length) == 0;
    };
    if (at(0, "RIFF") && at(8, "WAVE")) {
        format = Format::Wav;
    } else if (at(0, "OggS")) {
        format = Format::Vorbis;
    } else {
        reason = fmt::format("\"{}\" is not a WAV or Ogg Vorbis file", fileName);
        return false;
    }
    return true;
}

// SDL reads every WAV encoding it knows (PCM, float, ADPCM, law) and
// converts to float here; more than two channels fold to two.
bool DecodeWav(const char* fileName, const std::vector<unsigned char>& bytes, Clip& clip, std::string& reason) {
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* input = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close `input` whether or not the load works. On success `data` belongs to
    // SDL and must go back through SDL_FreeWAV, on the error path below too.
    if (!input || !SDL_LoadWAV_RW(input, 1, &wav, &data, &length)) {
        reason = fmt::format("\"{}\" is a damaged WAV file: {}", fileName, SDL_GetError());
        return false;
    }
    int channels = std::min<int>(wav.channels, 2);
    SDL_AudioCVT cvt;
    // The rate is the same on both sides, so only sample format and channel count change here.
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, static_cast<Uint8>(channels),
                          wav.freq) < 0) {
        reason = fmt::format("\"{}\" is a WAV file in an unknown encoding: {}", fileName, SDL_GetError());
        SDL_FreeWAV(data);
        return false;
    }
    // SDL converts in place, so the buffer must hold the largest stage, which len_mult gives: 1000
    // bytes of 16-bit samples grow to 2000 as float.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        reason = fmt::format("\"{}\" is a damaged WAV file: {}", fileName, SDL_GetError());
        return false;
    }
    // One second of 16-bit stereo at 44100 Hz is 176400 bytes; converted it is 352800 bytes, or
    // 88200 floats. If nothing needed converting, the data is already float and keeps its length.
    size_t bytesOut = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    clip.channels = channels;
    clip.sampleRate = wav.freq;
    clip.samples.resize(bytesOut / sizeof(float));
    std::memcpy(clip.samples.data(), work.data(), clip.samples.size() * sizeof(float));
    return true;
}

// The decoder reads from `bytes` without copying, so they must outlive it. The caller closes what
// is returned.
stb_vorbis* OpenVorbis(const char* fileName, const std::vector<unsigned char>& bytes, std::string& reason) {
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!vorbis) reason = fmt::format("\"{}\" is a damaged Ogg Vorbis file (decoder error {})", fileName, error);
    return vorbis;
}

int VorbisChannels(stb_vorbis* vorbis) { return std::min(stb_vorbis_get_info(vorbis).channels, 2); }

bool DecodeVorbis(const char* fileName, const std::vector<unsigned char>& bytes, Clip& clip, std::string& reason) {
    stb_vorbis* vorbis = OpenVorbis(fileName, bytes, reason);
    if (!vorbis) return false;
    clip.channels = VorbisChannels(vorbis);
    clip.sampleRate = static_cast<int>(stb_vorbis_get_info(vorbis).sample_rate);
    // The length counts samples per channel, so it is multiplied by the channels to get floats.
    clip.samples.resize(static_cast<size_t>(stb_vorbis_stream_length_in_samples(vorbis)) *
                        static_cast<size_t>(clip.channels));
    int frames = stb_vorbis_get_samples_float_interleaved(vorbis, clip.channels, clip.samples.data(),
                                                          static_cast<int>(clip.samples.size()));
    // The decoder takes room in floats but returns frames; if it delivered fewer than the stated
    // length, the silent tail is cut off here.
    clip.samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(clip.channels));
    stb_vorbis_close(vorbis);
    return true;
}

// Mono samples at the front of `stereo` spread to both channels, in place:
// walking backwards, no sample is overwritten before it is read.
void SpreadMono(float* stereo, int frames) {
    // For three mono samples, the last goes to slots 4 and 5, the middle one to 2 and 3, and the
    // first to 0 and 1.
    for (int i = frames - 1; i >= 0; --i) stereo[2 * i] = stereo[2 * i + 1] = stereo[i];
}

// Music from a clip decoded in full beforehand, so Read only copies and moves the cursor.
class ClipStream : public Stream {
public:
    explicit ClipStream(std::unique_ptr<Clip> clip) : clip_(std::move(clip)) {
        // Read through clip_, because the parameter is null after the move.
        sampleRate = clip_->sampleRate;
        channels = clip_->channels;
        frames = clip_->Frames();
    }
    int Read(float* stereo, int count) override {
        // Never goes past the end: with 1000 frames and the cursor at 900, a request for 256 gives
        // 100, and the next gives 0.
        int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(count), frames - cursor_));
        const float* from = clip_->samples.data() + cursor_ * static_cast<size_t>(channels);
        std::copy(from, from + n * channels, stereo);
        // `stereo` must have room for 2 * count floats even for mono, which fills the front half
        // first and is then spread.
        if (channels == 1) SpreadMono(stereo, n);
        cursor_ += static_cast<size_t>(n);
        return n;
    }
    void Rewind() override { cursor_ = 0; }

private:
    std::unique_ptr<Clip> clip_;
    size_t cursor_ = 0;
};

// Keeps the compressed file in memory so that decoding on the audio
// thread never waits on the disk.
class VorbisStream : public Stream {
public:
    // The decoder was opened on these bytes before they came here. Moving a vector keeps its
    // storage where it is, so the decoder's pointers stay valid; a copy would leave them pointing
    // at the old buffer.
    VorbisStream(std::vector<unsigned char> bytes, stb_vorbis* vorbis) : bytes_(std::move(bytes)), vorbis_(vorbis) {
        sampleRate = static_cast<int>(stb_vorbis_get_info(vorbis_).sample_rate);
        channels = VorbisChannels(vorbis_);
        frames = stb_vorbis_stream_length_in_samples(vorbis_);
    }
    // Runs before the members are destroyed, so the decoder is closed while bytes_ still exists.
    ~VorbisStream() override { stb_vorbis_close(vorbis_); }
    int Read(float* stereo, int count) override {
        // The limit is in floats and the result in frames: 256 mono frames ask for 256 floats,
        // stereo for 512.
        int n = stb_vorbis_get_samples_float_interleaved(vorbis_, channels, stereo, count * channels);
        if (channels == 1) SpreadMono(stereo, n);
        return n;
    }
    void Rewind() override { stb_vorbis_seek_start(vorbis_); }

private:
    std::vector<unsigned char> bytes_;  // the decoder reads from here
    stb_vorbis* vorbis_;
};

// Identify runs only if the read worked, so a read error keeps its own message.
bool Open(const char* fileName, std::vector<unsigned char>& bytes, Format& format, std::string& reason) {
    return ReadBytes(fileName, bytes, reason) && Identify(fileName, bytes, format, reason);
}

}  // namespace

std::unique_ptr<Clip> DecodeFile(const char* fileName, std::string& reason) {
    // fopen and the error messages need a real string, so null becomes an empty name.
    if (!fileName) fileName = "";
    std::vector<unsigned char> bytes;
    Format format;
    if (!Open(fileName, bytes, format, reason)) return nullptr;
    auto clip = std::make_unique<Clip>();
    bool ok = format == Format::Wav ? DecodeWav(fileName, bytes, *clip, reason)
                                    : DecodeVorbis(fileName, bytes, *clip, reason);
    // On failure the clip, perhaps partly filled, is freed on return.
    return ok ? std::move(clip) : nullptr;
}

std::unique_ptr<Stream> OpenStream(const char* fileName, std::string& reason) {
    if (!fileName) fileName = "";
    std::vector<unsigned char> bytes;
    Format format;
    if (!Open(fileName, bytes, format, reason)) return nullptr;
    if (format == Format::Wav) {
        auto clip = std::make_unique<Clip>();
        if (!DecodeWav(fileName, bytes, *clip, reason)) return nullptr;
        // The stream needs only the decoded clip; the file's bytes are freed on return.
        return std::make_unique<ClipStream>(std::move(clip));
    }
    stb_vorbis* vorbis = OpenVorbis(fileName, bytes, reason);
    if (!vorbis) return nullptr;
    // From here the stream owns both the bytes and the decoder, and closes the decoder itself.
    return std::make_unique<VorbisStream>(std::move(bytes), vorbis);
}

}  // namespace rlaudio
