/*
 * Dresses the character's body variants in the saved or chosen clothes, face accessory and mask.
 * Start waits until Player is loaded, and PutOnSaved then uses the same setters as the messages.
 * SetClothes only starts a load; its answer reaches Dress, which hands one shared ClothesData to
 * the variants. The face and the mask need no load and go to the variants at once.
 */
#include "game/presentation/PlayerClothes.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/controller/Cont.h"
#include "game/data/ContentRecords.h"
#include "game/life/Player.h"
#include "game/presentation/PlayerPos.h"
#include "game/presentation/SpriteSorter.h"

namespace quillow {

void PlayerClothes::Configure(const nlohmann::json& fields) { ReadField(fields, "clothesDataList", clothesDataList); }

void PlayerClothes::Awake() {
  OnMessage("SetClothes", [this](const engine::MessageArg& m) { SetClothes(m.AsInt()); });
  OnMessage("SetFace", [this](const engine::MessageArg& m) { SetFace(m.AsInt()); });
  // A message without an argument switches the mask on.
  OnMessage("SetActiveMask", [this](const engine::MessageArg& m) { SetActiveMask(m.empty() || m.AsInt() != 0); });
}

void PlayerClothes::Start() {
  Player* p = gameObject()->GetComponent<Player>();
  if (!p) return;
  if (p->IsLoaded)
    PutOnSaved();
  else
    p->Loaded.push_back([this] {
      if (!destroyed()) PutOnSaved();
    });
}

void PlayerClothes::PutOnSaved() {
  Cont* c = Cont::use();
  if (!c || !c->data.shop) return;
  const auto& shop = *c->data.shop;
  // A negative clothes index is left out here, while a negative face index is passed on and makes
  // PlayerPos::SetFace clear the picture.
  if (shop.size() > 5 && shop[5].cUse >= 0) SetClothes(shop[5].cUse);
  if (shop.size() > 7) SetFace(shop[7].cUse);
  if (Player* p = gameObject()->GetComponent<Player>()) SetActiveMask(p->maskStat);
}

// A non-empty Player::pos is the only source, even if none of its objects has a PlayerPos;
// otherwise the direct children are searched.
std::vector<PlayerPos*> PlayerClothes::Variants() const {
  std::vector<PlayerPos*> out;
  if (Player* p = gameObject()->GetComponent<Player>(); p && !p->pos.empty()) {
    for (engine::GameObject* o : p->pos)
      if (o)
        if (auto* v = o->GetComponent<PlayerPos>()) out.push_back(v);
    return out;
  }
  for (auto& child : gameObject()->children())
    if (auto* v = child->GetComponent<PlayerPos>()) out.push_back(v);
  return out;
}

void PlayerClothes::SetClothes(int v) {
  if (v < 0 || size_t(v) >= clothesDataList.size()) return;
  const std::string reference = clothesDataList[size_t(v)];
  auto load = engine::AssetStore::Main().LoadAssetAsync<engine::JsonAsset>(reference);
  _clothesLoad = load;
  // The callback may outlive this component, so `alive` is tested before any member is touched.
  // The load is held weakly too, since a callback owning its own operation could keep it alive for
  // ever.
  std::weak_ptr<int> alive = _alive;
  std::weak_ptr<engine::AssetOperation> weakLoad = load;
  load->OnCompleted([this, alive, weakLoad, v, reference] {
    auto answered = weakLoad.lock();
    // Only the latest choice dresses: an older one answering late would undress it.
    if (alive.expired() || destroyed() || !answered || answered != _clothesLoad) return;
    _clothesLoad.reset();
    // The result is fetched before the release; `answered` still keeps the operation object for
    // the error text below.
    auto asset = answered->Result<engine::JsonAsset>();
    if (engine::AssetStore::IsValid(answered)) engine::AssetStore::Main().Release(answered);
    if (!asset) {
      engine::Log::Error("Clothes asset " + reference + " could not be loaded: " + answered->error());
      return;
    }
    if (auto data = ClothesFromAsset(asset->data, reference)) Dress(v, std::move(data));
  });
}

void PlayerClothes::Dress(int v, std::shared_ptr<const ClothesData> data) {
  current = data;
  currentIndex = v;
  for (PlayerPos* p : Variants()) p->SetClothes(data);
  // Runs after the variants are dressed, because dressing can create objects and renderers that
  // the sorters have not collected yet.
  std::function<void(engine::GameObject*)> resort = [&](engine::GameObject* o) {
    for (auto& comp : o->components())
      if (auto* s = dynamic_cast<SpriteSorter*>(comp.get())) s->Init();
    for (auto& child : o->children()) resort(child.get());
  };
  resort(gameObject());
}

void PlayerClothes::SetFace(int v) {
  Cont* c = Cont::use();
  // The shop entry is written before the variants are told: their SetFace places the clothes' mask
  // object through CurrentFaceIndex, which reads this entry back.
  if (c && c->data.shop && c->data.shop->size() > 7) (*c->data.shop)[7].cUse = v;
  for (PlayerPos* p : Variants()) p->SetFace(v);
}

void PlayerClothes::SetActiveMask(bool on) {
  if (Player* p = gameObject()->GetComponent<Player>()) p->maskStat = on;
  for (PlayerPos* p : Variants()) p->SetActiveMask(on);
}

}  // namespace quillow
