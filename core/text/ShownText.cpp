#include "text/ShownText.h"

#include <algorithm>

namespace nelkor {

bool IsControlCharacter(char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    return byte < 0x20 || byte == 0x7F;
}

std::string ShownText(std::string_view text) {
    std::string shown(text);
    std::replace_if(shown.begin(), shown.end(), IsControlCharacter, '?');
    return shown;
}

}  // namespace nelkor
