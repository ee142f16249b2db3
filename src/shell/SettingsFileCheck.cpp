#include "SettingsFileCheck.h"
#include "XmlText.h"

#include <zlib.h>
#include <algorithm>
#include <cstring>
#include <limits>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

namespace settingsfile
{
namespace
{
    const char compressedMagic[] = { 'C', 'P', 'R', 'P' };
    const char plainMagic[] = { 'P', 'R', 'O', 'P' };

    bool startsWith (const void* data, size_t size, const char (&magic)[4])
    {
        return size >= 4 && std::memcmp (data, magic, 4) == 0;
    }

    // The zlib stream after the magic, inflated into `expanded` a piece at a time so that no
    // more than the limit is ever made: true only for a whole stream (its end and check value
    // reached, nothing after it) that expands to no more than the limit.
    bool inflateWithin (const void* data, size_t size, juce::int64 limit, juce::MemoryBlock& expanded)
    {
        if (size > (size_t) std::numeric_limits<uInt>::max())
            return false;

        z_stream stream {};

        if (inflateInit (&stream) != Z_OK)
            return false;

        stream.next_in = static_cast<Bytef*> (const_cast<void*> (data));
        stream.avail_in = (uInt) size;

        constexpr size_t piece = 64 * 1024;
        size_t used = 0;
        int status = Z_OK;

        while (status == Z_OK)
        {
            if ((juce::int64) used > limit)
                break;

            // Grown by doubling (each growth may copy), never far past the limit.
            if (expanded.getSize() < used + piece)
                expanded.setSize (std::min (std::max (used + piece, expanded.getSize() * 2), (size_t) limit + 2 * piece));
            stream.next_out = static_cast<Bytef*> (expanded.getData()) + used;
            stream.avail_out = (uInt) piece;

            status = inflate (&stream, Z_NO_FLUSH);
            used += piece - stream.avail_out;

            // No progress with input left means a stream cut short.
            if (status == Z_BUF_ERROR)
                break;
        }

        const bool whole = status == Z_STREAM_END && stream.avail_in == 0 && (juce::int64) used <= limit;
        inflateEnd (&stream);
        expanded.setSize (used);
        return whole;
    }

    // Text up to the next zero byte, which is passed; nothing when there is no zero byte or the
    // text is not UTF-8 (JUCE's UTF-8 decoding reads past its buffer on malformed text).
    std::optional<juce::String> nextText (const char* bytes, size_t size, size_t& position)
    {
        const auto* start = bytes + position;
        const auto* end = static_cast<const char*> (std::memchr (start, 0, size - position));

        if (end == nullptr || ! xmltext::isWellFormedUtf8 (start, (size_t) (end - start)))
            return std::nullopt;

        position += (size_t) (end - start) + 1;
        return juce::String::fromUTF8 (start, (int) (end - start));
    }

    std::optional<juce::StringPairArray> readList (const void* data, size_t size, const Limits& limits)
    {
        if (size < 4)
            return std::nullopt;

        const auto* bytes = static_cast<const char*> (data);
        const auto count = (int) juce::ByteOrder::littleEndianInt (bytes);

        if (count < 0 || count > limits.maximumValues)
            return std::nullopt;

        juce::StringPairArray values (false);
        size_t position = 4;

        for (int i = 0; i < count; ++i)
        {
            const auto key = nextText (bytes, size, position);

            if (! key.has_value() || key->isEmpty())
                return std::nullopt;

            const auto value = nextText (bytes, size, position);

            if (! value.has_value())
                return std::nullopt;

            values.set (*key, *value);
        }

        if (position != size)
            return std::nullopt;

        return values;
    }
}

std::optional<juce::StringPairArray> read (const void* data, size_t size, const Limits& limits)
{
    if ((juce::int64) size > limits.maximumFileBytes)
        return std::nullopt;

    const auto* bytes = static_cast<const char*> (data);

    if (startsWith (data, size, compressedMagic))
    {
        juce::MemoryBlock expanded;

        if (! inflateWithin (bytes + 4, size - 4, limits.maximumExpandedBytes, expanded))
            return std::nullopt;

        return readList (expanded.getData(), expanded.getSize(), limits);
    }

    if (startsWith (data, size, plainMagic))
        return readList (bytes + 4, size - 4, limits);

    return std::nullopt;
}

State check (const juce::File& file, const Limits& limits)
{
    if (! file.exists())
        return State::absent;

    // A folder, a pipe or a device in its place: opening a pipe alone would wait for a writer.
   #if JUCE_WINDOWS
    if (file.isDirectory())
        return State::unreadable;
   #else
    struct stat status {};

    if (::stat (file.getFullPathName().toRawUTF8(), &status) != 0 || ! S_ISREG (status.st_mode))
        return State::unreadable;
   #endif

    if (file.getSize() > limits.maximumFileBytes)
        return State::unreadable;

    juce::FileInputStream in (file);
    juce::MemoryBlock bytes;

    if (! in.openedOk() || in.readIntoMemoryBlock (bytes, (ssize_t) limits.maximumFileBytes + 1) > (size_t) limits.maximumFileBytes)
        return State::unreadable;

    return read (bytes.getData(), bytes.getSize(), limits).has_value() ? State::readable : State::unreadable;
}
}
