// The controller's side of the pets: getting one (ordered in the shop, handed over at the
// door), its information dialog, feeding, hiding, reviving and its looks.
#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "game/controller/Cont.h"
#include "game/data/ContentReaders.h"
#include "game/data/MainSave.h"
#include "game/economy/PC.h"
#include "game/events/MainEvent.h"
#include "game/life/Player.h"
#include "game/life/TimeCont.h"
#include "game/living/Animal.h"
#include "game/tasks/DailyTaskManager.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/text/TextNumber.h"

namespace quillow {

namespace {

// Keeps each pet's saved record, scene object and menu event in step. A zero-based index joins
// animalEditors, data.a and the shop's pet category, while several messages carry that index plus
// one. StartAnimals fills in missing Animal pointers; later changes to ownership, hiding or life
// pass through UpdateAnimalMenu, which sets the model's visibility and the dialog's answers. Looks
// are browsed in the shared cSI list, and a look picked for a pet waits in MainSave until
// AnimalBuy applies it.
constexpr int kFeedPrice = 200;
constexpr float kFeedBoost = 28800;
constexpr int kPetsCategory = 16;  // the shop's category of pets, one item per pet
constexpr int kRenameEvent = 11, kPillsEvent = 4, kFeedEvent = 20;

std::string Timer(float seconds) {
  Localization* loc = Localization::use();
  return loc ? loc->TextTimer(seconds, true, true) : std::to_string(int(seconds));
}

}  // namespace

void Cont::ConfigureAnimals(const nlohmann::json& fields) { ReadField(fields, "animals", animalEditors); }

void Cont::RegisterAnimalMessages() {
  // Binds a message name to a handler taking an int. The number is passed on unchanged, so each
  // handler decides for itself whether it is an index or an index plus one.
  auto on = [this](const char* name, void (Cont::*f)(int)) {
    OnMessage(name, [this, f](const engine::MessageArg& m) { (this->*f)(m.AsInt()); });
  };
  on("BuyAnimalButton", &Cont::BuyAnimalButton);
  on("HideAnimal", &Cont::HideAnimal);
  on("HideAnimalContinue", &Cont::HideAnimalContinue);
  on("AnimalRestoreConfirm", &Cont::AnimalRestoreConfirm);
  on("AnimalRestoreYes", &Cont::AnimalRestoreYes);
  on("FeedAnimalMenu", &Cont::FeedAnimalMenu);
  on("BuyFeed", &Cont::BuyFeed);
  on("AdFeed", &Cont::AdFeed);
  on("UseFeed", &Cont::UseFeed);
  on("AnimalInfo", &Cont::AnimalInfo);
  on("SetCatSkin", &Cont::SetCatSkin);
  on("SetRareCatSkin", &Cont::SetRareCatSkin);
  on("SetCaracalSkin", &Cont::SetCaracalSkin);
  OnMessage("OpenCatMenu", [this](const engine::MessageArg&) { OpenCatMenu(); });
  OnMessage("OpenRareCatMenu", [this](const engine::MessageArg&) { OpenRareCatMenu(); });
  OnMessage("OpenCaracalMenu", [this](const engine::MessageArg&) { OpenCaracalMenu(); });
}

// Gives null both for an index out of range and for a pet whose scene object was not found, so
// callers test the result before using it.
Animal* Cont::AnimalAt(int v) const {
  if (v < 0 || size_t(v) >= animalEditors.size()) return nullptr;
  return animalEditors[size_t(v)].animal;
}

std::string Cont::AnimalName(int v) const {
  if (v < 0 || size_t(v) >= animalEditors.size()) return {};
  const AnimalEditor& e = animalEditors[size_t(v)];
  // A nonzero text number wins over the literal name, so the result follows the localization where
  // one is set.
  return e.nameNum != 0 ? T(e.nameNum) : e.name;
}

namespace {
// Returns null when the list is absent or the index is outside it, negative ones included. The
// pointer leads into the vector itself: writes change the save, and resizing the list would
// invalidate it.
AnimalClass* Saved(GameData& d, int v) {
  return d.a && v >= 0 && size_t(v) < d.a->size() ? &(*d.a)[size_t(v)] : nullptr;
}

// The pet's entry in the shop's saved list of pets.
Item* PetOrder(GameData& d, int v) {
  if (!d.shop || size_t(kPetsCategory) >= d.shop->size()) return nullptr;
  auto& items = (*d.shop)[kPetsCategory].items;
  return items && v >= 0 && size_t(v) < items->size() ? &(*items)[size_t(v)] : nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Start and every frame

void Cont::StartAnimals() {
  // Time away counts only when a save was read; otherwise the pets start with 0 seconds to catch
  // up on.
  const double away = saveRead_ && timeCont ? double(timeCont->diffInSeconds) : 0.0;
  for (size_t i = 0; i < animalEditors.size(); ++i) {
    AnimalEditor& e = animalEditors[i];
    if (!e.animal)
      if (engine::GameObject* o = engine::GameObject::FindByPath(e.animalPath)) e.animal = o->GetComponent<Animal>();
    if (!e.animal) {
      engine::Log::Error("The scene has no pet at " + e.animalPath);
      continue;
    }
    e.animal->num = int(i);
    // A pet at home is the shop's too: it is never sold a second time.
    if (Saved(data, int(i))->s)
      if (Item* item = PetOrder(data, int(i))) item->s = true;
    // Runs before Activate, so a pet that is in the room already has its model when the time away
    // is applied.
    UpdateAnimalMenu(int(i));
    e.animal->Activate(away);
  }
}

void Cont::UpdateAnimals(float dt) {
  for (const AnimalEditor& e : animalEditors)
    if (e.animal) e.animal->UpdateSpecs(dt);
  // The character began playing with a pet: what the play gives is shown as its action.
  const int playing = player ? player->animal : 0;
  // player->animal is the index plus one, with 0 for no pet, so 3 shows the name of pet 2.
  // Comparing with the last frame's value sets the action once per change instead of every frame.
  if (playing != animalPlaying_ && playing > 0) SetCurrentAction(AnimalName(playing - 1), AnimalAbout(playing - 1));
  // Stored when play stops as well, so starting again with the same pet counts as a new change.
  animalPlaying_ = playing;
}

void Cont::ForceAnimalsPlusStates() {
  for (const AnimalEditor& e : animalEditors)
    if (e.animal) e.animal->ForcePlusStates();
}

// ---------------------------------------------------------------------------------------
// Getting a pet

void Cont::BuyAnimalButton(int v) {
  // The button sends the index plus one. A 0 becomes -1, for which Saved gives null, and the
  // method returns.
  const int i = v - 1;
  AnimalClass* pet = Saved(data, i);
  if (!pet || size_t(i) >= animalEditors.size()) return;
  const AnimalEditor& e = animalEditors[size_t(i)];
  if (pet->s) {
    // Renaming.
    if (MainEvent* rename = ActionEvent(kRenameEvent)) {
      rename->nameNum = 0;
      rename->name = AnimalName(i);
    }
    EventStart(kRenameEvent);
    ShowNameField(e.selectName);
    return;
  }
  // The list is shared, so its choice counts only if it is open for this very pet. The look goes
  // to MainSave because the pet may be handed over much later, when the list is long closed.
  if (e.skins.size() > 1 && cSI.Open() && cSI.isAnimal && cSI.shopNum == i) {
    MainSave::SetInt(ANIMAL_SKIN_KEY, cSI.cItem);
    ResetCSI();
  }
  // A pet is ordered in the shop and handed over at the door; without a shop it comes at once.
  Item* order = PetOrder(data, i);
  const MainItem* category = pc && size_t(kPetsCategory) < pc->item.size() ? &pc->item[kPetsCategory] : nullptr;
  if (!order || !category || size_t(i) >= category->item.size()) {
    AnimalBuy(i, 0);
    return;
  }
  if (order->o) {
    // Already on its way: nothing is paid again.
    ShowMessage(T(106), FormatText(T(107), {AnimalName(i), Timer(float(order->t))}));
    return;
  }
  // A refused purchase leaves here before the order is marked, so no delivery starts without
  // payment.
  if (!Purchase(category->item[size_t(i)].price)) return;
  order->o = true;
  order->t = category->leadTime;
  engine::Log::Info("Pet ordered: " + std::to_string(i));
  ShowMessage(T(106), FormatText(T(107), {AnimalName(i), Timer(float(order->t))}));
  StartCoroutine(Sync(0));
}

// Hands the pet over. The remembered look is applied before the ownership check, so a pet already
// owned can still receive it, while the rest runs once per pet. The shop's entry is marked
// together with the saved record to keep the two agreeing.
void Cont::AnimalBuy(int v, int /*textNum*/) {
  AnimalClass* pet = Saved(data, v);
  if (!pet || size_t(v) >= animalEditors.size()) return;
  const AnimalEditor& e = animalEditors[size_t(v)];
  if (MainSave::HasKey(ANIMAL_SKIN_KEY)) {
    const int a = MainSave::GetInt(ANIMAL_SKIN_KEY);
    if (a >= 0 && size_t(a) < e.skins.size()) {
      if (!pet->skins) pet->skins.emplace();
      // Grows the list just far enough for the chosen look: with one entry and a = 2 it becomes
      // three long, the new ones false, and entry 2 is then set.
      if (pet->skins->size() <= size_t(a)) pet->skins->resize(size_t(a) + 1, false);
      (*pet->skins)[size_t(a)] = true;
      pet->skin = a;
      if (data.aTimes && size_t(v) < data.aTimes->size()) (*data.aTimes)[size_t(v)] = CurrentDiff().limit;
      // Deleted only once applied, so the same choice is not given to the next pet as well.
      MainSave::DeleteKey(ANIMAL_SKIN_KEY);
    }
  }
  // A pet the character has already is the same pet: it is not bought, fed or placed again.
  if (pet->s) {
    engine::Log::Info("AnimalBuy: pet " + std::to_string(v) + " is owned already");
    return;
  }
  pet->s = true;
  pet->name = AnimalName(v);
  if (Item* item = PetOrder(data, v)) item->s = true;
  // A list of looks that holds entries but none set gets look 0, so the pet has at least one.
  if (pet->skins && !pet->skins->empty() &&
      !std::any_of(pet->skins->begin(), pet->skins->end(), [](bool b) { return b; }))
    (*pet->skins)[0] = true;
  UpdateAnimalMenu(v);
  // A new pet has no time away to make up for.
  if (e.animal) e.animal->Activate(0);
}

// ---------------------------------------------------------------------------------------
// The pet's information dialog

void Cont::UpdateAnimalMenu(int v) {
  AnimalClass* pet = Saved(data, v);
  if (!pet || size_t(v) >= animalEditors.size()) return;
  const AnimalEditor& e = animalEditors[size_t(v)];
  Animal* animal = e.animal;
  // A pet stands in the room only while it is owned and not hidden.
  const bool inRoom = pet->s && !pet->h;
  if (animal) {
    if (animal->gameObject()->activeSelf() != inRoom) animal->gameObject()->SetActive(inRoom);
    // The model is made the first time the pet is shown, so pets that are not in the room cost
    // none here.
    if (inRoom && !animal->HasModel()) animal->InitInstance();
  }
  SetAnimalText(v, pet->skin);
  MainEvent* event = ActionEvent(e.eventNum);
  if (!event) return;
  event->windowSize = pet->s ? 10 : 8;
  auto& answers = event->answer;
  // The looks answer needs an owned pet and a real choice: with a single skin it stays hidden. The
  // size tests here and below let an event have fewer answers.
  if (answers.size() > 0) answers[0].hide = !pet->s || e.skins.size() < 2;
  if (answers.size() > 1) {
    // Not owned: the price of the pet; owned: a new name.
    const MainItem* category = pc && size_t(kPetsCategory) < pc->item.size() ? &pc->item[kPetsCategory] : nullptr;
    if (!pet->s && category && size_t(v) < category->item.size())
      BuyText(answers[1], category->item[size_t(v)].price, "");
    else
      answers[1].nameNum = 4588, answers[1].name.clear();
  }
  // Offered only for a living pet that is owned.
  if (answers.size() > 2) answers[2].hide = !pet->s || (animal && animal->IsDead());
  if (answers.size() > 3) {
    answers[3].hide = !pet->s;
    answers[3].nameNum = pet->h ? 400 : 399;
    answers[3].name.clear();
  }
  event->texSide = pet->s ? (v == 0 ? 0.2f : 0.1f) : -0.4f;
  // The picture is of the look the pet wears.
  const int skin = pet->skin >= 0 && size_t(pet->skin) < e.skins.size() ? pet->skin : 0;
  if (!e.skins.empty() && !e.skins[size_t(skin)].tex.empty()) event->tex = TextureNamed(e.skins[size_t(skin)].tex);
}

void Cont::SetAnimalText(int v, int skin) {
  if (v < 0 || size_t(v) >= animalEditors.size()) return;
  const AnimalEditor& e = animalEditors[size_t(v)];
  // Each look may have its own description; an index outside the list uses the pet's general one.
  const int about = skin >= 0 && size_t(skin) < e.skins.size() ? e.skins[size_t(skin)].aboutNum : e.aboutNum;
  const std::string sp = " ";
  const std::string text = T(about) + nl + FormatText(T(345), {"32"}) + "." + nl + T(480) + sp +
                           ToLower(FormatText(T(345), {"64"})) + "." + nl + T(216) + nl + T(481);
  SetEventText(e.eventNum, text);
}

std::string Cont::AnimalAbout(int v) const {
  if (v < 0 || size_t(v) >= animalEditors.size()) return {};
  const AnimalClass* pet = data.a && size_t(v) < data.a->size() ? &(*data.a)[size_t(v)] : nullptr;
  // While the food's boost runs, the text quotes 32 instead of 16.
  const bool boost = pet && pet->sp > 0;
  return T(animalEditors[size_t(v)].aboutNum) + nl + FormatText(T(345), {boost ? "32" : "16"}) + "." + nl + T(493);
}

void Cont::AnimalInfo(int v) {
  if (v < 0 || size_t(v) >= animalEditors.size()) return;
  // The event is refreshed first so that it opens with the current answers, text and picture.
  UpdateAnimalMenu(v);
  EventStart(animalEditors[size_t(v)].eventNum);
}

// ---------------------------------------------------------------------------------------
// Hiding and reviving

void Cont::HideAnimal(int v) {
  const int i = v - 1;
  AnimalClass* pet = Saved(data, i);
  if (!pet) return;
  Animal* animal = AnimalAt(i);
  // Only putting away a living pet is confirmed; bringing one back or hiding a dead one happens at
  // once. The question passes on i, not v, because HideAnimalContinue expects the zero-based
  // index.
  if (!pet->h && !(animal && animal->IsDead())) {
    AskYesNo(AnimalName(i), T(483) + nl + T(61) + "?", "HideAnimalContinue", i, "ResetText");
    return;
  }
  HideAnimalContinue(i);
}

void Cont::HideAnimalContinue(int v) {
  AnimalClass* pet = Saved(data, v);
  if (!pet) return;
  pet->h = !pet->h;
  UpdateAnimalMenu(v);
  // Play stops whichever pet it was with, since the number is only compared with 0.
  if (player && player->animal != 0) StopAction();
  StartCoroutine(HideAnimalReset());
  ClearButtonClick();
}

engine::Routine Cont::HideAnimalReset() {
  co_await engine::NextFrame();
  CloseMessage();
}

void Cont::AnimalRestoreConfirm(int v) {
  engine::Log::Info("AnimalRestoreConfirm: " + std::to_string(v) + " " + AnimalName(v - 1));
  // Hands on v itself, not v - 1, because AnimalRestoreYes does its own subtraction: 2 sent here
  // revives pet 1 there.
  AskYesNo(AnimalName(v - 1), T(491) + nl + T(129) + "?", "AnimalRestoreYes", v, "ResetText");
}

void Cont::AnimalRestoreYes(int v) {
  const int i = v - 1;
  if (!Saved(data, i)) return;
  if (data.nootrop <= 0) {
    EventStart(kPillsEvent);
    return;
  }
  data.nootrop -= 1;
  ShowMessage(AnimalName(i), T(492));
  // Restoring precedes the menu update, because the menu asks IsDead to decide which answers to
  // hide.
  if (Animal* animal = AnimalAt(i)) animal->Restore();
  UpdateAnimalMenu(i);
  StartCoroutine(Sync(0));
}

bool Cont::CheckAnimalIsDead(int v) const {
  const AnimalClass* pet = data.a && v >= 0 && size_t(v) < data.a->size() ? &(*data.a)[size_t(v)] : nullptr;
  const Animal* animal = AnimalAt(v);
  // Hidden pets and those not owned never count as dead here.
  if (!pet || !animal || !pet->s || pet->h || !animal->IsDead()) return false;
  // While sceneFrames_ is still 0 or 1, a dead pet counts only if DeadBefore says so; from 2 on,
  // any dead pet does.
  return sceneFrames_ > 1 || animal->DeadBefore();
}

bool Cont::CheckAnimalsIsDead() const {
  // Asks for indices 0 to 3; with fewer pets the missing ones simply answer false.
  for (int i = 0; i < 4; ++i)
    if (CheckAnimalIsDead(i)) return true;
  return false;
}

// ---------------------------------------------------------------------------------------
// Feeding

void Cont::FeedAnimalMenu(int v) {
  MainEvent* event = ActionEvent(kFeedEvent);
  if (!event) return;
  event->textNum = 0;
  event->text = T(490) + nl + FormatText(T(345), {"16"}) + nl + T(389) + " " + Timer(kFeedBoost);
  auto& answers = event->answer;
  if (answers.size() > 0) answers[0].messageNum = v;
  if (answers.size() > 1) {
    answers[1].messageNum = v;
    BuyText(answers[1], kFeedPrice, "");
  }
  EventStart(kFeedEvent);
}

void Cont::BuyFeed(int v) {
  const AnimalClass* pet = Saved(data, v - 1);
  if (!pet) return;
  // A boost still running ends the purchase before any money is taken, and the message shows the
  // time left.
  if (pet->sp > 0) {
    FeedInfo(v - 1, 392);
    return;
  }
  // The message number becomes an index here: 3 feeds pet 2.
  if (Purchase(kFeedPrice)) UseFeed(v - 1);
}

void Cont::AdFeed(int v) {
  const AnimalClass* pet = Saved(data, v - 1);
  if (!pet) return;
  // Tested before the advert, so a pet that is still boosted only gets the message about the
  // remaining time.
  if (pet->sp > 0) {
    FeedInfo(v - 1, 392);
    return;
  }
  // The advert's reward feeds the pet (UseFeed) where adverts are shown.
  ShowAd(animalEditors[size_t(v - 1)].feedAdNum);
}

void Cont::UseFeed(int v) {
  AnimalClass* pet = Saved(data, v);
  if (!pet) return;
  if (Animal* animal = AnimalAt(v)) animal->PlusStates(50);
  // Set, not added, so feeding restarts the boost at 28800 seconds, or 8 hours. FeedInfo below
  // reads this value and has to come after it.
  pet->sp = kFeedBoost;
  if (auto* t = DailyTaskManager::use) t->GetCallback(TaskType::UseAnimalFood, v, 1);
  FeedInfo(v, 391);
  StartCoroutine(Sync(0));
}

void Cont::ErrorFeed(int v) { FeedInfo(v, 392); }

void Cont::FeedInfo(int v, int tNum) {
  const AnimalClass* pet = Saved(data, v);
  if (!pet) return;
  ShowMessage(T(390), FormatText(T(tNum), {AnimalName(v)}) + nl + FeedTimer(pet->sp));
}

std::string Cont::FeedTimer(float x) const { return T(393) + " " + Timer(x); }

// ---------------------------------------------------------------------------------------
// Looks

engine::Routine Cont::OpenAnimalMenu(int pet, std::string setM) {
  // A negative pet turns into a huge unsigned number and fails this same test.
  if (size_t(pet) >= animalEditors.size() || !Saved(data, pet)) co_return;
  // The window's first answer chooses or buys the shown look while the list is open.
  if (cSI.Open() && cSI.isAnimal && cSI.shopNum == pet) {
    // A second call for the same pet acts as the confirming click instead of reopening the list.
    SelectOrBuyItem();
    co_return;
  }
  const AnimalEditor& e = animalEditors[size_t(pet)];
  // The preview pictures are read from the game's own files: nothing to wait for.
  co_await engine::NextFrame();
  std::vector<ItemBuy> items(e.skins.begin(), e.skins.end());
  const int inUse = (*data.a)[size_t(pet)].skin;
  // The worn look's text is put into the event before it starts, so the window opens with the
  // right description.
  SetAnimalText(pet, inUse);
  EventStart(e.eventNum);
  cSI.Start(std::move(items), pet, gameObject(), setM, true);
  // Browsing starts from the worn look, and the first SetAnimalSkin call measures its direction
  // from here.
  animalSkinShown_ = inUse;
  ShowAnimalSkin(pet, inUse, 0);
}

void Cont::SetAnimalSkin(int pet, int v) {
  // 2 means a move to a lower index, 1 a move to a higher or the same one: from look 3 to look 1
  // gives 2. Opening the list passes 0 instead.
  const int direction = v < animalSkinShown_ ? 2 : 1;
  ShowAnimalSkin(pet, v, direction);
  animalSkinShown_ = v;
}

void Cont::ShowAnimalSkin(int pet, int v, int direction) {
  if (size_t(pet) >= animalEditors.size()) return;
  const AnimalEditor& e = animalEditors[size_t(pet)];
  // An index outside the list gives an empty name, so the ends need no special case: with three
  // looks and v = 0, the previous picture is empty and the next is that of look 1.
  auto picture = [&](int i) -> std::string {
    return i >= 0 && size_t(i) < e.skins.size() ? e.skins[size_t(i)].tex : std::string{};
  };
  SetWindowPictures(picture(v), picture(v - 1), picture(v + 1), direction);
  SetAnimalText(pet, v);
  // Reads back the event's text that SetAnimalText has just rebuilt, so the order of these two
  // calls matters for the window already open.
  if (const MainEvent* event = ActionEvent(e.eventNum)) SetWindowText(event->text);
}

}  // namespace quillow
