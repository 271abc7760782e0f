// The room made the player's own: posters on the wall places, figures on the shelf and the
// rack, the rack itself, and the objects that stand in the room only on special days.
#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/content/DownloadableContentGroup.h"
#include "game/content/SpecialTimeDownloadableContent.h"
#include "game/controller/Cont.h"
#include "game/economy/PC.h"
#include "game/economy/ShopCategories.h"
#include "game/economy/ShopScreen.h"
#include "game/room/DecorScreen.h"
#include "game/room/Figure.h"
#include "game/room/Poster.h"
#include "game/tasks/DailyTaskManager.h"
#include "game/text/Localization.h"

namespace quillow {

namespace {

// Runs the room's decorating modes, one for posters and one for figures, and handles buying and
// showing the rack. Choosing an item sets cPoster or cFigure, and trying it at a place changes
// just what the places display. Applying copies the places into the save and starts a sync, while
// resetting paints the places from the save again. The save keeps the item number plus one for a
// place, so 0 is an empty place and drawing uses saved - 1. RebuildDecor has to come first,
// because it finds the places the other methods loop over.
constexpr int kPosters = int(ShopCategory::Posters);
constexpr int kFigures = int(ShopCategory::Figures);
constexpr int kRack = int(ShopCategory::Rack);
constexpr int kShelfPlaces = 8;  // places 0-7 stand on the shelf, the rest on the rack
constexpr int kRackOfferEvent = 34;
constexpr int kTokenPoster = 23;  // the poster the token gives

// A place of the room found by its number among the objects of one kind.
template <class T>
std::vector<T*> Places(engine::GameObject* holder) {
  std::vector<T*> out;
  if (!holder) return out;
  // The result follows the order of the children, skipping those without a T. Saved figures are
  // matched to places by this index, so reordering the children moves them; posters go by their
  // own num instead.
  for (auto& child : holder->children())
    if (T* t = child->GetComponent<T>()) out.push_back(t);
  return out;
}

// Gives a pointer into the saved shop data, so a write through it changes the save. A negative g
// turns into a huge size_t and fails the range test, which is why only i is tested for being below
// zero.
Item* ShopEntry(GameData& d, int g, int i) {
  if (!d.shop || size_t(g) >= d.shop->size()) return nullptr;
  auto& items = (*d.shop)[size_t(g)].items;
  if (!items || i < 0 || size_t(i) >= items->size()) return nullptr;
  return &(*items)[size_t(i)];
}

void ReportSetItem(int category) {
  if (DailyTaskManager::use) DailyTaskManager::use->GetCallback(TaskType::SetItem, category, 1);
}

}  // namespace

void Cont::ConfigureDecor(const nlohmann::json& fields) {
  auto it = fields.find("decor");
  if (it == fields.end() || !it->is_object()) return;
  const nlohmann::json& d = *it;
  ReadField(d, "posterPictures", posterPictures);
  ReadField(d, "figurePictures", figurePictures);
  if (auto v = d.find("shelfView"); v != d.end()) shelfView = {(*v)[0], (*v)[1], (*v)[2]};
  if (auto v = d.find("rackView"); v != d.end()) rackView = {(*v)[0], (*v)[1], (*v)[2]};
  if (auto v = d.find("specialObjects"); v != d.end()) {
    // The list is wrapped as the contents of a group so that the group's own reader builds the
    // entries. Those that are not SpecialTimeDownloadableContent are dropped by the cast below.
    auto group = DownloadableContentGroup::FromJson(nlohmann::json{{"contents", *v}});
    for (auto& c : group->contents)
      if (auto special = std::dynamic_pointer_cast<SpecialTimeDownloadableContent>(c))
        specialObjects.push_back(special);
  }
}

void Cont::RegisterDecorMessages() {
  // pSave is fixed to true here, so this message sent with -1 closes the poster mode and keeps
  // what the places show.
  OnMessage("Posters", [this](const engine::MessageArg& a) { StartCoroutine(Posters(a.AsInt(), true)); });
  OnMessage("PosterClick", [this](const engine::MessageArg& a) { PosterClick(a.AsInt()); });
  OnMessage("GetMarrowbyTokenPoster", [this](const engine::MessageArg&) { GetMarrowbyTokenPoster(); });
  OnMessage("FiguresMode", [this](const engine::MessageArg& a) { FiguresMode(a.AsInt()); });
  OnMessage("FigurePlaceNext", [this](const engine::MessageArg& a) { FigurePlaceNext(a.AsInt()); });
  OnMessage("BuyRack", [this](const engine::MessageArg&) { BuyRack(); });
}

// The shop's list decides the count when it is there; otherwise the picture lists stand in for it,
// with any category but posters counted as figures.
int Cont::DecorItemCount(int category) const {
  if (pc && size_t(category) < pc->item.size()) return int(pc->item[size_t(category)].item.size());
  return int((category == kPosters ? posterPictures : figurePictures).size());
}

std::string Cont::DecorPicture(int category, int v) const {
  if (v < 0 || v >= DecorItemCount(category)) return {};
  const auto& own = category == kPosters ? posterPictures : figurePictures;
  // The room's own picture wins. A short list or an empty entry falls through to the shop's tex,
  // where v is in range because DecorItemCount measured that same list.
  if (size_t(v) < own.size() && !own[size_t(v)].empty()) return own[size_t(v)];
  if (pc && size_t(category) < pc->item.size()) return pc->item[size_t(category)].item[size_t(v)].tex;
  return {};
}

// In both modes -1 means nothing is in hand, so leaving a mode has to put its field back to -1 or
// the clicks stay blocked.
bool Cont::AllowClick() const { return cPoster == -1 && cFigure == -1 && !useTualet; }

// ---------------------------------------------------------------------------------------
// Posters

engine::Routine Cont::Posters(int v, bool pSave) {
  // A v of 0 or more opens the mode for that poster. With -1 the mode closes: pSave true stores
  // what the places show, and false repaints them from the save.
  cPoster = v;
  cPosterPlace = -1;
  oldPosterPlace = -1;
  StopAction();
  CloseAllClickObjects();
  if (decorScreen) decorScreen->BlockButtons(v != -1);
  for (Poster* place : posterPlaces) {
    place->Enabled(v != -1);
    if (v != -1 && place->imageNum == v) {
      place->Press();
      oldPosterPlace = place->num;
    } else if (v == -1 && pSave && data.posters && size_t(place->num) < data.posters->size()) {
      int& saved = (*data.posters)[size_t(place->num)];
      // Only a changed place is written and reported to the daily tasks. A saved 5 with imageNum 4
      // is left alone; with imageNum 7 it becomes 8 and is reported.
      if (saved != place->imageNum + 1) {
        saved = place->imageNum + 1;
        ReportSetItem(kPosters);
      }
    }
  }
  if (v != -1) {
    co_await engine::NextFrame();
    // A frame has passed, so the mode may have been closed or given another poster; the text is
    // shown only if this poster is still in hand.
    if (decorScreen && cPoster == v) decorScreen->ShowActionText(174);
  } else {
    if (decorScreen) decorScreen->ClearActionText();
    if (!pSave) PosterReset();
  }
}

// Tries the poster at place v without touching the save. The other places return to their saved
// pictures, which undoes an earlier try: with cPoster 4, a place saved as 8 shows 7 and one saved
// as 5 shows -1.
void Cont::PosterClick(int v) {
  cPosterPlace = v;
  for (Poster* place : posterPlaces) {
    if (place->num == v) continue;
    const int saved =
        data.posters && size_t(place->num) < data.posters->size() ? (*data.posters)[size_t(place->num)] : 0;
    // The poster being placed leaves the place it had.
    place->Show(saved - 1 == cPoster ? -1 : saved - 1);
    place->colorTarget = Poster::kFree;
  }
}

void Cont::SetPosterInfo(int poster, int place, int oldPlace) {
  cPoster = poster;
  cPosterPlace = place;
  oldPosterPlace = oldPlace;
}

void Cont::PosterReset() {
  for (Poster* place : posterPlaces) {
    const int saved =
        data.posters && size_t(place->num) < data.posters->size() ? (*data.posters)[size_t(place->num)] : 0;
    place->Show(saved - 1);
  }
  syncManager->AfterResetObject();
}

void Cont::PosterApply() {
  // The places must reach data.posters before the sync starts, and the -1 branch of Posters does
  // this without waiting for a frame.
  StartCoroutine(Posters(-1, true));
  StartCoroutine(Sync(0));
}

void Cont::PosterRemove() {
  // Only a poster taken from the wall can be taken off: its old place gets what the chosen
  // place held (the two exchange), or nothing when it is the chosen place itself.
  if (oldPosterPlace == -1) return;
  Poster* old = nullptr;
  for (Poster* place : posterPlaces)
    if (place->num == oldPosterPlace) old = place;
  if (!old) return;
  // Read before Posters(-1, true) sets both place numbers to -1 and overwrites the saved values.
  // If the chosen place was saved as 8, the old place now shows 7 and is then stored as 8.
  const int chosen = data.posters && cPosterPlace >= 0 && size_t(cPosterPlace) < data.posters->size()
                         ? (*data.posters)[size_t(cPosterPlace)]
                         : 0;
  old->Show(oldPosterPlace == cPosterPlace ? -1 : chosen - 1);
  StartCoroutine(Posters(-1, true));
  // Repaints from the save, so it has to follow the saving; done earlier it would bring back the
  // pictures from before the exchange.
  PosterReset();
}

void Cont::GetMarrowbyTokenPoster() {
  CloseMessage();
  Item* token = ShopEntry(data, kPosters, kTokenPoster);
  if (!token) {
    engine::Log::Warning("The token's poster " + std::to_string(kTokenPoster) + " is not in the catalogue");
    return;
  }
  token->s = true;
  StartCoroutine(Posters(kTokenPoster, true));
}

// ---------------------------------------------------------------------------------------
// Figures

int Cont::GetFiguresMaxPlace() const {
  const int last = int(figurePlaces.size()) - 1;
  // Without the rack the last index is 7, or lower when the room has fewer places. An empty list
  // gives -1.
  return RackBought() ? last : std::min(kShelfPlaces - 1, last);
}

void Cont::FiguresMode(int v) {
  if (v >= 0) {
    if (decorScreen) decorScreen->ShowActionText(236);
    // cFigurePlace is an index into figurePlaces, while a place's num is the figure standing
    // there, or -1 for none.
    cFigurePlace = -1;
    for (size_t i = 0; i < figurePlaces.size(); ++i)
      if (figurePlaces[i]->num == v) cFigurePlace = int(i);
    cFigure = v;
    // A figure not yet standing anywhere is shown at the first place, to be moved from there.
    if (cFigurePlace == -1 && !figurePlaces.empty()) {
      cFigurePlace = 0;
      figurePlaces[0]->SetFigure(v);
    }
    if (decorScreen) decorScreen->CameraView(cFigurePlace < kShelfPlaces ? shelfView : rackView);
  } else {
    if (decorScreen) {
      decorScreen->ClearActionText();
      decorScreen->CameraView(glm::vec3{0.0f});
    }
    cFigurePlace = -1;
    ReportSetItem(kFigures);
  }
  cFigure = v;
}

// Moves the figure in hand by v places. The ends do not wrap: a step past the first or last
// allowed place is ignored, and a longer jump is clamped. With the rack bought, +1 from place 7
// gives 8 and the camera turns to rackView.
void Cont::FigurePlaceNext(int v) {
  if (v == 0 || cFigure < 0) return;
  if (v < 0 && cFigurePlace <= 0) return;
  if (v > 0 && cFigurePlace >= GetFiguresMaxPlace()) return;
  cFigurePlace = std::clamp(cFigurePlace + v, 0, GetFiguresMaxPlace());
  if (decorScreen) decorScreen->CameraView(cFigurePlace < kShelfPlaces ? shelfView : rackView);
  for (size_t i = 0; i < figurePlaces.size(); ++i)
    if (int(i) != cFigurePlace) figurePlaces[i]->CancelFigure(cFigure);
  // The other places are told to cancel the figure first, then the new place takes it.
  figurePlaces[size_t(cFigurePlace)]->SetFigure(cFigure);
}

void Cont::FiguresApply() {
  if (!data.figures) data.figures.emplace();
  for (size_t i = 0; i < figurePlaces.size() && i < data.figures->size(); ++i) {
    (*data.figures)[i] = figurePlaces[i]->num + 1;
    figurePlaces[i]->ResetOld();
  }
  FiguresMode(-1);
  StartCoroutine(Sync(0));
}

void Cont::FigureRemove() {
  // Uses cFigurePlace while it still names the chosen place; FiguresMode(-1) below sets it to -1.
  // FiguresReset then repaints all places from the save, so it must come after this write.
  if (data.figures && cFigurePlace >= 0 && size_t(cFigurePlace) < data.figures->size())
    (*data.figures)[size_t(cFigurePlace)] = 0;
  FiguresReset();
  FiguresMode(-1);
}

void Cont::FiguresBack() {
  FiguresReset();
  FiguresMode(-1);
}

void Cont::FiguresReset() {
  for (size_t i = 0; i < figurePlaces.size(); ++i) {
    // A place beyond the saved list, or a save without figures, counts as 0 and is drawn as -1.
    const int saved = data.figures && i < data.figures->size() ? (*data.figures)[i] : 0;
    figurePlaces[i]->SetFigure(saved - 1);
    figurePlaces[i]->ResetOld();
  }
  syncManager->AfterResetObject();
}

void Cont::SetFigureInfo(int figure, int place) {
  cFigure = figure;
  cFigurePlace = place;
}

// ---------------------------------------------------------------------------------------
// The rack

bool Cont::RackBought() const {
  // The const_cast is there because ShopEntry takes a mutable GameData; the entry is only read. A
  // missing entry counts as not bought.
  Item* rackItem = ShopEntry(const_cast<GameData&>(data), kRack, 0);
  return rackItem && rackItem->s;
}

void Cont::CheckRack() {
  if (decorScreen) decorScreen->SetRackAnswer();
}

void Cont::BuyRack() {
  Item* rackItem = ShopEntry(data, kRack, 0);
  if (!rackItem) return;
  // With `o` set only a message appears, with an empty body if there is no shop screen. With
  // neither `o` nor `s` the purchase starts, and with `s` alone nothing happens.
  if (rackItem->o) {
    const std::string body = pc && pc->shopScreen ? pc->shopScreen->OrderText(945, rackItem->t) : std::string{};
    ShowMessage(Localization::GetText(106), body);
  } else if (!rackItem->s) {
    CloseMessage();
    if (pc && pc->shopScreen) pc->shopScreen->Buy(kRack, 0);
  }
}

void Cont::ShowRack(bool show) {
  if (rack) rack->SetActive(show);
  if (trashInsteadOfRack) trashInsteadOfRack->SetActive(!show);
}

// ---------------------------------------------------------------------------------------
// The start

void Cont::PlaceSpecialObjects() {
  // The callback is empty because nothing further is done with the object once its content has
  // made it.
  for (auto& special : specialObjects)
    if (special->IsNeedPreload(data)) special->GetInstance({});
}

void Cont::RebuildDecor() {
  posterPlaces = Places<Poster>(engine::GameObject::FindByPath("Room/Decor/Posters"));
  figurePlaces = Places<Figure>(engine::GameObject::FindByPath("Room/Decor/Figures"));
  rack = engine::GameObject::FindByPath("Room/Decor/Rack");
  trashInsteadOfRack = engine::GameObject::FindByPath("Room/Decor/Junk");
  // A saved poster or figure the catalogue no longer has leaves its place empty.
  auto keepInCatalogue = [this](std::optional<std::vector<int>>& saved, int category, const char* what) {
    if (!saved) return;
    const int count = DecorItemCount(category);
    for (size_t i = 0; i < saved->size(); ++i) {
      int& v = (*saved)[i];
      // The value is the item number plus one, so count itself is still valid: with 30 items, 30
      // means item 29 and 31 is cleared to 0.
      if (v < 0 || v > count) {
        engine::Log::Warning(std::string("The saved ") + what + " " + std::to_string(v) + " at place " +
                             std::to_string(i) + " is not in the catalogue; the place stays empty");
        v = 0;
      }
    }
  };
  keepInCatalogue(data.posters, kPosters, "poster");
  keepInCatalogue(data.figures, kFigures, "figure");
  // The resets draw from the save, so they need both the places found above and the cleaned
  // numbers.
  PosterReset();
  FiguresReset();
  const bool rackBought = RackBought();
  ShowRack(rackBought);
  CheckRack();
  PlaceSpecialObjects();
}

}  // namespace quillow
