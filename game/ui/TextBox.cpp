/*
 * Draws the text fields that belong to the open text window and keeps what is typed in them.
 * GUIManager::SelectedName decides which fields appear; DrawNameFields finds the string behind
 * each, passes it through TextBox and stores the result right back, so edits take effect every
 * frame without a confirming step. Strings that are missing are treated as empty, and their edits
 * are dropped. Text is cut at the first forbidden character both before and after editing.
 */
#include "game/ui/TextBox.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "game/controller/Cont.h"
#include "game/text/Localization.h"
#include "game/text/ProfanityFilter.h"
#include "game/ui/ScreenCentre.h"

namespace quillow {

namespace {

constexpr char32_t kPasswordMask = U'\u2022';

// The field's text stored back where it belongs, when there is somewhere.
void Keep(std::string* into, std::string value) {
  if (into) *into = std::move(value);
}

}  // namespace

// TextBox names its control with this string and DrawNameFields asks for the focus by it, so both
// must come from here. The switch has no default, which lets the compiler point out a kind without
// a name; the last return covers values outside the enum.
std::string_view NameSelectionTypeName(NameSelectionType kind) {
  switch (kind) {
    case NameSelectionType::None:
      return "None";
    case NameSelectionType::PlayerName:
      return "PlayerName";
    case NameSelectionType::CatName:
      return "CatName";
    case NameSelectionType::Register:
      return "Register";
    case NameSelectionType::EnterMenu:
      return "EnterMenu";
    case NameSelectionType::NewPassword:
      return "NewPassword";
    case NameSelectionType::CityName:
      return "CityName";
    case NameSelectionType::DogName:
      return "DogName";
    case NameSelectionType::NewLogin:
      return "NewLogin";
    case NameSelectionType::MergeMenu:
      return "MergeMenu";
    case NameSelectionType::RareCatName:
      return "RareCatName";
    case NameSelectionType::CaracalName:
      return "CaracalName";
  }
  return "None";
}

// Without a forbidden character find_first_of gives npos and the whole text stays. "ab:cd" becomes
// "ab", and a text that starts with one becomes empty.
std::string CutAtForbidden(std::string_view text) { return std::string(text.substr(0, text.find_first_of("'\"`:"))); }

// The string behind t is only read; storing the result is up to the caller.
std::string TextBox(const std::string* t, float y, NameSelectionType elementName, bool masked) {
  const float g = GUIManager::guiX;
  // 1-2. A missing text is empty; nothing from the first forbidden character on is kept.
  const std::string text = CutAtForbidden(t ? std::string_view(*t) : std::string_view());
  // 3. The field is called after its kind.
  Gui().SetNextControlName(NameSelectionTypeName(elementName));
  // 4. The field itself; what is typed this frame is cut the same way before it is kept.
  const engine::Rect rect{HalfW() - 1.5f * g, y, 3 * g, 0.4f * g};
  GUIManager* gui = GUIManager::use();
  // Without the menu manager or its skin, the style comes from the skin that is set for drawing.
  engine::GUIStyle style = gui && gui->skin ? gui->skin->textField : Gui().skin->textField;
  style.fontSize = int((gui ? gui->fontCoof : 1.0f) * 25 * g / 100);
  // The text and its caret keep off the field's rounded ends.
  style.padding.left = style.padding.right = std::max(style.padding.left, int(0.1f * g));
  const std::string edited = masked ? Gui().PasswordField(rect, text, kPasswordMask, kTextBoxLength, style)
                                    : Gui().TextField(rect, text, kTextBoxLength, style);
  // A forbidden character typed in the middle takes everything after it along: a colon put after
  // "Mur" in "Murka" leaves "Mur".
  return CutAtForbidden(edited);
}

// The kind changes only after the current frame has ended, so the name field first appears in the
// next one.
engine::Routine GUIManager::SelectName() {
  co_await engine::EndOfFrame();
  SelectedName = NameSelectionType::PlayerName;
}

void GUIManager::DrawNameFields() {
  const float g = guiX;
  const float F = HalfH();
  const NameSelectionType kind = SelectedName;
  // A window that has just asked for its fields puts the typing in the first one.
  if (kind != shownNameFields_) {
    // The focus is asked for once per change. Asking in every frame would pull the typing back
    // from a second field, such as those of EnterMenu. None is remembered too, so opening the same
    // kind again later sets the focus anew.
    shownNameFields_ = kind;
    if (kind != NameSelectionType::None) Gui().FocusControl(NameSelectionTypeName(kind));
  }
  auto label = [&](int text, float y) {
    Gui().Label({HalfW() - 1.5f * g, y, 3 * g, 0.5f * g}, Localization::GetText(text), TextStyle);
  };
  // The name of the character or of a pet: a warning shows while it holds a listed word.
  auto nameField = [&](std::string* name) {
    const std::string typed = TextBox(name, F, kind);
    // The text is stored whether or not it holds a listed word; the check below decides only about
    // the warning.
    Keep(name, typed);
    if (ProfanityFilter::ContainsProfanity(typed))
      Gui().Label({HalfW() - 1.5f * g, F + 0.5f * g, 3 * g, 0.5f * g}, Localization::GetText(819), TextStyle);
  };
  // Looked up again on each call instead of being kept, because a pointer into the list would not
  // survive the list growing. A list too short for n gives null, which leaves an empty field that
  // stores nothing.
  auto pet = [&](size_t n) -> std::string* {
    if (!cont || !cont->data.a || cont->data.a->size() <= n) return nullptr;
    return &(*cont->data.a)[n].name;
  };
  // Without a provider the default set is used. TextBox and Keep both accept a null string from
  // it.
  const AccountFields account = accountFields ? accountFields() : AccountFields{};
  switch (kind) {
    case NameSelectionType::None:
      return;
    case NameSelectionType::PlayerName:
      nameField(cont ? &cont->data.name : nullptr);
      return;
    case NameSelectionType::CatName:
      nameField(pet(0));
      return;
    case NameSelectionType::DogName:
      nameField(pet(1));
      return;
    case NameSelectionType::RareCatName:
      nameField(pet(2));
      return;
    case NameSelectionType::CaracalName:
      nameField(pet(3));
      return;
    case NameSelectionType::CityName: {
      std::string* city = cont ? &cont->city : nullptr;
      Keep(city, TextBox(city, F, kind));
      return;
    }
    case NameSelectionType::NewPassword:
    case NameSelectionType::NewLogin: {
      // Both kinds edit the same tempData; they differ only in the mask and the label.
      const bool password = kind == NameSelectionType::NewPassword;
      Keep(account.tempData, TextBox(account.tempData, F, kind, password));
      label(password ? 272 : 270, F - 0.5f * g);
      return;
    }
    case NameSelectionType::Register:
      if (account.canChangeUserName) {
        Keep(account.login, TextBox(account.login, F, kind));
        label(270, F - 0.5f * g);
      }
      return;
    case NameSelectionType::EnterMenu:
      // The login stands above the password, and each has its label half a unit higher. The two
      // flags are independent, so one field may appear without the other, in the same place as
      // before.
      if (account.usesPasswords) {
        Keep(account.password, TextBox(account.password, F + g, kind, true));
        label(271, F + 0.5f * g);
      }
      if (account.canChangeUserName) {
        Keep(account.login, TextBox(account.login, F - 0.5f * g, kind));
        label(270, F - g);
      }
      return;
    case NameSelectionType::MergeMenu:
      // Merging needs both fields, so a single flag shows them together, laid out as in EnterMenu.
      if (account.supportsMerging) {
        Keep(account.password, TextBox(account.password, F + g, kind, true));
        label(271, F + 0.5f * g);
        Keep(account.login, TextBox(account.login, F - 0.5f * g, kind));
        label(270, F - g);
      }
      return;
  }
}

}  // namespace quillow
