// The address of a set, for a player's browser and the designer's page: the set's text
// compressed with raw deflate and written in base64url without padding after "#set=".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace levels {

// Where the pages are served when --base names no other place: scripts/web.sh serves them
// there.
inline constexpr const char* kDefaultPageBase = "http://127.0.0.1:8000";
inline constexpr const char* kPlayerPage = "index.html";
inline constexpr const char* kEditorPage = "editor.html";
inline constexpr const char* kSetFragment = "#set=";
// The longest address a browser opens: 2 MB of characters (Chromium refuses longer ones).
// link refuses to print a longer one, as the designer's page refuses to copy it.
inline constexpr std::size_t kLongestAddress = std::size_t{2} << 20;

// The text deflated raw (no zlib header, the most compression) in base64url, unpadded: what
// follows "#set=". Called by link.
std::string SetFragment(std::string_view set_text);

// base64url of bytes without the padding '='; the page reads it back with its own decoder.
std::string Base64Url(std::string_view bytes);

// base + "/" + page + "#set=" + the fragment, a slash at the end of base taken as one.
std::string SetAddress(std::string_view base, const char* page, const std::string& fragment);

}  // namespace levels
