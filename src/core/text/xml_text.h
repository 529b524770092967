#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// Decodes the five predefined entities (&amp; &lt; &gt; &quot; &apos;) and the character
// references &#N; and &#xH; in UTF-8 text. A reference to 0, a surrogate or a number above
// U+10FFFF, any other "&...;" and a lone "&" stay as written. Well-formed UTF-8 in gives
// well-formed UTF-8 out.
std::string decode_entities(std::string_view text);

// When the text right after a field's tag opens with a CDATA section ("<![CDATA[...]]>"), the
// text inside it; otherwise (or when the section is never closed) nothing, and the value is
// the text up to the next "<" as usual. Only the first section counts.
std::optional<std::string_view> cdata_content(std::string_view after_tag);

} // namespace corvane
