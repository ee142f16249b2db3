/*
 * Walks a buffer once and accepts it only as strict UTF-8: the lead byte fixes the length of the
 * sequence and the smallest code point that length may carry, then the code point is assembled and
 * range-checked. An empty buffer passes.
 */
#include "XmlText.h"

#include <cstdint>

namespace xmltext
{
    bool isWellFormedUtf8 (const void* data, size_t numBytes) noexcept
    {
        auto* bytes = static_cast<const uint8_t*> (data);
        size_t i = 0;

        while (i < numBytes)
        {
            const auto lead = bytes[i];

            if (lead == 0)
                return false;

            if (lead < 0x80)
            {
                ++i;
                continue;
            }

            size_t extra = 0;
            uint32_t lowest = 0;   // smallest code point the length may carry (no overlongs)
            uint32_t codePoint = 0;

            if      ((lead & 0xe0) == 0xc0) { extra = 1; lowest = 0x80;    codePoint = lead & 0x1fu; }
            else if ((lead & 0xf0) == 0xe0) { extra = 2; lowest = 0x800;   codePoint = lead & 0x0fu; }
            else if ((lead & 0xf8) == 0xf0) { extra = 3; lowest = 0x10000; codePoint = lead & 0x07u; }
            else
                return false;

            // The subtraction cannot wrap, since i is below numBytes here. A lead byte e2 in the
            // last position needs 2 more bytes and finds 0, so nothing past the buffer is read.
            if (extra > numBytes - i - 1)
                return false;

            for (size_t k = 1; k <= extra; ++k)
            {
                const auto next = bytes[i + k];

                if ((next & 0xc0) != 0x80)
                    return false;

                codePoint = (codePoint << 6) | (next & 0x3fu);
            }

            // The bytes c0 af assemble to 0x2f, which is below 0x80, so they fail here.
            if (codePoint < lowest || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
                return false;

            i += extra + 1;
        }

        return true;
    }
}
