// Disk names and titles may hold any character from 0x01 to 0x7F, escape
// sequences and line ends included. Where such a text is shown to a person
// (the window's list and boxes, a terminal), each control character is drawn
// as '?', so that it can neither break a line nor act on the screen, and the
// rest in the machine's characters (0x60 as '£', MachineCharacters.h). What
// is saved, and the names used for saving, are not shown texts.
#pragma once

#include <string>
#include <string_view>

#include "text/MachineCharacters.h"

namespace nelkor {

// 0x00 to 0x1F, and 0x7F.
bool IsControlCharacter(char ch);

// The text with each control character as '?' and each other byte below
// 0x80 in charset's characters, in UTF-8; bytes from 0x80 on as they stand.
std::string ShownText(std::string_view text, Charset charset = Charset::Machine);

}  // namespace nelkor
