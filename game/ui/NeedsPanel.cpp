// The interface's side of the character: the needs panel beside them, with a bar, a trend
// icon and the small buttons of each need, and the coin offered while they work.
#include "game/ui/NeedsPanel.h"

#include <algorithm>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Gui.h"
#include "engine/Screen.h"
#include "game/controller/Cont.h"
#include "game/data/GuiPictures.h"
#include "game/economy/DoubleCoin.h"
#include "game/life/Player.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/ui/GUIManager.h"

namespace quillow {

// Draws the panel and handles its presses in the same pass: a button's condition is tested first,
// then the button is drawn, and a press acts at once.
void DrawNeedsPanel(Player& p) {
  Cont* c = Cont::use();
  GUIManager* gui = GUIManager::use();
  if (!c || !gui || !c->loaded || !p.guiStat || !gui->barStat || !gui->guiStat) return;
  const GameData& d = c->data;
  if (!d.states) return;
  const float g = GUIManager::guiX;
  // The smaller of the two counts, so that the index is valid both in the player's states and in
  // the saved values.
  const size_t needs = std::min(p.states.size(), d.states->size());
  // A negative action turns into a huge unsigned index and fails the test too; the panel then uses
  // no extra offset.
  const PlayerSetting* ps =
      size_t(p.cAction) < p.playerSettings.size() ? &p.playerSettings[size_t(p.cAction)] : nullptr;
  const glm::vec2 off = ps ? ps->guiCurrect : glm::vec2{0.0f};
  const glm::vec3 at = p.transform().position();
  float x = float(engine::Screen::width()) / 2 + (off.x - 0.85f + p.shX) * g;
  // The height follows one axis of the character's position: x in room 1, z in the others. In room
  // 1, x = 7 adds nothing and x = 17 moves the panel up by 0.5 g.
  float y = float(engine::Screen::height()) / 2 + (c->cRoom == 1 ? -(at.x - 7) * 0.05f : (at.z + 1) * 0.1f) * g +
            (off.y - 2) * g;
  // One row more than there are needs, for the name at the top: four needs with g = 100 give a
  // height of 200.
  const float w = 1.6f * g, h = 0.4f * float(needs + 1) * g;
  // A panel wholly off the screen ends the function here, so the coin at the bottom is not drawn
  // either.
  if (x + w < 0 || y + h < 0 || x > float(engine::Screen::width()) || y > float(engine::Screen::height())) return;
  engine::Gui& ui = engine::Engine::Get().gui();
  gui->RenderWindow({x, y, w, h}, 0.8f * gui->guiColor.a, d.name);
  const double limit = c->CurrentDiff().limit;
  for (size_t i = 0; i < needs; ++i) {
    const float v = float((*d.states)[i]);
    const float rowY = y + 0.4f * g + 0.375f * float(i) * g;
    // Red at empty, yellow at half and yellow-green at full, the same scale as the reserve bars
    // without fertiliser colours.
    gui->ColorBar(v, float(limit), {x + 0.1f * g, rowY}, gui->guiColor.a, [](float t, float m) {
      const float half = m / 2;
      return engine::Color{t > half ? 1 - t / m + 0.5f : 1.0f, t > half ? 1.0f : t / half, 0, 1};
    });
    // The trend icon.
    const float rate = p.CalculateStates(int(i));
    // Falling slowly, falling fast, rising slowly, rising fast, or steady.
    int icon = kArrowBack;
    // A negative rate means the need is filling up. With a `speedCoof` of 2, a rate of -1 picks
    // kArrowForward and -2 picks kRisingFast, while a full need is steady. The x100 case skips
    // that branch even with a negative rate, and kArrowBack remains when no test applies.
    const bool x100 = p.X100Calmless(int(i), false);
    if (rate < 0 && !x100)
      icon = v >= float(limit) ? kSteady : (rate > -p.states[i].speedCoof ? kArrowForward : kRisingFast);
    else if (p.IsSleepWithoutPillows(int(i)) || p.AquaFeedStat(int(i)))
      icon = kSteady;
    else if (x100 || (p.cAction2 == 1 && p.ComputerModel() != 3) || (i == 1 && (p.darkness || p.games)))
      icon = kFallingFast;
    if (size_t(icon) < gui->guiTex.size())
      ui.DrawTexture({x + 1.2f * g, rowY, 0.3f * g, 0.3f * g}, gui->guiTex[size_t(icon)]);
    // Small buttons after the icon, one after another.
    glm::vec2 mini{x + w + 0.05f * g, rowY};
    // Each call moves `mini` on by 0.45 g, pressed or not. The conditions below stand before the
    // call, so a button that is not shown leaves no gap.
    auto miniButton = [&](const std::string& label) {
      const bool pressed = gui->MiniButton(mini, label, gui->skin->button.fontSize, {1, 1, 1, 1}, gui->colors[0]);
      mini.x += 0.45f * g;
      return pressed;
    };
    if (i == 2) {
      if (x100 && miniButton("X100")) gui->SetText(503, d.doorEvent > 0 ? 26 : (c->cRoom == 1 ? 385 : 489));
      if (p.cTualetStage > 0 && miniButton("WC")) p.TualetMessage();
      if (d.t >= 50 && miniButton("!")) gui->SetText(503, p.states[2].coof > 0 ? 380 : 381);
    }
    if (i == 1 && p.darkness && miniButton("\u263E")) gui->SetText(Localization::GetText(504), p.darkText());  // a moon
    if (i == 0 && p.cWaterStage > 0 && miniButton("H2O")) p.WaterMessage();
    // The need's icon: its name, its percentage and what to expect.
    if (ui.Button({x - 0.45f * g, rowY - 0.05f * g, 0.42f * g, 0.42f * g}, p.states[i].tex, gui->skinTr->button)) {
      // The branches run from the special cases to the general one, and the first that holds
      // decides the main line; the extra lines after them are added independently.
      std::string body;
      const float r = float(p.states[i].coof);
      if (x100) {
        // In this case the rate is taken as 100, whatever CalculateStates returned: a value of 50
        // gives 0.5.
        body = Localization::GetText(17) + Localization::Space() + Localization::use()->TextTimer(v / 100, false);
      } else if (!p.CheckCalmless(int(i))) {
        body = p.IsSleepWithoutPillows(int(i)) ? Localization::GetText(396)
                                               : Localization::GetText(472) + Localization::Space() +
                                                     Localization::use()->TextTimer(d.aquaTime, false);
      } else if (rate > 0) {
        // The time until empty; the branch's test for a positive rate keeps the divisor above
        // zero.
        body = Localization::GetText(17) + Localization::Space() + Localization::use()->TextTimer(v / rate, false);
        if (i == 1 && p.darkness) body += Cont::nl + p.darkText();
      } else if (v >= float(limit)) {
        body = Localization::GetText(25);
      } else {
        // The rate is negative while the need fills, so its sign is turned. With a limit of 100, a
        // value of 40 and a rate of -3, 60 / 3 gives 20; need 2 with AnimalX2 fills twice as fast,
        // and 60 / 6 gives 10.
        const float gain = (i == 2 && p.AnimalX2()) ? -2 * rate : -rate;
        body = Localization::GetText(21) + Localization::Space() +
               Localization::use()->TextTimer(float(limit - v) / gain, false);
        if (i == 1 && !p.darkness) body += Cont::nl + p.darkText();
      }
      // What else weighs on the need: the trash on mood, the toilet and thirst stages.
      if (i == 2 && d.t >= 50) body += Cont::nl + Localization::GetText(p.states[2].coof > 0 ? 380 : 381);
      // Each stage counts for 25, so stage 2 puts 50 into the text; the water stages below work
      // the same way.
      if (i == 2 && p.cTualetStage > 0)
        body += Cont::nl + FormatText(Localization::GetText(505), {std::to_string(25 * p.cTualetStage)});
      if (i == 0 && p.cWaterStage > 0)
        body += Cont::nl + FormatText(Localization::GetText(1005), {std::to_string(25 * p.cWaterStage)});
      char rateText[32];
      // Shows the state's own `coof` with its sign turned, so a loss of 0.5 reads -0.50. It is not
      // the calculated rate, which only decides, together with CheckCalmless, whether 0.00 is
      // shown instead.
      std::snprintf(rateText, sizeof rateText, "%.2f", p.CheckCalmless(int(i)) && rate != 0 ? double(-r) : 0.0);
      body += Cont::nl + FormatText(Localization::GetText(907), {rateText});
      gui->SetText(Localization::GetText(p.states[i].nameNum) + " " + std::to_string(c->Percent(v)) + "%", body);
      if (i == 1 && c->cTime == DayStat::Day) {
        gui->windowSize += 1;
        // The speed buttons are offered only when no `speedTime` is left running.
        if (d.speedTime <= 0) gui->CreateSpeedButtons();
      }
    }
  }
  // While working: the coin offered for a quick tap, under the icons.
  if (p._doubleCoin && p.cAction2 == 1 && p.work)
    p._doubleCoin->Draw({x + 1.1f * g, y + h + 0.05f * g, 0.5f * g, 0.5f * g});
}

}  // namespace quillow
