/*
 * Packs input frames into a recording and unpacks them again, storing each frame as its difference
 * from the one before. Writer::Add and Reader::Next mirror each other: both start from a default
 * Frame, keep the previous one, and must handle the values in the same order, or the bytes after
 * the first mismatch are misread. Writer::File puts the header and checksums in front of the
 * collected bytes. Open undoes that, checking from the outside in, and reads all the frames once
 * before it hands the payload out.
 */
#include "RecordingFile.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include <fmt/format.h>

namespace Dev::RecordingFile {
namespace {

using InputTape::Frame;

// The length is given so that the view holds the seven letters and the 0x1A byte, without the
// literal's closing null.
constexpr std::string_view Magic("VOSTREC\x1a", 8);

// What a frame's flags announce, in the order the values follow. What
// changes in most frames comes first: those flags fit in one byte.
enum Flag : std::uint32_t {
    Seconds = 1 << 0,      // the frame time (a double); absent: the frame before's
    Mouse = 1 << 1,        // x, y (floats)
    Travel = 1 << 2,       // x, y (floats); absent: none
    KeysToggled = 1 << 3,  // keys that went down or up: a count, then the codes as rising gaps
    KeyQueue = 1 << 4,     // a count, then the codes
    Buttons = 1 << 5,      // one byte, a bit a button
    Wheel = 1 << 6,        // x, y (floats); absent: none
    // From this bit on the flags need a second byte, as PutNumber stores seven bits in each.
    CharQueue = 1 << 7,    // a count, then the characters
    Repeats = 1 << 8,      // keys repeated: as KeysToggled
    Size = 1 << 9,         // width, height
    OnScreen = 1 << 10,    // the pointer came over the window or left it: no value
    // Has to grow with each new flag: Next refuses bits outside it, because it could not tell how
    // many bytes their values take.
    AllFlags = (1 << 11) - 1,
};

static_assert(std::endian::native == std::endian::little, "the file's numbers are written as they lie in memory");

// Compares bits, not values, so a replay gets back exactly what was recorded: 0.0 and -0.0 count
// as different, and a NaN equals itself.
bool SameBits(Vector2 a, Vector2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Zero(Vector2 v) { return SameBits(v, Vector2{0.0f, 0.0f}); }

// Unsigned LEB128: seven bits a byte, lowest first, the top bit set while more follow. 300 becomes
// 0xAC 0x02.
void PutNumber(std::string& out, std::uint32_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// The type of the argument decides how many bytes are written, so callers must pass exactly the
// width the format gives.
template <class T>
void PutRaw(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PutVector(std::string& out, Vector2 v) {
    PutRaw(out, v.x);
    PutRaw(out, v.y);
}

// Writes the gap from the code before, starting at 0: keys 65 and 68 become 2, 65, 3. Code 0 must
// not be in the set, as its gap of 0 is refused by FrameParser::Set.
template <std::size_t N>
void PutSet(std::string& out, const std::bitset<N>& set) {
    PutNumber(out, static_cast<std::uint32_t>(set.count()));
    std::size_t last = 0;
    for (std::size_t i = 0; i < N; ++i)
        if (set[i]) {
            PutNumber(out, static_cast<std::uint32_t>(i - last));
            last = i;
        }
}

template <std::size_t N>
void PutQueue(std::string& out, const std::array<int, N>& queue, int count) {
    PutNumber(out, static_cast<std::uint32_t>(count));
    for (int i = 0; i < count; ++i) PutNumber(out, static_cast<std::uint32_t>(queue[i]));
}

std::uint32_t Checksum(std::string_view bytes) {
    return static_cast<std::uint32_t>(
        crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

// Copies because a value may lie at an unaligned offset. Does not check the length: the caller
// must know that the bytes are there.
template <class T>
T ReadRaw(std::string_view bytes, std::size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// Reads one frame's values; every check a frame's bytes must pass.
class FrameParser {
public:
    // Moves the caller's `at` as it reads. Next passes a copy of its position, so a frame that
    // fails leaves the reader where it was.
    FrameParser(std::string_view bytes, std::size_t& at) : bytes_(bytes), at_(at) {}

    std::string error;

    bool Number(std::uint32_t& value, const char* what) {
        value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (at_ >= bytes_.size()) return Fail(fmt::format("it ends inside its {}", what));
            const auto byte = static_cast<std::uint8_t>(bytes_[at_++]);
            // Four bytes have given 28 bits, so the fifth may add only four more and must be the
            // last. 0xFFFFFFFF, the largest number, ends in 0x0F.
            if (shift == 28 && byte > 0x0f) return Fail(fmt::format("its {} is too large", what));
            value |= static_cast<std::uint32_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80)) return true;
        }
        return Fail(fmt::format("its {} is too large", what));
    }

    template <class T>
    bool Raw(T& value, const char* what) {
        // The subtraction cannot wrap, since at_ does not go past the end.
        if (bytes_.size() - at_ < sizeof value) return Fail(fmt::format("it ends inside its {}", what));
        value = ReadRaw<T>(bytes_, at_);
        at_ += sizeof value;
        return true;
    }

    bool Vector(Vector2& v, const char* what) { return Raw(v.x, what) && Raw(v.y, what); }

    // A set of key codes as rising gaps; `toggle` flips the codes in `set`
    // instead of making it the set read.
    template <std::size_t N>
    bool Set(std::bitset<N>& set, bool toggle, const char* what) {
        std::uint32_t count = 0;
        if (!Number(count, what)) return false;
        // An empty set is not announced by a flag, so a count of 0 is an error. Code 0 cannot be
        // written, which leaves at most N - 1 codes.
        if (count == 0 || count >= N) return Fail(fmt::format("it lists {} {}", count, what));
        if (!toggle) set.reset();
        std::uint32_t code = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t gap = 0;
            if (!Number(gap, what)) return false;
            // Measured against the room left, so a huge gap cannot overflow `code`. With N = 10
            // and code 7, gaps 1 and 2 pass and 3 is refused.
            if (gap == 0 || gap >= N - code) return Fail(fmt::format("its {} run past key code {}", what, N - 1));
            code += gap;
            // The codes rise, so none comes twice and no flip undoes another. On a set just
            // cleared, a flip simply sets the key.
            set.flip(code);
        }
        return true;
    }

    template <std::size_t N>
    bool Queue(std::array<int, N>& queue, int& count, std::uint32_t limit, const char* what) {
        std::uint32_t n = 0;
        if (!Number(n, what)) return false;
        // Checked before anything is stored, as `n` bounds the writes into the fixed array below.
        if (n == 0 || n > N) return Fail(fmt::format("it queues {} {}, at most {} fit", n, what, N));
        queue.fill(0);
        for (std::uint32_t i = 0; i < n; ++i) {
            std::uint32_t value = 0;
            if (!Number(value, what)) return false;
            if (value == 0 || value > limit)
                return Fail(fmt::format("its queue of {} holds {}, outside 1 to {}", what, value, limit));
            queue[i] = static_cast<int>(value);
        }
        count = static_cast<int>(n);
        return true;
    }

private:
    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }

    std::string_view bytes_;
    std::size_t& at_;
};

}  // namespace

void Writer::Add(const Frame& frame) {
    std::uint32_t flags = 0;
    // Only changes are kept: a key held down over many frames costs nothing until it is released.
    const std::bitset<InputTape::KeyCount> toggled = frame.keys ^ previous_.keys;
    if (toggled.any()) flags |= KeysToggled;
    if (frame.repeats.any()) flags |= Repeats;
    if (frame.keyCount > 0) flags |= KeyQueue;
    if (frame.charCount > 0) flags |= CharQueue;
    if (frame.buttons != previous_.buttons) flags |= Buttons;
    if (!SameBits(frame.mouse, previous_.mouse)) flags |= Mouse;
    // Travel and wheel are compared with zero, not with the previous frame, because Next clears
    // them for each frame. The same movement twice in a row is therefore written twice.
    if (!Zero(frame.travel)) flags |= Travel;
    if (!Zero(frame.wheel)) flags |= Wheel;
    if (frame.width != previous_.width || frame.height != previous_.height) flags |= Size;
    if (frame.onScreen != previous_.onScreen) flags |= OnScreen;
    if (std::memcmp(&frame.seconds, &previous_.seconds, sizeof frame.seconds) != 0) flags |= Seconds;

    // Written even when nothing changed: such a frame is the single byte 0, so every frame takes
    // at least one byte.
    PutNumber(payload_, flags);
    if (flags & Seconds) PutRaw(payload_, frame.seconds);
    if (flags & Mouse) PutVector(payload_, frame.mouse);
    if (flags & Travel) PutVector(payload_, frame.travel);
    if (flags & KeysToggled) PutSet(payload_, toggled);
    if (flags & KeyQueue) PutQueue(payload_, frame.keyQueue, frame.keyCount);
    // Next reads as many bytes as the field is wide, so the two agree only while `buttons` is one
    // byte.
    if (flags & Buttons) payload_.push_back(static_cast<char>(frame.buttons));
    if (flags & Wheel) PutVector(payload_, frame.wheel);
    if (flags & CharQueue) PutQueue(payload_, frame.charQueue, frame.charCount);
    if (flags & Repeats) PutSet(payload_, frame.repeats);
    if (flags & Size) {
        PutNumber(payload_, static_cast<std::uint32_t>(frame.width));
        PutNumber(payload_, static_cast<std::uint32_t>(frame.height));
    }
    previous_ = frame;
    ++frames_;
}

// The order and widths of these writes make the header's offsets, which Open reads by number. The
// frame count comes from this writer; header.frames is not used.
std::string Writer::File(Header header) const {
    std::string file(Magic);
    PutRaw(file, Version);
    PutRaw(file, std::uint16_t{0});
    PutRaw(file, frames_);
    PutRaw(file, static_cast<std::uint64_t>(payload_.size()));
    PutRaw(file, header.seed);
    PutRaw(file, header.fixedDeltaTime);
    PutRaw(file, Checksum(payload_));
    // Has to come last: it covers the 36 bytes so far, the frames' checksum among them.
    PutRaw(file, Checksum(file));
    return file + payload_;
}

// Fills `frame` only on success. After an error each further call returns false, as the place
// where the next frame would begin is unknown.
bool Reader::Next(Frame& frame) {
    if (!error_.empty() || AtEnd()) return false;
    ++index_;
    std::size_t at = at_;
    FrameParser parse(payload_, at);
    Frame next = previous_;
    // Queues, repeats, travel and wheel belong to their frame alone.
    next.repeats.reset();
    next.keyQueue.fill(0);
    next.keyCount = 0;
    next.charQueue.fill(0);
    next.charCount = 0;
    next.travel = next.wheel = Vector2{0.0f, 0.0f};
    std::uint32_t flags = 0;
    bool good = parse.Number(flags, "flags");
    if (good && (flags & ~static_cast<std::uint32_t>(AllFlags)))
        parse.error = fmt::format("it has flags 0x{:x}, which this version does not know", flags & ~AllFlags);
    good = good && parse.error.empty();
    if (good && (flags & Seconds)) {
        good = parse.Raw(next.seconds, "frame time");
        // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
        if (good && !(next.seconds >= 0.0 && next.seconds < 3600.0)) {
            parse.error = fmt::format("its frame time is {} seconds", next.seconds);
            good = false;
        }
    }
    if (good && (flags & Mouse)) good = parse.Vector(next.mouse, "pointer position");
    if (good && (flags & Travel)) good = parse.Vector(next.travel, "pointer travel");
    if (good && (flags & KeysToggled)) good = parse.Set(next.keys, true, "keys pressed or released");
    if (good && (flags & KeyQueue)) good = parse.Queue(next.keyQueue, next.keyCount, InputTape::KeyCount - 1, "keys");
    if (good && (flags & Buttons)) good = parse.Raw(next.buttons, "buttons");
    if (good && (flags & Wheel)) good = parse.Vector(next.wheel, "wheel movement");
    if (good && (flags & CharQueue)) good = parse.Queue(next.charQueue, next.charCount, 0x10FFFF, "characters");
    if (good && (flags & Repeats)) good = parse.Set(next.repeats, false, "key repeats");
    if (good && (flags & Size)) {
        std::uint32_t width = 0, height = 0;
        good = parse.Number(width, "window size") && parse.Number(height, "window size");
        // A side of 65536 still passes. The limit also keeps both numbers within an int.
        if (good && (width > 1u << 16 || height > 1u << 16)) {
            parse.error = fmt::format("its window is {} × {}", width, height);
            good = false;
        }
        next.width = static_cast<int>(width);
        next.height = static_cast<int>(height);
    }
    if (good && (flags & OnScreen)) next.onScreen = !next.onScreen;
    if (!good) {
        error_ = fmt::format("frame {}: {}", index_, parse.error);
        return false;
    }
    // Position and previous frame move on together, and only once the whole frame has been read.
    at_ = at;
    previous_ = next;
    frame = next;
    return true;
}

// On failure the header may be partly filled and the payload present, so callers must look at
// `error` first.
Opened Open(std::string bytes) {
    Opened opened;
    auto fail = [&](std::string why) {
        opened.error = std::move(why);
        return std::move(opened);
    };
    const std::string_view file(bytes);
    if (file.empty()) return fail("the file is empty");
    // Compares only as much of the mark as the file has: a file holding just "VOS" is reported as
    // cut short, not as something else.
    const std::size_t head = std::min(file.size(), Magic.size());
    if (file.substr(0, head) != Magic.substr(0, head))
        return fail("it is no recording: a recording made by vostrel-dev --record begins with \"VOSTREC\"");
    if (file.size() < Magic.size() + 2)
        return fail(fmt::format("it is cut short: {} bytes, less than the {} of a recording's header", file.size(),
                                HeaderSize));
    // Judged before the header's size and checksum, so that a recording of another format version
    // gets the advice to record again, not a report of damage.
    const auto version = ReadRaw<std::uint16_t>(file, 8);
    if (version != Version)
        return fail(fmt::format("it is a recording of format version {}, and this vostrel-dev reads version {}: "
                                "record it again",
                                version, Version));
    if (file.size() < HeaderSize)
        return fail(fmt::format("it is cut short: {} bytes, less than the {} of a recording's header", file.size(),
                                HeaderSize));
    // Comes before the fields are read, so that a damaged size or count is not reported as a fault
    // of the frames.
    if (ReadRaw<std::uint32_t>(file, 36) != Checksum(file.substr(0, 36)))
        return fail("it is damaged: its header does not match its checksum");
    opened.header.frames = ReadRaw<std::uint32_t>(file, 12);
    const auto payloadSize = ReadRaw<std::uint64_t>(file, 16);
    opened.header.seed = ReadRaw<std::uint32_t>(file, 24);
    opened.header.fixedDeltaTime = ReadRaw<float>(file, 28);
    const std::uint64_t available = file.size() - HeaderSize;
    if (available < payloadSize)
        return fail(fmt::format("it is cut short: {} bytes of the {} its header gives", file.size(),
                                HeaderSize + payloadSize));
    if (available > payloadSize)
        return fail(fmt::format("it is damaged: {} bytes follow the end its header gives", available - payloadSize));
    if (ReadRaw<std::uint32_t>(file, 32) != Checksum(file.substr(HeaderSize)))
        return fail("it is damaged: its frames do not match their checksum");
    if (opened.header.frames == 0) return fail("it is damaged: it holds no frames");
    if (!(opened.header.fixedDeltaTime >= 0.0f && opened.header.fixedDeltaTime < 3600.0f))
        return fail(fmt::format("it is damaged: its fixed frame time is {} seconds", opened.header.fixedDeltaTime));

    // The reader keeps a reference to this string, so it must be in place before the reader is
    // made.
    opened.payload = bytes.substr(HeaderSize);
    Reader reader(opened.payload);
    Frame frame;
    // A trial run over every frame, so that bad bytes show up here and not halfway through a
    // replay. A frame count set too high cannot keep the loop going, as Next stops at the end of
    // the payload.
    std::uint32_t read = 0;
    while (read < opened.header.frames && reader.Next(frame)) ++read;
    if (!reader.Error().empty()) return fail("it is damaged: " + reader.Error());
    if (read < opened.header.frames)
        return fail(fmt::format("it is damaged: its header gives {} frames, its bytes hold {}", opened.header.frames,
                                read));
    // All the frames promised were read without error, so bytes still left mean that the header's
    // count is too low.
    if (!reader.AtEnd())
        return fail(fmt::format("it is damaged: bytes follow its last frame, frame {}", opened.header.frames));
    return opened;
}

}  // namespace Dev::RecordingFile
