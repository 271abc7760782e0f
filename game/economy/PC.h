#pragma once
// The computer on the desk: it keeps the desk's action menu true, switches the computer
// model on when the character sits down and off when it gets up, shows the picture sequence
// of what the character does on the screen, and carries the shop's catalogue (`item`,
// indexed by category).
#include <memory>
#include <string>
#include <vector>

#include "engine/GuiStyle.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "engine/Texture.h"
#include "game/economy/ShopItem.h"

namespace engine {
class Light;
}

namespace quillow {

class ActionMenu;
class Cont;
class PCObject;
class TextWindow;

class ShopScreen;

class PC : public engine::Singleton<PC> {
 public:
  PC();
  ~PC() override;
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;

  // The model of the saved computer is the one shown; the menu's games and internet texts
  // follow it.
  void ActivatePC();
  void StartPC();
  void EndPC();
  // The screen's picture sequences.
  void Work();
  void Internet();
  void Games();
  void Learning();
  void Shop();
  void ShopObject(bool v);
  void ResetScreen();
  // The character has reached the computer.
  void ObjectAnswer();
  // The action menu (PCActionMenu.cpp).
  void UpdateAction();
  void UpgradeEvent();
  void GameAboutInfo();

  // What each computer model does to the character's needs.
  static float WorkFactor(int model);  // multiplies every need's rate at work and learning
  static float InternetFactor(int model) { return float(1 << (model + 1)); }
  static bool GamesAllowed(int model) { return model != 1 && model != 3; }
  float GamesFactor(int model) const;
  // The factors of the computer in use.
  static float InternetCalmCoof();
  float WorkFactor() const { return WorkFactor(pcNum); }
  float GamesFactor() const { return GamesFactor(pcNum); }
  // The upgrades of model 2: the games factor of a level, and the price of the next one
  // (0 at the top level).
  int UpgradeLevel() const;
  float UpgradeFactor(int level) const;
  int NextUpgradePrice() const;

  // A factor or a number of seconds as a player reads it: "5", "2.5", "1.25".
  static std::string FactorText(float v);
  // The description of the computer's internet (2) or games (4) entry for the running
  // activity's box.
  std::string ActionAbout(int activity) const;

  // The model shown now (none while its object is missing).
  PCObject* CurrentModel() const;

  // Scene fields.
  std::vector<float> upgradeCoof;  // per upgrade level of model 2: 1 / its games factor
  engine::Light* pcLight = nullptr;
  std::vector<engine::TexturePtr> code, learning, internet, games, shop;
  std::shared_ptr<engine::GUISkin> skin;
  std::vector<MainItem> item;  // the catalogue
  std::vector<PCObject*> pcs;  // the models by number
  ActionMenu* co = nullptr;
  Cont* c = nullptr;
  TextWindow* guiManager = nullptr;
  std::string bag;  // the delivery bag on the desk, hidden when the food is set out

  // State.
  bool startPC = false;
  int pcNum = 0;
  bool hideShop = false;  // the shop gave way to a message and opens again when it is closed
  bool isLoaded = false;
  ShopScreen* shopScreen = nullptr;  // the shop drawn on the computer, owned here

  // Indexes of the action menu (`co.actions`) and of their children.
  static constexpr int kLeisure = 0, kInternet = 1, kGames = 2;
  static constexpr int kCareer = 1, kLearning = 0, kWork = 1;
  static constexpr int kFood = 2, kSpice = 3;

 private:
  engine::Routine StartUp();
  // `best`: the top upgrade level of model 2 rather than the current one.
  float GamesFactor(int model, bool best) const;
  void WriteDescriptions();
  // The menus (PCActionMenu.cpp).
  void FindMenu();
  void MarkRunningAction();
  void SetEntryAbouts();
  void WriteEventDescriptions();
  bool MessageOpen() const;
  void ShowShopAgain();
  void RefreshShopPicture();

  std::string lightPath_;
  std::vector<std::string> pcPaths_;
  std::unique_ptr<ShopScreen> ownedShopScreen_;
};

}  // namespace quillow
