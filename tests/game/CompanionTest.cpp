// The hologram companion: its kind, its stages and their transparency, taps, jealousy when
// another pillow goes on the bed and the story events around it, the meeting through the
// bed, its return after a restart; the hologram look worked out on a small picture.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveFixtures.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "game/controller/Cont.h"
#include "game/events/EventsCont.h"
#include "game/living/HologramImage.h"
#include "game/living/Tulpa.h"
#include "game/room/HologramPreference.h"
#include "game/room/bed.h"
#include "game/text/Localization.h"
#include "game/ui/ClickObject.h"
#include "game/ui/GUIManager.h"
#include "harness/GameHarness.h"

namespace {

using harness::GameHarness;
using nlohmann::json;
using quillow::Localization;
using quillow::PillowType;
using quillow::Tulpa;
using quillow::TulpaSettings;

constexpr const char* kCompanionNow = "2026-06-15 12:00:00";
// Pillow numbers count from 1 in the save and in cUse, and 0 means none. PillowSet and pillowsSet
// count from 0, so this pillow is index 2 there.
constexpr int kHologramPillow = 3;  // the feather pillow carries a companion of any kind
constexpr int kGoodPillow = 5;      // the silk pillow's companion is always good

// A saved game owning every pillow, `used` on the bed, with the companion `tulpa`.
json CompanionSave(int used, json tulpa) {
  // Enough of a save to start from. The shelf of pillows must come first in "shop", as InUse reads
  // entry 0.
  json save = {{"states", {100000.0, 90000.0, 80000.0}}, {"money", 400}};
  save["shop"] = {{{"name", "Pillows"},
                   {"cUse", used},
                   {"items", {{{"s", true}}, {{"s", true}}, {{"s", true}}, {{"s", true}}, {{"s", true}}}}}};
  save["tulpaSettings"] = std::move(tulpa);
  return save;
}

// The saved companion. Pillow 0 means there is none and stage 0 that it does not show yet. Type is
// 1 for good, 2 for bad and 0 while undecided; jealousy is 0 before, 1 during and 2 after its
// story.
json Bound(int pillow, int stage, int type, int jealousy = 0, bool back = false) {
  return {{"pillowNum", pillow}, {"isBack", back}, {"stage", stage}, {"type", type}, {"jealousy", jealousy}};
}

// The room with no window open (the day's greeting put away).
std::unique_ptr<GameHarness> Start(const json& save) {
  auto h = fixtures::StartFromSave(save, 0, kCompanionNow);
  // Frames with a step of zero let the game set itself up without any game time passing.
  h->Frames(5, 0.0f);
  quillow::GUIManager* gui = quillow::GUIManager::use();
  // Closes the window now showing; the loop then drops those waiting behind it, which would
  // otherwise open one after another over the texts a test looks for.
  gui->ForceResetText();
  while (!gui->displayTextOrder.empty()) gui->displayTextOrder.pop();
  h->Frames(1, 0.0f);
  return h;
}

Tulpa& Figure(GameHarness& h) {
  Tulpa* t = h.engine().FindObjectOfType<Tulpa>();
  // EXPECT and not ASSERT, because gtest's fatal assertions cannot be used in a function that
  // returns a value.
  EXPECT_NE(t, nullptr);
  return *t;
}

// Looks the figure up on every call, so it also gives the right material after a restart has built
// new objects.
engine::Material& Look(GameHarness& h) { return *Figure(h)._material; }
const TulpaSettings& Saved(GameHarness& h) { return *h.cont()->data.tulpaSettings; }
// The pillow on the bed, counted from 1: after PillowSet(0) this gives 1.
int InUse(GameHarness& h) { return (*h.cont()->data.shop)[0].cUse; }

// pillowNum 2 selects pillows[1], a good one, so story type 2 still gives kind 1. Only the All
// pillow passes the story's type on, and then only 1 or 2. Numbers outside the list, 0 and 4 here,
// give 0 instead of reading past it.
TEST(CompanionKind, ThePillowsKindWinsExceptForAPillowOfAnyKind) {
  std::vector<quillow::PillowSettings> pillows(3);
  pillows[0].type = PillowType::All;
  pillows[1].type = PillowType::Good;
  pillows[2].type = PillowType::Bad;
  struct Case {
    int pillowNum, storyType, kind;
    const char* why;
  } cases[] = {
      {1, 1, 1, "any kind: the story's good"},
      {1, 2, 2, "any kind: the story's bad"},
      {1, 0, 0, "any kind, no kind chosen yet"},
      {1, 7, 0, "a story kind that does not exist"},
      {2, 2, 1, "a good pillow overrides"},
      {3, 1, 2, "a bad pillow overrides"},
      {0, 1, 0, "no companion"},
      {4, 1, 0, "a pillow the list does not have"},
  };
  for (const Case& k : cases) {
    TulpaSettings s;
    s.pillowNum = k.pillowNum;
    s.type = k.storyType;
    EXPECT_EQ(Tulpa::KindOf(s, pillows), k.kind) << k.why;
  }
}

TEST(CompanionStages, AStageFadesTheFigureInAndStageZeroHidesIt) {
  auto h = Start(CompanionSave(kHologramPillow, Bound(kHologramPillow, 2, 1)));
  // The number is the pillow's, not the stage's, which is 2 here.
  EXPECT_TRUE(h->Logged("SetTulpa: 3"));
  Tulpa& t = Figure(*h);
  EXPECT_TRUE(t._meshRenderer->enabled());
  // Longer than the half second a fade takes, so the value has reached the alpha of stage 2
  // exactly.
  h->Run(1.0, 0.05f);
  EXPECT_FLOAT_EQ(Look(*h).GetFloat("_Transparency"), t._stages[2].alpha);
  h->cont()->SetTulpaStage(4);
  // Stops in the middle of the fade. The value only has to lie between the two stages, which
  // leaves the shape of the curve open.
  h->Run(0.25, 0.05f);
  const float half = Look(*h).GetFloat("_Transparency");
  EXPECT_GT(half, t._stages[2].alpha);
  EXPECT_LT(half, t._stages[4].alpha) << "half way through the half second";
  h->Run(0.5, 0.05f);
  EXPECT_FLOAT_EQ(Look(*h).GetFloat("_Transparency"), t._stages[4].alpha);

  // Hiding does not fade: renderer and collider are checked at once, with no frame in between.
  h->cont()->DisableTulpa();
  EXPECT_EQ(Saved(*h).stage, 0);
  EXPECT_FALSE(t._meshRenderer->enabled());
  EXPECT_FALSE(t.gameObject()->GetComponent<engine::Collider>()->enabled()) << "it cannot be tapped";
  // A direct call goes round the disabled collider, so Tap itself has to refuse while the figure
  // is hidden.
  t.Tap();
  EXPECT_FALSE(t._isClicked);
}

TEST(CompanionStages, NoCompanionNoFigure) {
  // Pillow number 0 in the save: the figure's object exists in the room all the same, but its
  // renderer is off.
  auto h = Start(CompanionSave(1, Bound(0, 0, 0)));
  EXPECT_FALSE(Figure(*h)._meshRenderer->enabled());
  EXPECT_FALSE(h->Logged("SetTulpa"));
}

TEST(CompanionTaps, AFlashInTheColourOfItsMood) {
  struct Case {
    int pillow, inUse, type;
    bool friendly;
    const char* why;
  } cases[] = {
      {kHologramPillow, kHologramPillow, 1, true, "a good companion on its own pillow"},
      {kHologramPillow, 1, 1, false, "a good companion is angry while jealous"},
      {kHologramPillow, kHologramPillow, 2, false, "a bad companion is always angry"},
  };
  for (const Case& k : cases) {
    auto h = Start(CompanionSave(k.inUse, Bound(k.pillow, 3, k.type)));
    Tulpa& t = Figure(*h);
    h->Run(1.0, 0.05f);
    // Read after the figure has faded in, as the colour the flash must return to.
    const engine::Color before = Look(*h).GetColor("_HologramColor");
    t.Tap();
    ASSERT_TRUE(t._isClicked) << k.why;
    // Well inside the flash, when the mood's colour is fully reached and the spin is fast.
    h->Run(0.3, 0.05f);
    EXPECT_EQ(Look(*h).GetColor("_HologramColor"), k.friendly ? t._goodColor : t._angryColor) << k.why;
    EXPECT_GT(t._currentRotationSpeed, t._rotationSpeed * 5) << "it spins";
    t.Tap();  // a tap during the flash is ignored: the flash runs on unchanged
    // 1.8 s after the first tap in all, by which time the flash must be over and colour and jitter
    // back to rest.
    h->Run(1.5, 0.05f);
    EXPECT_FALSE(t._isClicked) << k.why;
    EXPECT_EQ(Look(*h).GetColor("_HologramColor"), before) << k.why;
    EXPECT_FLOAT_EQ(Look(*h).GetFloat("_JitterStrength"), 0);
  }
}

TEST(CompanionJealousy, AnotherPillowIsAskedAboutFirstThenStartsTheJealousyStory) {
  auto h = Start(CompanionSave(kGoodPillow, Bound(kGoodPillow, 2, 1)));
  quillow::Cont* c = h->cont();
  // Index 0, so pillow 1 is asked for while the companion lives in pillow 5. The change is held
  // back until the question is answered.
  c->PillowSet(0);
  // 20 frames of 0.05 s, one second, for the window to open or for an answer to take effect.
  h->Frames(20, 0.05f);
  EXPECT_EQ(InUse(*h), kGoodPillow) << "not yet: the companion asks first";

  EXPECT_TRUE(h->gui().HasText(Localization::GetText(1012)));
  EXPECT_TRUE(h->gui().HasText(Localization::GetText(1111))) << "the player is told who lives in the pillow";
  EXPECT_EQ(c->customMusic, c->tulpaSound) << "in its own voice";
  // Text 133 is the answer that agrees to the change; 134, used in the next test, refuses it.
  ASSERT_TRUE(h->gui().Press(Localization::GetText(133)));
  h->Frames(20, 0.05f);
  EXPECT_EQ(InUse(*h), 1);
  // Jealousy goes to 1 with the change and to 2 when the story is answered. At 2 the question is
  // not asked any more, which the last step checks.
  EXPECT_EQ(Saved(*h).jealousy, 1);
  EXPECT_FLOAT_EQ(Look(*h).GetFloat("_GlitchAmount"), 0.05f) << "the jealous look";
  EXPECT_FLOAT_EQ(Look(*h).GetFloat("_ScanLineFrequency"), 15);
  EXPECT_TRUE(h->gui().HasText(Localization::GetText(4533))) << "event 121, the good kind's jealousy";

  // Its answer puts the companion's pillow back and ends the jealousy for good.
  ASSERT_TRUE(h->gui().Press(Localization::GetText(4534)));
  h->Frames(20, 0.05f);
  EXPECT_EQ(InUse(*h), kGoodPillow);
  EXPECT_EQ(Saved(*h).stage, 5);
  EXPECT_EQ(Saved(*h).jealousy, 2);
  // The log would carry this line if an answer of the story named an action that nothing handles.
  EXPECT_FALSE(h->Logged("Nothing in the game answers"));

  // Later changes go through without a question.
  c->PillowSet(1);
  h->Frames(20, 0.05f);
  EXPECT_EQ(InUse(*h), 2);
}

TEST(CompanionJealousy, TheBadKindsStoryAndNoAnswerKeepsThePillow) {
  // This pillow takes any kind, so the story type 2 alone makes the companion bad and leads to
  // event 122 instead of 121.
  auto h = Start(CompanionSave(kHologramPillow, Bound(kHologramPillow, 2, 2)));
  h->cont()->PillowSet(0);
  h->Frames(20, 0.05f);
  EXPECT_TRUE(h->gui().HasText(Localization::GetText(1111)));
  ASSERT_TRUE(h->gui().Press(Localization::GetText(134)));
  h->Frames(20, 0.05f);
  EXPECT_EQ(InUse(*h), kHologramPillow) << "no: the pillow stays";
  // Still 0 after a refusal, so the same change brings the question up again below.
  EXPECT_EQ(Saved(*h).jealousy, 0);
  EXPECT_EQ(h->cont()->customMusic, nullptr) << "its voice ends with the window";

  h->cont()->PillowSet(0);
  h->Frames(20, 0.05f);
  ASSERT_TRUE(h->gui().Press(Localization::GetText(133)));
  h->Frames(20, 0.05f);
  EXPECT_TRUE(h->gui().HasText(Localization::GetText(4538))) << "event 122";
  // Unlike the answer in the good kind's story, this one leaves the new pillow on the bed; the
  // event is noted as done in the save.
  ASSERT_TRUE(h->gui().Press(Localization::GetText(4535)));
  h->Frames(20, 0.05f);
  EXPECT_EQ(InUse(*h), 1);
  EXPECT_EQ((*h->cont()->data.events)[122], 1);
}

TEST(CompanionJealousy, NoQuestionBeforeTheCompanionHasAStage) {
  // Bound to the pillow but at stage 0: it has not shown itself yet, so the change goes through at
  // once.
  auto h = Start(CompanionSave(kHologramPillow, Bound(kHologramPillow, 0, 1)));
  h->cont()->PillowSet(0);
  h->Frames(20, 0.05f);
  EXPECT_EQ(InUse(*h), 1);
  EXPECT_FALSE(h->gui().HasText(Localization::GetText(1012)));
}

TEST(CompanionMeeting, TheBedOffersThePillowsVoiceAndTheStoryBindsTheCompanion) {
  auto h = Start(CompanionSave(1, Bound(0, 0, 0)));
  engine::GameObject* bedObject = engine::GameObject::FindByPath("Room/Bed");
  auto* b = bedObject->GetComponent<quillow::bed>();
  auto* menu = bedObject->GetComponent<quillow::ClickObject>();
  EXPECT_FALSE(b->TulpaDialogOffered()) << "a plain pillow has no voice";
  // The bed's menu takes over the offer during a frame, so its entry is only checked after one.
  h->Frames(1, 0.0f);
  EXPECT_TRUE(menu->actions[2].hide);

  // Pillow 3 goes on without a question, as no companion is bound yet.
  h->cont()->PillowSet(kHologramPillow - 1);
  h->Frames(20, 0.05f);
  EXPECT_TRUE(b->TulpaDialogOffered());
  EXPECT_FALSE(menu->actions[2].hide);
  bedObject->SendMessage("ActivateTulpaDialog", 0, false);
  h->Frames(20, 0.05f);
  // The binding comes in two steps: this answer stores the pillow's number, and the answer to the
  // meeting adds kind and stage. Until then the figure has no stage to show.
  ASSERT_TRUE(h->gui().Press(Localization::GetText(4524)));
  h->Frames(20, 0.05f);
  EXPECT_EQ(Saved(*h).pillowNum, kHologramPillow);
  EXPECT_TRUE(h->gui().HasText(Localization::GetText(4527))) << "the meeting";
  ASSERT_TRUE(h->gui().Press(Localization::GetText(4528)));
  h->Frames(20, 0.05f);
  EXPECT_EQ(Saved(*h).type, 1);
  EXPECT_EQ(Saved(*h).stage, 1);
  EXPECT_TRUE(Figure(*h)._meshRenderer->enabled());
  EXPECT_EQ(Figure(*h).TulpaType(), 1);
  EXPECT_FALSE(b->TulpaDialogOffered()) << "met once";
  EXPECT_FALSE(h->Logged("Nothing in the game answers"));

  // Kept over a restart.
  h->Restart(60);
  h->Frames(5, 0.0f);
  EXPECT_EQ(Saved(*h).pillowNum, kHologramPillow);
  EXPECT_TRUE(Figure(*h)._meshRenderer->enabled());
}

TEST(CompanionTurn, TurningItsPillowShowsTheOtherSidesLook) {
  json save = CompanionSave(kHologramPillow, Bound(kHologramPillow, 3, 1));
  save["pillowTimer"] = {0.0, 0.0, 90000.0, 0.0, 0.0};
  auto h = Start(save);
  const quillow::PillowSettings& pillow = h->cont()->pillowsSet[kHologramPillow - 1];
  // Without a look for the back there would be nothing to compare after the turn.
  ASSERT_TRUE(pillow.hologramPreferenceBack);
  EXPECT_EQ(Look(*h).GetColor("_HologramColor"), pillow.hologramPreference->hologramColor);
  h->cont()->PillowRotate();
  h->Frames(3, 0.05f);
  // The flag for a tap's flash also marks the turn, so a tap cannot cut into it. After 0.15 s the
  // turn is still running.
  EXPECT_TRUE(Figure(*h)._isClicked) << "busy turning";
  h->Run(1.0, 0.05f);
  EXPECT_FALSE(Figure(*h)._isClicked);
  EXPECT_TRUE(Saved(*h).isBack);
  EXPECT_EQ(Look(*h).GetColor("_HologramColor"), pillow.hologramPreferenceBack->hologramColor);

  // Copied out, because pillow refers into the game that Restart replaces.
  const engine::Color back = pillow.hologramPreferenceBack->hologramColor;
  h->Restart(60);
  h->Frames(5, 0.0f);
  EXPECT_EQ(Look(*h).GetColor("_HologramColor"), back) << "the turned side's look comes back";
}

// ---------------------------------------------------------------------------------------
// The look

TEST(HologramPreset, ApplyPutsThePictureAndEveryPropertyOnTheMaterial) {
  // Only two fields are given; the rest must come from the defaults, such as the colour checked
  // below. Switches reach the material as floats, 1 for on and 0 for off.
  quillow::HologramPreference p = nlohmann::json::parse(R"({"transparency": 0.4, "enableCurvedScreen": true})");
  engine::Material m;
  auto picture = std::make_shared<engine::Texture>(engine::Texture{"room/pillow-1-front"});
  p.Apply(m, picture);
  EXPECT_EQ(m.mainTexture(), picture);
  EXPECT_FLOAT_EQ(m.GetFloat("_Transparency"), 0.4f);
  EXPECT_FLOAT_EQ(m.GetFloat("_EnableCurvedScreen"), 1);
  EXPECT_FLOAT_EQ(m.GetFloat("_EnableDepthMap"), 0);
  EXPECT_EQ(m.GetColor("_HologramColor"), (engine::Color{0, 0.65f, 1, 1})) << "the default";
  p.Apply(m, nullptr);
  EXPECT_EQ(m.mainTexture(), picture) << "no picture given: it stays";
  // The order of choice is the preset's own picture, then the one passed in, then whatever the
  // material already has.
  p.customMainTexture = std::make_shared<engine::Texture>(engine::Texture{"room/companion"});
  p.Apply(m, picture);
  EXPECT_EQ(m.mainTexture(), p.customMainTexture) << "the preset's own picture wins";
}

// A still look (no jitter, glitch, fade or edges) over a 4 x 6 picture.
quillow::HologramLook StillLook() {
  quillow::HologramLook l;
  l.jitterStrength = l.circularJitter = l.glitchAmount = 0;
  l.edgeFadeX = l.edgeFadeY = l.edgeSmoothness = 0;
  l.transparency = 1;
  l.contourRemovalWidth = 0;
  return l;
}

// The colour is red, green, blue, alpha, one byte each, and at(x, y) points to the first of a
// pixel's four.
quillow::RgbaImage Filled(int w, int h, std::array<uint8_t, 4> c) {
  quillow::RgbaImage image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) std::copy(c.begin(), c.end(), image.at(x, y));
  return image;
}

TEST(HologramImage, KeyedColoursBecomeTransparentAndTheRestTakesTheHologramColour) {
  // The four special pixels all lie in row 0, so row 1 stays plain grey for the last checks.
  quillow::RgbaImage image = Filled(4, 6, {128, 128, 128, 255});
  std::copy_n(std::array<uint8_t, 4>{0, 0, 0, 255}.begin(), 4, image.at(0, 0));        // the first key colour
  std::copy_n(std::array<uint8_t, 4>{0, 255, 0, 255}.begin(), 4, image.at(1, 0));      // the second
  std::copy_n(std::array<uint8_t, 4>{10, 10, 10, 255}.begin(), 4, image.at(2, 0));     // within tolerance
  std::copy_n(std::array<uint8_t, 4>{255, 255, 255, 255}.begin(), 4, image.at(3, 0));  // the kept colour
  quillow::RgbaImage out;
  quillow::RenderHologram(image, StillLook(), 0.0f, out);
  ASSERT_EQ(out.width, 4);
  EXPECT_EQ(out.at(0, 0)[3], 0);
  EXPECT_EQ(out.at(1, 0)[3], 0);
  EXPECT_EQ(out.at(2, 0)[3], 0);
  EXPECT_EQ(out.at(3, 0)[3], 255);
  EXPECT_EQ(out.at(3, 0)[0], out.at(3, 0)[2]) << "white is kept white (only the scan line dims it)";
  const uint8_t* grey = out.at(0, 1);
  // The grey's brightness is carried over to the hologram's colour, which has no red and more blue
  // than green.
  EXPECT_EQ(grey[0], 0) << "grey turns the hologram's blue";
  EXPECT_GT(grey[2], grey[1]);
  EXPECT_EQ(grey[3], 255);
}

TEST(HologramImage, ScanLinesVaryByRowAndMoveWithTime) {
  quillow::RgbaImage image = Filled(2, 12, {128, 128, 128, 255});
  // The blue channel is compared throughout, as grey has no red left after colouring.
  quillow::HologramLook l = StillLook();
  l.scanLineFrequency = 3;
  quillow::RgbaImage a, b;
  quillow::RenderHologram(image, l, 0.0f, a);
  quillow::RenderHologram(image, l, 0.1f, b);
  bool rowsDiffer = false, moved = false;
  // Looks for at least one row that differs, since two rows may meet the wave at the same height
  // and come out equal.
  for (int y = 1; y < 12; ++y) rowsDiffer = rowsDiffer || a.at(0, y)[2] != a.at(0, 0)[2];
  for (int y = 0; y < 12; ++y) {
    EXPECT_EQ(a.at(0, y)[2], a.at(1, y)[2]) << "one row, one light";
    moved = moved || a.at(0, y)[2] != b.at(0, y)[2];
  }
  EXPECT_TRUE(rowsDiffer);
  EXPECT_TRUE(moved);
}

TEST(HologramImage, TransparencyContourAndEdgesTakeAlpha) {
  // The keyed pixel and its dark neighbour are in row 4, away from row 1, where the plain alpha is
  // measured.
  quillow::RgbaImage image = Filled(8, 8, {128, 128, 128, 255});
  std::copy_n(std::array<uint8_t, 4>{0, 0, 0, 255}.begin(), 4, image.at(4, 4));
  std::copy_n(std::array<uint8_t, 4>{40, 40, 40, 255}.begin(), 4, image.at(5, 4));  // near the key, beside it
  quillow::HologramLook l = StillLook();
  l.transparency = 0.5f;
  l.contourRemovalWidth = 1;
  quillow::RgbaImage out;
  quillow::RenderHologram(image, l, 0.0f, out);
  // Half of 255 is 127.5, so one step of tolerance covers rounding either way.
  EXPECT_NEAR(out.at(1, 1)[3], 128, 1);
  EXPECT_EQ(out.at(5, 4)[3], 0) << "the dark rim of a keyed area goes with it";
  // Added on top of the half transparency, so only the two pixels of one row are compared: x = 0
  // at the border and x = 3 near the middle.
  l.edgeFadeX = 0.3f;
  quillow::RenderHologram(image, l, 0.0f, out);
  EXPECT_LT(out.at(0, 1)[3], out.at(3, 1)[3]) << "faded towards the side";
}

}  // namespace
