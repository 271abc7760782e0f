#pragma once
// The text fields drawn under the body of the text window: which ones the menu manager's
// `SelectedName` asks for, and the one field they are all drawn with.
#include <string>
#include <string_view>

#include "game/online/AccountFields.h"
#include "game/ui/GUIManager.h"

namespace quillow {

// The longest text a field holds, in characters.
inline constexpr int kTextBoxLength = 16;

// The name of the kind ("PlayerName"), which the fields of that kind are called by.
std::string_view NameSelectionTypeName(NameSelectionType kind);

// The text cut before its first apostrophe, double quote, backquote or colon.
std::string CutAtForbidden(std::string_view text);

// Draws one field at height y, 3g wide in the middle of the screen, and returns its text as
// edited this frame (a missing text counts as empty); `masked` shows no typed character.
std::string TextBox(const std::string* t, float y, NameSelectionType elementName, bool masked = false);

}  // namespace quillow
