#pragma once
// The game controller: owns the game data, starts the game from the save, advances its
// timers every frame, saves when the app is left and carries the rules that menus,
// events and room objects call by name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/GuiTypes.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "game/controller/ContTables.h"
#include "game/controller/DayStat.h"
#include "game/data/GameData.h"
#include "game/economy/SelectItem.h"
#include "game/living/AnimalEditor.h"
#include "game/online/Weather.h"
#include "game/online/SyncManager.h"

namespace engine {
class GameObject;
class Light;
class Renderer;
}  // namespace engine

namespace quillow {

struct BoostyResponse;
struct ChildEvent;
struct MainEvent;
class Animal;
class ClickObject;
class PC;
class Player;
class TimeCont;

// The content tables (ContTables.h) are read from the scene at Configure.
class Cont : public engine::Singleton<Cont>, public ContTables {
 public:
  Cont();

  // Engine callbacks.
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDisable() override;

  // Saving (the save file).
  void Save();
  void ExitSave();
  static bool CheckJson(const std::string& v);
  void Reset();
  // Asks before erasing the game: yes resets, no closes the question.
  void ResetDialog();

  // The language list of the settings menu and the change of language.
  void GetLanguages();
  void SetLanguage(int v);
  // The about window's text: the game's name and version.
  void About();

  // Life of the game.
  // Saves, and uploads to a linked account (v = 0), or runs account mode v (SyncMode).
  engine::Routine Sync(int v);
  // The answer of the log-in question: 1 takes the account's game, 2 keeps this one.
  void SyncEnterConfirm(int v);
  // The shown action changed from `v`: a new action worth keeping is uploaded.
  engine::Routine SyncAfterSetAction(std::string v);
  void Freeze();
  bool IsFreezeAvailable() const;
  void TimeMachine();
  void Kill();
  void IgnorePause(int v);
  void Quit();
  void MoneyCheat();
  void NootropCheat();
  void PlusTimeCheat(int v);

  // The start's reading of the save (into the scene's record) and the fitting of its
  // arrays to the content.
  void ReadSave();
  void FitArrays();
  // Keeps a stored text that does not read whole where no save can overwrite it.
  static void KeepUnreadableSave(const std::string& text);

  // Rooms (Cont_Rooms.cpp): the character moves to room v; only the current room's object
  // is shown.
  engine::Routine SetRoom(int v);
  void ShowRoom(int v);

  // Opens the numbered dialog n of the menu manager.
  void EventStart(int n);
  // Closes the menus of the clickable room objects (all but `except`), keeping the need bars.
  void CloseAllClickObjects(ClickObject* except = nullptr);

  // Money: every payment (v >= 0) and income (v < 0) is counted through here.
  bool Purchase(int v);
  void minCPurchase(int v, int c);

  // The shop (Cont_Shop.cpp, Cont_Orders.cpp): items in use, the in-room
  // selection list, orders on their way and their delivery at the door.
  void SetCUseItem(int i, int c);
  void OpenShop(int v);
  void ContinueBuy();  // the buy question was answered yes
  void UpdateCurrentOrder();
  int DeliverOrders();  // the door was opened: every due order is handed over; returns how many
  bool HasDueOrder() const;
  void COrderInfo();
  void SetSelectItem(const SelectItem& si);
  void ResetCSI();
  ItemBuy* GetCurrentCSIItem();
  void ItemsNext(int v);
  void ItemText();
  void SelectOrBuyItem();
  void ApplyItems();
  void ItemsReset();
  void SetPreviewBuyingItemMenu(int cEvent, int price, int buyUnits, int currect);
  static void BuyText(ChildEvent& answer, int price, const std::string& addText);
  bool ItemNeedsBuying(int index) const;
  SelectItem cSI;
  // The room's own lists: the pillow put on the bed, the wallpaper chosen on the wall.
  void PillowSet(int v);
  void WallpaperSelect();

  // The power (Cont_Power.cpp): the fuse box cuts the flat's electricity (`lOff`) or brings
  // it back. SwitchBox() toggles it; SwitchBox(v) sets it on (v) or off.
  void SwitchBox();
  void SwitchBox(bool v);
  // Shows numbered texts as a message window (for the room's objects).

  // The computer (Cont_Computer.cpp): the upgrade of the upgradable computer.
  void UpgradePC();

  // The music: the track of the room and the moment, changed with a fade; on and off.
  engine::Routine SetMusic(int v);
  void Sound();

  // The tutorial pages, one after another.
  void Tutorial();
  void RestartTutorial();
  void TutorialEnd();

  // One percent of a need at the current difficulty, and a need value in whole percent.
  double Percent() const;
  int Percent(double v) const;
  const DiffLevel& CurrentDiff() const;

  // The character's actions (Cont_Actions.cpp).
  float GetWorkEarning(int v) const;  // seconds per coin at career stage wl.n + v
  void PlusMoney();
  void StopAction();
  void UseNootrop();
  void SpeedInfo(int v);
  void NootropSkipDay();
  void AutoMode();

  // The small goods (Cont_Consumables.cpp): masks, toilet paper and the toilet, water,
  // spice, coffee and the trash, each with its offer window, its stock and its effect.
  void SetMaskMenu();
  void Buy5Mask();
  void UseMask();
  void SetTualetPaperMenu();
  void Buy5TualetPaper();
  void ConfirmUseTualet();
  engine::Routine UseTualet();
  void useTualetF();
  void BuyWater();
  engine::Routine UseWater();
  engine::Routine UseSpice();
  void Coffee();
  void TrashPlus(int v);
  engine::Routine DropTrash();
  // A rewarded advert with reward v; adverts are not in this version, and it says so.
  void ShowAd(int v);
  bool useWater = false;  // a drink is under way

  // The text window as the rules use it (Cont_Events.cpp).
  void ShowMessage(const std::string& title, const std::string& body);
  void ShowMessage(int title, int body);
  void ShowError(const std::string& body);
  void CloseMessage();  // at once
  // The window's answers; `close` adds the plain closing answer after them.
  void SetMessageAnswers(std::vector<ChildEvent> answers, bool close, int windowSize = 0, bool bigButtons = false,
                         bool back = false);
  ChildEvent MessageAnswer(const std::string& label, int labelNum, const std::string& message, int messageNum);
  void AskYesNo(const std::string& title, const std::string& body, const std::string& yesFunc, int yesNum,
                const std::string& noFunc);
  int AdTextNumber(int v) const;
  // The body of the numbered dialog n, for its next opening.
  void SetEventText(int n, const std::string& text);
  // The name field shown under the text window (a NameSelectionType; 0 none).
  void ShowNameField(int kind);
  // The settings menu's entries that send `message` take colour `color` of `colors`.
  void SetSettingsEntryColor(const std::string& message, int color);  // the advert answer's text, or the platform's own word for it

  // The supporters window (Cont_Events.cpp): the list is fetched once per process, then
  // shown in action event 35.
  static constexpr int kSupportersEvent = 35;
  void GetBoosty();
  void ShowBoostyInfo();
  void OnBoostyDataLoaded(const BoostyResponse& response);
  void OnBoostyLoadError(const std::string& error);

  // The needs on the controller's side (Cont_Needs.cpp).
  // Seconds until the first need runs out at the current rates; 0 when none falls.
  double PlayerLastTime(bool ignoreOnlyGame) const;
  void OpenDiffMenu();
  void SetDiff(int v);
  float GetIconSize() const;
  float GetDiffIcon() const;

  // Death, revival and statistics (Cont_Death.cpp).
  void Dead(int v, bool start);
  void Revil(int v);
  void Revil(int v, bool dSlice);
  void RestartRevil(bool v);
  void RevilWithNootrop();
  void KilledAction(int v);
  static std::string ToLower(const std::string& v);
  void Stat();
  std::string StatText() const;
  int StatHeight() const;  // in menu units
  std::string OtherStat(bool cStat, double time, const std::string& n, bool a, bool snl) const;
  static std::string RedStat(const std::string& text, double time);
  std::string RedOtherStat(bool cStat, double time, const std::string& n, bool a, bool snl) const;

  // The day clock (Cont_DayClock.cpp): sunrise, sunset and the phase of the room.
  void CalculateCurrentTime();
  void SetTime(int v);  // 0 day, 1 night
  void ChangeDay();
  void GetSleepStat();
  void UpdateWinMaterial();
  static std::string ZeroTime(int v);
  // The graphics level changed: the phase is dressed again for it.
  void ReapplyPhase();

  // The weather of the player's city (Cont_Weather.cpp): the city found or typed, the
  // weather asked for at most once a clock hour, kept, and shown in the window.
  engine::Routine WeatherLoad();
  void SetWeather();
  void SaveWeather();
  engine::Routine DetectCityWithCoords();
  engine::Routine DetectCity();
  engine::Routine SelectCity();
  void SetCity();
  std::vector<Weather> weather;     // the looks of the weathers the server names
  std::vector<std::string> clouds;  // objects whose renderers draw the clouds
  CurrentWeather cWeather;
  bool weatherDark = false;  // the weather makes the day dark

  // The pets (Cont_Animals.cpp). The operations named for the menus take the pet's number
  // counted from 1 where their answers send it so (BuyAnimalButton, HideAnimal,
  // AnimalRestoreConfirm, AnimalRestoreYes, FeedAnimalMenu, BuyFeed, AdFeed); the others
  // take its index from 0.
  std::vector<AnimalEditor> animalEditors;
  Animal* AnimalAt(int v) const;
  std::string AnimalName(int v) const;  // the pet's name text
  void StartAnimals();                 // at start: shown, menus, eaten while away
  void UpdateAnimals(float dt);        // every frame
  void ForceAnimalsPlusStates();       // before the save on quit
  void BuyAnimalButton(int v);
  void AnimalBuy(int v, int textNum);
  void UpdateAnimalMenu(int v);
  void SetAnimalText(int v, int skin);
  std::string AnimalAbout(int v) const;
  void AnimalInfo(int v);  // the pet's information dialog, from its menu
  void HideAnimal(int v);
  void HideAnimalContinue(int v);
  void AnimalRestoreConfirm(int v);
  void AnimalRestoreYes(int v);
  bool CheckAnimalIsDead(int v) const;
  bool CheckAnimalsIsDead() const;
  void FeedAnimalMenu(int v);
  void BuyFeed(int v);
  void AdFeed(int v);
  void UseFeed(int v);
  void ErrorFeed(int v);
  void FeedInfo(int v, int tNum);
  std::string FeedTimer(float x) const;
  void OpenCatMenu() { StartCoroutine(OpenAnimalMenu(0, "SetCatSkin")); }
  void SetCatSkin(int v) { SetAnimalSkin(0, v); }
  void OpenRareCatMenu() { StartCoroutine(OpenAnimalMenu(2, "SetRareCatSkin")); }
  void SetRareCatSkin(int v) { SetAnimalSkin(2, v); }
  void OpenCaracalMenu() { StartCoroutine(OpenAnimalMenu(3, "SetCaracalSkin")); }
  void SetCaracalSkin(int v) { SetAnimalSkin(3, v); }
  // A numbered dialog of the menu manager, for the rules that fill it (nullptr when none).
  MainEvent* ActionEvent(int n);
  void SetCurrentAction(const std::string& name, const std::string& about);
  // The open window's picture carousel (direction: 0 at once, 1 from the left, 2 from the
  // right) and its text.
  void SetWindowPictures(const std::string& tex, const std::string& left, const std::string& right, int direction);
  void SetWindowText(const std::string& body);
  void ClearButtonClick();

  // Raised once near the end of the start-up with the game data.
  std::vector<std::function<void(GameData&)>> SavesLoaded;

  // Run-time state.
  GameData data;
  bool cSave = false;
  bool loaded = false;
  bool firstLoaded = false;
  int cRoom = 0;
  DayStat cTime = DayStat::Auto;
  int cMusic = 0;
  float doorTimer = 0;
  bool useTualet = false;
  bool sleepStat = false;
  bool NightVisionStatus = false;
  bool ignorePause = false;
  int cPurchase = 0;
  bool loanEnd = false;
  int deadReason = -1;
  int Revivals = 0;
  int levelGraphics = 1;
  int cOrient = 0;
  int cPoster = -1, cPosterPlace = -1, oldPosterPlace = -1, cFigure = -1, cFigurePlace = -1;
  Item CurrentOrder;
  std::vector<engine::Color> colors;
  glm::vec2 cloudOffset{0.0f, 0.0f};
  std::string city;
  static inline const std::string nl = "\n";
  static inline const std::string ANIMAL_SKIN_KEY = "animalSkin";

  // The account's uploads and dialogs, made with the controller.
  std::unique_ptr<SyncManager> syncManager;

  // References set in the scene (found at Awake).
  Player* player = nullptr;
  PC* pc = nullptr;
  TimeCont* timeCont = nullptr;

 private:
  engine::Routine StartUp();
  void UpdateMusic();
  void StartMusic();
  void PrepareMenus();
  void CatchUpTimeAway();
  void Tick();
  engine::Routine FreezeRoutine();
  engine::Routine ContinuePurchase(int v, int c);
  int paidFrame_ = -1;  // the frame and amount of the last payment: a second tap of the
  int paidAmount_ = 0;  // same answer within that frame is not paid again
  void ShowFood();
  void RegisterMessages();
  void RegisterSettingsMessages();
  void RegisterDayClockMessages();
  void RegisterPowerMessages();
  void RegisterShopMessages();
  void RegisterComputerMessages();
  void RegisterConsumablesMessages();
  void RegisterAnimalMessages();
  void ConfigureAnimals(const nlohmann::json& fields);
  engine::Routine OpenAnimalMenu(int pet, std::string setM);
  void SetAnimalSkin(int pet, int v);
  void ShowAnimalSkin(int pet, int v, int direction);
  engine::Routine HideAnimalReset();
  int animalSkinShown_ = 0;   // the look the open list shows
  int animalPlaying_ = 0;     // the pet the character played with last frame (1-4)
  engine::Routine OpenShopRoutine(int v);
  // Shows entry i in the room; false when nothing in the room answers the preview yet.
  bool PreviewItem(int i);
  void ConfigureDayClock(const nlohmann::json& fields);
  void ConfigureWeather(const nlohmann::json& fields);
  void RegisterWeatherMessages();
  void PrepareClouds();
  void DriftClouds(float dt);
  int CurrentHour() const;  // of the real clock, 0 to 23
  std::vector<engine::Renderer*> cloudRenderers_;
  // The day phase's light as the scene has it: a weather shown twice in a start (the kept one,
  // then the fresh one) dims it once.
  std::vector<glm::vec2> dayIntensity_;
  engine::Color dayLight_;
  void PrepareDayPhases();
  void SwitchLight(int i, bool on);
  void UpdateNightVision();
  std::vector<engine::Renderer*> windowRenderers_;
  engine::GameObject* nightVisionObject_ = nullptr;
  engine::Light* nightVisionLight_ = nullptr;
  bool cameraScrolls_ = false;  // the window view follows the camera only while it scrolls
  void RegisterActionMessages();
  void RegisterNeedsMessages();
  void RegisterDeathMessages();
  engine::Routine RestartRevilRoutine();
  engine::Routine UseNootropRoutine();
  // Numbers of a stored game that the game would overflow or index with are brought into
  // the range it can use.
  void KeepSavedNumbersInRange();

  std::string playerPath_ = "Player";
  std::string pcPath_ = "PC";
  GameData initial_;                     // the scene's record for a new game
  std::string newGameName_ = "Quillow";  // the character's name in a new game
  int sceneFrames_ = 0;
  bool saveRead_ = false;   // a stored game was read at this start
  bool legacyCat_ = false;  // the stored text carries the old "cat" flag
  bool freezePending_ = false;
};

}  // namespace quillow
