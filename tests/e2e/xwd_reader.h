// Screenshots as xwd writes them: the X window dump format of a true-colour screen, read
// into a picture the tests compare with the game's own frames.
#pragma once

#include <string_view>

#include "image.h"

namespace e2e {

// The picture in an xwd dump of 24 or 32 bits a pixel with 8 bits a colour channel. Throws
// std::runtime_error saying what is wrong with any other dump. Called for every screenshot.
Image ReadXwd(std::string_view dump);

}  // namespace e2e
