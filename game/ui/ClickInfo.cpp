/*
 * Turns the "Click" message into a text window, where a literal text wins over a numbered one.
 */
#include "game/ui/ClickInfo.h"

#include <nlohmann/json.hpp>

#include "game/text/Localization.h"
#include "game/ui/GUIManager.h"

namespace quillow {

void ClickInfo::Configure(const nlohmann::json& fields) {
  title = fields.value("title", title);
  text = fields.value("text", text);
  titleNum = fields.value("titleNum", titleNum);
  textNum = fields.value("textNum", textNum);
}

void ClickInfo::Awake() {
  OnMessage("Click", [this](const engine::MessageArg&) { Click(); });
}

void ClickInfo::Click() {
  if (!isActiveAndEnabled()) return;
  GUIManager* gm = GUIManager::use();
  if (!gm || gm->blockButton || !gm->guiStat) return;
  // Title and text are chosen separately, so a literal title can stand over a numbered text.
  gm->SetText(title.empty() ? Localization::GetText(titleNum) : title,
              text.empty() ? Localization::GetText(textNum) : text);
}

}  // namespace quillow
