// A small writer of JSON text, enough for the answers the designer's module gives its page.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace designer {

// Appends values and punctuation to one JSON text; the caller writes the structure in order.
// Used by the module's functions to answer the page.
class JsonText {
 public:
  JsonText& Raw(std::string_view text) {
    text_ += text;
    return *this;
  }
  // A quoted string; control characters and quotes escaped, other bytes kept as UTF-8.
  JsonText& String(std::string_view value) {
    text_ += '"';
    for (const char c : value) {
      if (c == '"' || c == '\\') {
        text_ += '\\';
        text_ += c;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
        text_ += escaped;
      } else {
        text_ += c;
      }
    }
    text_ += '"';
    return *this;
  }
  JsonText& Key(std::string_view key) {
    if (!text_.empty() && text_.back() != '{' && text_.back() != '[') text_ += ',';
    String(key);
    text_ += ':';
    return *this;
  }
  JsonText& Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    text_ += text;
    return *this;
  }
  JsonText& Integer(long long value) {
    text_ += std::to_string(value);
    return *this;
  }
  JsonText& Bool(bool value) {
    text_ += value ? "true" : "false";
    return *this;
  }
  // A comma before the next element of an array unless it is the first.
  JsonText& Next() {
    if (!text_.empty() && text_.back() != '[') text_ += ',';
    return *this;
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace designer
