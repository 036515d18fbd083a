// What every function of the designer's module shares: texts handed over with their
// length, and answers that never let an exception out to the page.
#pragma once

#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "json_text.h"
#include "platform/files/little_endian.h"

namespace designer {

// The text the page handed over: length bytes from text, NULs included, so the module reads
// exactly what the page keeps, downloads and shares.
inline std::string_view TextOf(const char* text, int length) {
  return text == nullptr || length <= 0 ? std::string_view() : std::string_view(text, static_cast<std::size_t>(length));
}

// {"ok":false,"message"}: how a function that failed answers.
inline std::string Refusal(std::string_view message) {
  JsonText json;
  json.Raw("{").Key("ok").Bool(false).Key("message").String(message).Raw("}");
  return json.Text();
}

// Runs body, which gives the JSON answer, into answer and returns it as the module answers.
// Anything thrown becomes a refusal: an exception that left the module would reach the page
// as a bare number, and memory that ran out would say nothing.
template <typename Body>
const char* Answer(std::string& answer, Body&& body) {
  try {
    answer = body();
  } catch (const std::bad_alloc&) {
    answer = Refusal("nicht genug Speicher in der Seite dafür");
  } catch (const std::exception& error) {
    answer = Refusal(error.what());
  } catch (...) {
    answer = Refusal("ein unerwarteter Fehler im Modul des Editors");
  }
  return answer.c_str();
}

// Runs body, which gives a pointer to bytes the module keeps; null when anything is thrown.
template <typename Body>
const std::uint8_t* Bytes(Body&& body) {
  try {
    return body();
  } catch (...) {
    return nullptr;
  }
}

// A level file as the page takes it from the module: its length in four bytes, then the
// bytes, copied into kept, which holds them until the next call fills it again.
inline const std::uint8_t* WithLength(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& kept) {
  kept.clear();
  platform::AppendInt(kept, static_cast<std::int32_t>(bytes.size()));
  kept.insert(kept.end(), bytes.begin(), bytes.end());
  return kept.data();
}

}  // namespace designer
