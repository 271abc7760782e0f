/*
 * Asks the Localization instance for its current language, answering an empty string without one.
 */
#include "game/content/ContentLanguage.h"

#include "game/text/Localization.h"

namespace quillow {

std::string CurrentLanguageName() {
  Localization* localization = Localization::use();
  return localization ? localization->CurrentLanguage().name : std::string();
}

}  // namespace quillow
