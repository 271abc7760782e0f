// Furnishing the room: the wallpaper on the walls, the carpet, the chair at the desk, the
// ceiling lamp, the wall clock, the character's clothes and the gold toilet. Each choice is
// kept in the shop's saved `cUse` of its category and shown again when the game starts.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "game/content/DataKinds.h"
#include "game/content/PictureKinds.h"
#include "game/content/PlainContentKinds.h"
#include "game/content/RoomObjectKinds.h"
#include "game/content/SaveConditions.h"
#include "game/controller/Cont.h"
#include "game/economy/PC.h"
#include "game/economy/ShopCategories.h"
#include "game/life/Player.h"
#include "game/room/Clock.h"
#include "game/room/LampObj.h"
#include "game/room/RoomView.h"
#include "game/room/SavedChoice.h"

namespace quillow {

namespace {

// A renderer puts on `material`; a sprite shows the material's picture as its own.
void Wear(engine::Renderer* r, engine::MaterialPtr material) {
  if (!r || !material) return;
  if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(r)) sprite->sprite = material->mainTexture();
  r->SetSharedMaterial(std::move(material));
}

// The material a renderer wears, made its own first so that a change shows on it alone.
engine::MaterialPtr OwnMaterial(engine::Renderer* r) {
  auto copy = r->sharedMaterial() ? std::make_shared<engine::Material>(*r->sharedMaterial())
                                  : std::make_shared<engine::Material>("Furnished");
  if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(r); sprite && sprite->sprite && !copy->mainTexture())
    copy->SetMainTexture(sprite->sprite);
  return copy;
}

engine::Renderer* RendererAt(const std::string& path) {
  engine::GameObject* o = path.empty() ? nullptr : engine::GameObject::FindByPath(path);
  return o ? o->GetComponent<engine::Renderer>() : nullptr;
}

void Show(engine::GameObject* o, bool v) {
  if (o) o->SetActive(v);
}

}  // namespace

void Cont::ConfigureFurnish(const nlohmann::json& fields) {
  auto it = fields.find("furnish");
  if (it == fields.end() || !it->is_object()) return;
  const nlohmann::json& f = *it;
  ReadField(f, "defaultWallpaper", defaultWallpaper);
  ReadField(f, "chairsSet", chairsSet);
  mLamps.clear();
  for (auto& entry : f.value("mLamps", nlohmann::json::array()))
    mLamps.push_back(ContentOfKind<LampDownloadableContent<>>(entry));
  if (auto g = f.find("goldToilet"); g != f.end()) goldToilet = ContentOfKind<GoldToiletlDownloadableContent>(*g);
  if (auto g = f.find("goldToiletAudioClip"); g != f.end())
    goldToiletAudioClip = ContentOfKind<GoldToiletAudioClipDownloadableContent>(*g);
  ReadField(f, "clock", clockPath_);
  ReadField(f, "carpetRenderer", carpetPath_);
  ReadField(f, "toilet", toiletPath_);
  ReadField(f, "goldToiletBlick", goldToiletBlickPath_);
}

void Cont::RegisterFurnishMessages() {
  OnMessage("WallpaperSet", [this](const engine::MessageArg& a) { WallpaperSet(a.AsInt()); });
  OnMessage("CarpetSelect", [this](const engine::MessageArg&) { CarpetSelect(); });
  OnMessage("CarpetSet", [this](const engine::MessageArg& a) { CarpetSet(a.AsInt()); });
  OnMessage("ChairSet", [this](const engine::MessageArg& a) { ChairSet(a.AsInt()); });
  OnMessage("LampSet", [this](const engine::MessageArg& a) { LampSet(a.AsInt()); });
  OnMessage("ClocksSelect", [this](const engine::MessageArg&) { ClocksSelect(); });
  OnMessage("ClocksSet", [this](const engine::MessageArg& a) { ClocksSet(a.AsInt()); });
  OnMessage("ClothesAction", [this](const engine::MessageArg&) { StartCoroutine(ClothesAction()); });
  OnMessage("BuyGoldToilet", [this](const engine::MessageArg&) { BuyGoldToilet(); });
}

// The room's furnishing objects, found once the scene stands.
void Cont::FindFurnishing() {
  if (engine::GameObject* o = engine::GameObject::FindByPath(clockPath_)) clock = o->GetComponent<::quillow::clock>();
  carpetRenderer = RendererAt(carpetPath_);
  toilet = RendererAt(toiletPath_);
  if (toilet && !defaultToiletMaterial) defaultToiletMaterial = OwnMaterial(toilet);
  goldToiletBlick = goldToiletBlickPath_.empty() ? nullptr : engine::GameObject::FindByPath(goldToiletBlickPath_);
  // The desk's actions read each chair's factor: chair 0, the plain one, has none.
  if (player && chairsSet.size() > 1) {
    player->chairCoofs.clear();
    for (size_t i = 1; i < chairsSet.size(); ++i) player->chairCoofs.push_back(chairsSet[i].coof.coof);
  }
}

int Cont::SavedInUse(int g, int count, const std::string& what) {
  if (!data.shop || g < 0 || size_t(g) >= data.shop->size()) return count > 0 ? 0 : -1;
  int& cUse = (*data.shop)[size_t(g)].cUse;
  const int usable = UsableChoice(cUse, count, what);
  if (usable >= 0) cUse = usable;
  return usable;
}

// The room as the save left it: posters, pillows and figures first, then the wallpaper, the
// chair, the lamp, the carpet and the clock. A saved choice the content no longer has
// falls back to the category's first item.
void Cont::RebuildRoom() {
  FindFurnishing();
  if (int v = SavedInUse(int(ShopCategory::Wallpapers), int(wallpapers.size()), "wallpaper"); v >= 0)
    WallpaperSet(v);
  else
    SetDefaultWallpaper();
  if (int v = SavedInUse(int(ShopCategory::Chairs), int(chairsSet.size()), "chair"); v >= 0) ChairSet(v);
  if (int v = SavedInUse(int(ShopCategory::Lamps), int(mLamps.size()), "lamp"); v >= 0) LampSet(v);
  if (int v = SavedInUse(int(ShopCategory::Carpets), int(carpets.size()), "carpet"); v >= 0) CarpetSet(v);
  if (int v = SavedInUse(int(ShopCategory::Clocks), int(clocks.size()), "clock"); v >= 0) ClocksSet(v);
  // The character dresses itself once it has started; it finds clothes it has.
  SavedInUse(int(ShopCategory::Clothes), int(clothes.size()), "clothes");
}

// Later in the start: the gold toilet when it is owned and installed (then the rack).
void Cont::RebuildToilet() {
  CheckGoldToilet();
  if (GoldToiletInUse()) UpdateToilet();
}

// ---------------------------------------------------------------------------------------
// Wallpaper

void Cont::WallpaperSet(int v) {
  if (v < 0 || size_t(v) >= wallpapers.size() || !wallpapers[size_t(v)].downloadableContent) return;
  wallpaperAsked_ = v;
  wallpapers[size_t(v)].downloadableContent->LoadData([this, v](std::shared_ptr<const TexturesBundleWithTilling> b) {
    if (v != wallpaperAsked_) return;  // another wallpaper was asked for meanwhile
    if (!b) return;                    // the loader has said why; the walls stay as they are
    for (size_t i = 0; i < defaultWallpaper.materials.size(); ++i) {
      engine::Renderer* wall = RendererAt(defaultWallpaper.materials[i]);
      if (!wall) continue;
      auto material = OwnMaterial(wall);
      const bool own = i < b->textures.size() && b->textures[i];
      engine::TexturePtr texture =
          own ? b->textures[i] : (i < defaultWallpaper.textures.size() ? defaultWallpaper.textures[i] : nullptr);
      glm::vec2 tiling = own && i < b->tiling.size()          ? b->tiling[i]
                         : i < defaultWallpaper.tiling.size() ? defaultWallpaper.tiling[i]
                                                              : glm::vec2(1.0f);
      if (texture) material->SetMainTexture(texture);
      material->SetTextureScale("_MainTex", tiling);
      Wear(wall, material);
    }
  });
}

void Cont::SetDefaultWallpaper() {
  wallpaperAsked_ = -1;
  for (size_t i = 0; i < defaultWallpaper.materials.size(); ++i) {
    engine::Renderer* wall = RendererAt(defaultWallpaper.materials[i]);
    if (!wall) continue;
    auto material = OwnMaterial(wall);
    if (i < defaultWallpaper.textures.size()) material->SetMainTexture(defaultWallpaper.textures[i]);
    material->SetTextureScale("_MainTex",
                              i < defaultWallpaper.tiling.size() ? defaultWallpaper.tiling[i] : glm::vec2(1.0f));
    Wear(wall, material);
  }
}

// ---------------------------------------------------------------------------------------
// Carpet

void Cont::CarpetSelect() {
  if (!pc || size_t(ShopCategory::Carpets) >= pc->item.size()) return;
  StopAction();
  CloseAllClickObjects();
  SelectItem si;
  si.Start(SelectItem::FromCategory(pc->item[size_t(ShopCategory::Carpets)]), int(ShopCategory::Carpets), gameObject(),
           "CarpetSet", false);
  SetSelectItem(si);
  if (RoomView* view = RoomView::Get()) {
    view->CameraView({2.0f, 1.5f, -12.95f});
    view->ActionText(576);
  }
}

void Cont::CarpetSet(int v) {
  if (v < 0 || size_t(v) >= carpets.size() || !carpets[size_t(v)].downloadableContent) return;
  carpetAsked_ = v;
  carpets[size_t(v)].downloadableContent->LoadAsset(
      DownloadableContent<engine::Texture>::Callback([this, v](std::shared_ptr<engine::Texture> texture) {
        if (v != carpetAsked_ || !carpetRenderer) return;
        if (!texture) return;  // the loader has said why
        auto material = OwnMaterial(carpetRenderer);
        material->SetMainTexture(texture);
        Wear(carpetRenderer, material);
      }));
}

// ---------------------------------------------------------------------------------------
// Chair and lamp

void Cont::ChairSet(int v) {
  if (v < 0 || size_t(v) >= chairsSet.size()) return;
  for (size_t i = 0; i < chairsSet.size(); ++i)
    if (int(i) != v && chairsSet[i].obj && chairsSet[i].obj->HasInstance())
      Show(chairsSet[i].obj->GetInstanceUnsafe(), false);
  SetCUseItem(v, int(ShopCategory::Chairs));
  if (auto& chair = chairsSet[size_t(v)].obj)
    chair->GetInstance([this, v](engine::GameObject* o) {
      // Only the chair still in use stands at the desk (a quicker choice may have followed).
      if (o) Show(o, data.shop && data.shop->size() > 8 && (*data.shop)[8].cUse == v);
    });
  // A character seated at the desk feels the new seat at once.
  if (player && player->chairStat == 1) player->ChairCoof(true);
}

void Cont::LampSet(int v) {
  if (v < 0 || size_t(v) >= mLamps.size()) return;
  for (size_t i = 0; i < mLamps.size(); ++i)
    if (int(i) != v && mLamps[i] && mLamps[i]->HasInstance()) Show(mLamps[i]->GetInstanceUnsafe(), false);
  SetCUseItem(v, int(ShopCategory::Lamps));
  if (auto& lamp = mLamps[size_t(v)])
    lamp->GetInstance([this, v](engine::GameObject* o) {
      if (!o) return;
      Show(o, data.shop && data.shop->size() > 9 && (*data.shop)[9].cUse == v);
      if (auto* model = o->GetComponentInChildren<LampObj>()) model->Lamp(data.lamp);
    });
}

// ---------------------------------------------------------------------------------------
// Wall clock

void Cont::ClocksSelect() {
  if (!pc || size_t(ShopCategory::Clocks) >= pc->item.size()) return;
  CloseMessage();
  StopAction();
  CloseAllClickObjects();
  SelectItem si;
  si.Start(SelectItem::FromCategory(pc->item[size_t(ShopCategory::Clocks)]), int(ShopCategory::Clocks), gameObject(),
           "ClocksSet", false);
  SetSelectItem(si);
  if (RoomView* view = RoomView::Get()) {
    view->CameraView({3.75f, 1.5f, -12.95f});
    view->ActionText(950);
  }
}

void Cont::ClocksSet(int v) {
  if (v < 0 || size_t(v) >= clocks.size() || !clocks[size_t(v)].downloadableContent) return;
  clockAsked_ = v;
  clocks[size_t(v)].downloadableContent->LoadData([this, v](std::shared_ptr<const ClockBundle> bundle) {
    if (v != clockAsked_ || !clock) return;
    if (!bundle) return;  // the loader has said why
    clock->SetClock(bundle);
  });
}

// ---------------------------------------------------------------------------------------
// Clothes

engine::Routine Cont::ClothesAction() {
  if (!player || !pc || size_t(ShopCategory::Clothes) >= pc->item.size()) co_return;
  if (RoomView* view = RoomView::Get()) view->CameraView({0.0f, 1.5f, -10.0f});
  SelectItem si;
  si.Start(SelectItem::FromCategory(pc->item[size_t(ShopCategory::Clothes)]), int(ShopCategory::Clothes),
           player->gameObject(), "SetClothes", false);
  SetSelectItem(si);
  co_await PersonStart();
  if (cSI.Open() && cSI.shopNum == int(ShopCategory::Clothes))
    if (RoomView* view = RoomView::Get()) view->ActionText(280);
}

engine::Routine Cont::PersonStart() {
  if (!player) co_return;
  // The character steps to the middle of the room, facing the camera.
  const float x = player->transform().position().x < -0.2f ? -0.1f : 0.0f;
  player->Go({x, 0.97f, -4.55f}, nullptr);
  if (RoomView* view = RoomView::Get()) view->CloseShop();
  co_await engine::NextFrame();
  while (player && player->cAction != 0) co_await engine::NextFrame();
}

// ---------------------------------------------------------------------------------------
// Gold toilet

bool Cont::GoldToiletBought() const {
  const ShopSave* g = save::ShopGroup(data, int(ShopCategory::GoldToilet));
  return g && save::ItemOwned(*g, 0);
}

bool Cont::GoldToiletInUse() const {
  return GoldToiletBought() && (*data.shop)[size_t(ShopCategory::GoldToilet)].cUse == 1;
}

void Cont::BuyGoldToilet() {
  if (!data.shop || data.shop->size() <= size_t(ShopCategory::GoldToilet)) return;
  // A gold toilet not yet owned is paid for in the computer's shop like everything else.
  if (!GoldToiletBought()) {
    CloseMessage();
    OpenShop(int(ShopCategory::GoldToilet));
    return;
  }
  int& cUse = (*data.shop)[size_t(ShopCategory::GoldToilet)].cUse;
  cUse = cUse == 1 ? 0 : 1;
  CheckGoldToilet();
  UpdateToilet();
  Save();
}

void Cont::CheckGoldToilet() {
  if (!GoldToiletBought()) return;
  if (RoomView* view = RoomView::Get()) view->EventAnswerText(kGoldToiletEvent, 0, GoldToiletInUse() ? 399 : 400);
}

void Cont::UpdateToilet() {
  const bool gold = GoldToiletInUse();
  Show(goldToiletBlick, gold);
  if (!gold) {
    Wear(toilet, defaultToiletMaterial);
    return;
  }
  if (goldToilet)
    goldToilet->LoadData([this](std::shared_ptr<const engine::Material> material) {
      if (!material || !GoldToiletInUse()) return;
      Wear(toilet, std::make_shared<engine::Material>(*material));
    });
  if (goldToiletAudioClip)
    goldToiletAudioClip->LoadAsset(
        DownloadableContent<engine::AudioClip>::Callback([this](std::shared_ptr<engine::AudioClip> clip) {
          if (!clip) return;
          if (music.size() <= 3) music.resize(4);
          music[3] = clip;
        }));
}

}  // namespace quillow
