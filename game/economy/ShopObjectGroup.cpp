/*
 * Keeps an object's action menu in step with one catalogue category and the save. Start finds the
 * computer that holds the catalogue and builds one entry per item; Refresh later rewrites texts,
 * colours and visibility in place, on load, on arrival and on a tap while the menu is off. Entry i
 * stands for item i throughout, so entries are hidden rather than removed.
 */
#include "game/economy/ShopObjectGroup.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "game/controller/Cont.h"
#include "game/controller/TextWindow.h"
#include "game/economy/PC.h"
#include "game/room/ActionMenu.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"

namespace quillow {

void ShopObjectGroup::Configure(const nlohmann::json& f) {
  // Each current value doubles as the default, so a key missing from the content leaves the field
  // as it was.
  child = f.value("child", child);
  isPillow = f.value("isPillow", isPillow);
  isFigures = f.value("isFigures", isFigures);
  isPosters = f.value("isPosters", isPosters);
  itemNum = f.value("itemNum", itemNum);
  message = f.value("message", message);
  hideUse = f.value("hideUse", hideUse);
  ySide = f.value("ySide", ySide);
  targetPath_ = f.value("targetGUI", targetPath_);
  pcPath_ = f.value("pc", pcPath_);
}

void ShopObjectGroup::Awake() {
  co = gameObject()->GetComponent<ActionMenu>();
  OnMessage("ObjectAnswer", [this](const engine::MessageArg&) {
    if (enabled()) ObjectAnswer();
  });
  // With its menu switched off the object still answers a tap: what was bought since is
  // looked up, and when there is something now the tap opens the menu after all.
  OnMessage("Click", [this](const engine::MessageArg& arg) {
    // An enabled menu is left alone here; only a disabled one needs the lookup below.
    if (!co || co->component().enabled()) return;
    Refresh();
    if (co->component().enabled()) {
      auto point = engine::ReadPointArg(arg);
      co->Click(point ? *point : transform().position());
    }
  });
}

void ShopObjectGroup::Start() {
  if (auto* o = engine::GameObject::FindByPath(pcPath_)) pc = o->GetComponent<PC>();
  if (!targetPath_.empty()) targetGUI = engine::GameObject::FindByPath(targetPath_);
  // Needs pc from above and co from Awake, and must precede any Refresh, which only updates
  // entries that already exist.
  SetOptions();
  // The first tap already finds only what the saved game owns.
  if (Cont* c = Cont::use()) {
    // Before the save is loaded there is no ownership to read, so the refresh is queued until
    // then.
    if (c->loaded)
      Refresh();
    else
      c->SavesLoaded.push_back([this](GameData&) { Refresh(); });
  }
}

void ShopObjectGroup::Update() {
  // The menu follows its anchor while that moves.
  if (!co || !targetGUI || !co->component().isActiveAndEnabled()) return;
  co->customGUIPosition = targetGUI->transform.position();
}

namespace {

// "1.5", "2": the sleep factor as a player reads it.
std::string Decimal(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", double(v));
  std::string out = buf;
  while (!out.empty() && out.back() == '0') out.pop_back();
  // Stripping zeros stops at the point, so 2.00 becomes "2." and then "2", while 10.00 keeps its
  // own zero and gives "10".
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

// A template because it fills both the top-level entries and the child entries. The message
// carries the 0-based item index.
template <class Entry>
void Fill(std::vector<Entry>& into, const MainItem& category, const std::string& message) {
  into.clear();
  for (size_t i = 0; i < category.item.size(); ++i) {
    Entry e;
    e.name = category.item[i].name;
    e.nameNum = category.item[i].nameNum;
    e.message = message;
    e.messageNum = int(i);
    e.controller = "Cont";
    e.textColor = {1, 1, 1, 1};
    into.push_back(std::move(e));
  }
}

}  // namespace

void ShopObjectGroup::SetOptions() {
  if (!co || !pc || itemNum < 0 || size_t(itemNum) >= pc->item.size()) return;
  const MainItem& category = pc->item[size_t(itemNum)];
  if (child == -1) {
    Fill(co->actions, category, message);
  } else if (size_t(child) < co->actions.size()) {
    Fill(co->actions[size_t(child)].actions, category, message);
  }
}

void ShopObjectGroup::ObjectAnswer() {
  Cont* c = Cont::use();
  if (!co || !pc || !c || itemNum < 0 || size_t(itemNum) >= pc->item.size()) return;
  if (TextWindow* gui = TextWindow::Get()) gui->StartCoroutine(gui->GUIStat(false));
  Refresh();
}

void ShopObjectGroup::Refresh() {
  Cont* c = Cont::use();
  // Without a menu, a computer or a valid category nothing is touched, and the entries keep their
  // last state.
  if (!co || !pc || !c || itemNum < 0 || size_t(itemNum) >= pc->item.size()) return;
  TextWindow* gui = TextWindow::Get();
  const MainItem& category = pc->item[size_t(itemNum)];
  const GameData& d = c->data;
  // Stays null when the save lacks this category; nothing then counts as owned, so with hideUse
  // every entry is hidden.
  const ShopSave* saved = d.shop && size_t(itemNum) < d.shop->size() ? &(*d.shop)[size_t(itemNum)] : nullptr;

  auto refresh = [&](auto& entries) {
    int shown = 0;
    for (size_t i = 0; i < entries.size() && i < category.item.size(); ++i) {
      auto& e = entries[i];
      const ShopItem& item = category.item[i];
      if (isPillow) {
        e.aboutNum = 0;
        float factor = 1;
        if (d.pillowTimer && i < d.pillowTimer->size() && !c->pillowCoof.empty()) {
          // The highest comfort level this pillow has slept its way to.
          for (const auto& stage : c->pillowCoof)
            if (stage.x <= (*d.pillowTimer)[i]) factor = stage.y;
        } else if (!c->pillowCoof.empty()) {
          factor = c->pillowCoof.front().y;
        }
        e.about = FormatText(Localization::GetText(124), {Decimal(factor)});
      } else {
        e.about = item.about;
        e.aboutNum = item.aboutNum;
      }
      if (hideUse) {
        const bool owned = saved && saved->items && i < saved->items->size() && (*saved->items)[i].s;
        // cUse is 1-based here, so a value of 3 hides entry 2.
        e.hide = !owned || (saved && saved->cUse == int(i) + 1);
        bool placed = false;
        // The saved figures and posters are matched by 1-based number too; a placed item stays
        // listed and only changes colour.
        const int number = int(i) + 1;
        if (isFigures && d.figures) placed = std::count(d.figures->begin(), d.figures->end(), number) > 0;
        if (isPosters && d.posters) placed = std::count(d.posters->begin(), d.posters->end(), number) > 0;
        if (gui) e.textColor = placed ? gui->colors[1] : gui->colors[0];
        if (!e.hide) ++shown;
      } else {
        ++shown;
      }
    }
    return shown;
  };

  int count = child == -1 ? refresh(co->actions)
                          : (size_t(child) < co->actions.size() ? refresh(co->actions[size_t(child)].actions) : 0);
  // The list shows at most listYSize rows, so the position depends on visible rows, not on all the
  // offered items.
  const int a = std::min(count, co->listYSize);
  if (a > 7) {
    if (targetGUI) {
      // Longer lists move the anchor further down: 8 rows give 2 * -0.55 - 0.55 = -1.65.
      targetGUI->transform.localPosition.y = float(a - 6) * -0.55f - 0.55f;
    } else if (child != -1 && size_t(child) < co->actions.size()) {
      // Without an anchor the submenu is shifted instead: ySide 6 with 8 rows gives -2.
      co->actions[size_t(child)].childActionYSide = ySide - a;
    }
  }
  // Switching the top-level menu off hands later taps to the Click handler from Awake, which
  // refreshes again; a submenu only has its parent entry hidden.
  if (child == -1)
    co->component().SetEnabled(a > 0);
  else if (size_t(child) < co->actions.size())
    co->actions[size_t(child)].hide = a == 0;
}

}  // namespace quillow
