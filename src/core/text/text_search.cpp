/*
 * Finds the first occurrence of a text at or after a position. With SSE2 it compares the needle's
 * second and last bytes at sixteen starts at once and checks the full needle only where both
 * agree. Short needles, the tail of the text and builds without SSE2 go to memmem.
 */
#include "text/text_search.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvane {

namespace {
std::size_t find_with_memmem(std::string_view text, std::size_t from, std::string_view needle) {
    const void* hit =
        ::memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
    // The result counts from the beginning of text, not from the start position.
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data())
               : std::string_view::npos;
}
} // namespace

std::size_t find_text(std::string_view text, std::size_t from, std::string_view needle) {
    // from is tested first; otherwise the subtraction could wrap around.
    if (from > text.size() || needle.size() > text.size() - from)
        return std::string_view::npos;
#if defined(__SSE2__)
    const std::size_t n = needle.size();
    // One byte has no second byte to load, and with two the second and last are the same.
    if (n < 3)
        return find_with_memmem(text, from, needle);
    const char* base = text.data();
    const __m128i second = _mm_set1_epi8(needle[1]);
    const __m128i last = _mm_set1_epi8(needle[n - 1]);
    std::size_t i = from;
    // Each step tests the sixteen starts i .. i+15, reading up to i + 15 + n - 1.
    for (; i + 16 + n - 1 <= text.size(); i += 16) {
        const __m128i at_second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + 1));
        const __m128i at_last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + n - 1));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(at_second, second), _mm_cmpeq_epi8(at_last, last))));
        // Bits are taken from the lowest up, so the leftmost match is returned.
        while (mask != 0) {
            const auto bit = static_cast<std::size_t>(__builtin_ctz(mask));
            if (base[i + bit] == needle[0] && std::memcmp(base + i + bit, needle.data(), n) == 0)
                return i + bit;
            mask &= mask - 1;
        }
    }
    // Starts before i are ruled out by now; the rest is too short for a full step.
    return find_with_memmem(text, i, needle);
#else
    return find_with_memmem(text, from, needle);
#endif
}

} // namespace corvane
