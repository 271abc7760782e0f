#pragma once
// The room objects that come as content: each names where in the room its copy stands and
// when the saved game needs it. T is the component the user wants on the placed object; the
// content table makes them with the object itself, a room component may register its own.
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "game/content/RoomObjectDownloadableContent.h"
#include "game/content/SaveConditions.h"

namespace quillow {

// A pet in one of its looks.
template <class T = engine::GameObject>
class AnimalDownloadableContent : public RoomObjectDownloadableContent<T> {
 public:
  int animalId = 0;
  int skin = 0;
  std::string animalName;

  std::string ParentPath() const override { return "Room/Animals/" + animalName; }
  // The pet is owned, not kept out of the room, and wears this look.
  bool IsNeedPreload(const GameData& gameData) const override {
    if (!gameData.a || animalId < 0 || animalId >= int(gameData.a->size())) return false;
    const AnimalClass& pet = (*gameData.a)[size_t(animalId)];
    return pet.s && !pet.h && pet.skin == skin;
  }
};

template <class T = engine::GameObject>
class AquariumDownloadableContent : public RoomObjectDownloadableContent<T> {
 public:
  static constexpr int kShopGroup = 4;
  std::string ParentPath() const override { return "Room/Aquarium"; }
  bool IsNeedPreload(const GameData& gameData) const override {
    const ShopSave* group = save::ShopGroup(gameData, kShopGroup);
    return group && group->cUse == 0 && save::ItemOwned(*group, 0);
  }
};

template <class T = engine::GameObject>
class ChairDownloadableContent : public RoomObjectDownloadableContent<T> {
 public:
  static constexpr int kShopGroup = 8;
  int _chairId = 0;
  std::string ParentPath() const override { return "Room/Chairs"; }
  bool IsNeedPreload(const GameData& gameData) const override {
    const ShopSave* group = save::ShopGroup(gameData, kShopGroup);
    return group && save::ItemOwned(*group, _chairId) && group->cUse == _chairId;
  }
};

template <class T = engine::GameObject>
class CoffeeMachineDownloadableContent : public RoomObjectDownloadableContent<T> {
 public:
  std::string ParentPath() const override { return "Room"; }
  bool IsNeedPreload(const GameData& gameData) const override { return gameData.coffeeMachine; }
};

template <class T = engine::GameObject>
class LampDownloadableContent : public RoomObjectDownloadableContent<T> {
 public:
  static constexpr int kShopGroup = 9;
  int _lampId = 0;
  std::string ParentPath() const override { return "Room/Lamp"; }
  bool IsNeedPreload(const GameData& gameData) const override {
    const ShopSave* group = save::ShopGroup(gameData, kShopGroup);
    return group && group->cUse == _lampId;
  }
};

template <class T = engine::GameObject>
class PCDownloadableContent : public RoomObjectDownloadableContent<T> {
 public:
  static constexpr int kShopGroup = 2;
  int _pcId = 0;
  std::string ParentPath() const override { return "Room/PC"; }
  bool IsNeedPreload(const GameData& gameData) const override {
    const ShopSave* group = save::ShopGroup(gameData, kShopGroup);
    return group && group->cUse == _pcId;
  }
};

template <class T = engine::GameObject>
class PlantDownloadableContent : public RoomObjectDownloadableContent<T> {
 public:
  static constexpr int kShopGroup = 12;
  std::string ParentPath() const override { return "Room/Plant"; }
  bool IsNeedPreload(const GameData& gameData) const override {
    const ShopSave* group = save::ShopGroup(gameData, kShopGroup);
    return group && save::ItemCount(*group) > 0 && save::ItemOwned(*group, 0);
  }
};

}  // namespace quillow

namespace quillow {

// Places, at a room start, each of these room objects that the saved game needs now (the
// objects of special days on their days); the others stay out of the room.
template <class T>
void PlaceNeededObjects(const std::vector<std::shared_ptr<RoomObjectDownloadableContent<T>>>& objects,
                        const GameData& gameData) {
  for (auto& object : objects)
    if (object && object->IsNeedPreload(gameData)) object->GetInstance({});
}

}  // namespace quillow
