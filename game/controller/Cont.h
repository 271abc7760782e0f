#pragma once
// The game controller: owns the game data, starts the game from the save, advances its
// timers every frame, saves when the app is left and carries the rules that menus,
// events and room objects call by name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/GuiTypes.h"
#include "engine/Material.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "game/controller/ContTables.h"
#include "game/controller/DayStat.h"
#include "game/data/GameData.h"
#include "game/economy/SelectItem.h"
#include "game/living/AnimalEditor.h"
#include "game/online/SyncManager.h"
#include "game/online/Weather.h"
#include "game/room/PillowSettings.h"

namespace engine {
class GameObject;
class Light;
class Renderer;
}  // namespace engine

namespace quillow {

class Aquarium;
struct BoostyResponse;
struct ChildEvent;
struct MainEvent;
class Animal;
class ActionMenu;
class DecorScreen;
class Figure;
class clock;
class PC;
class Poster;
class SpecialTimeDownloadableContent;
class Plant;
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
  // The graphics level (0 low … 2 high): the next one, applied, and the entry's label.
  void ChangeGraphics();
  void SetGraphics();
  void GraphicsButtonText();
  // The screen's shape: v steps through `orientations` (0 applies the current one).
  void ChangeOrientation(int v);
  // Opens external link v of `links` in the user's browser.
  void OpenSite(int v);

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
  void CloseAllClickObjects(const ActionMenu* except = nullptr);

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

  // The pillows and the hologram companion (Cont_Pillows.cpp, Cont_Companion.cpp).
  std::vector<PillowSettings> pillowsSet;  // one per pillow of the shop
  std::vector<std::string> pillows;        // [0] the bed's pillow, [1..] the spare ones beside it
  std::string pillowArm, pillowGroup;      // the pillow in the character's arms; the spares' holder
  glm::vec2 pillowTurnZ{0.0f};             // the bed pillow's depth on its front, and turned over
  engine::AudioClipPtr tulpaSound;         // the companion's sound
  bool pillowCarried = false;              // a delivered pillow is in the character's arms
  int GetPillowCoof() const;
  std::string PillowName(int v) const;  // pillow v (1-based) as the shop names it
  int GetPillowCoof(int v) const;
  void PillowUpgrade();
  std::string PillowNextUpgrade() const;
  void PillowApply(int v);
  void GetPillow(int v);
  void PillowRemove();
  void PillowReset();
  void PillowTex(bool v);
  void PillowRotate();
  void PutCarriedPillow();  // the bed takes the carried pillow before the sleep
  void RestorePillows();    // the start: the pillow in use must exist and be owned
  void StartTulpa();
  void SetTulpaType(int type);
  void SetTulpaStage(int stage);
  void DisableTulpa();
  void RestoreTulpaPillow();
  void EndTulpaJealousy();
  void TulpaSound(bool play);
  void RestoreTulpa();          // the start: a bound companion is shown and its sound loaded
  TulpaSettings& TulpaState();  // the saved companion, made when missing
  // Furnishing (Cont_Furnish.cpp): the wallpaper, carpet, chair, lamp, wall clock, clothes
  // and gold toilet chosen, shown, and rebuilt from the save at start.
  static constexpr int kGoldToiletEvent = 33;  // the gold toilet's offer, then its switch
  void RebuildRoom();
  void RebuildToilet();
  // The saved cUse of category g when it names one of `count` items; otherwise the first
  // item, said once in the log and kept in the save (-1 when there is none).
  int SavedInUse(int g, int count, const std::string& what);
  void WallpaperSet(int v);
  void SetDefaultWallpaper();
  void CarpetSelect();
  void CarpetSet(int v);
  void ChairSet(int v);
  void LampSet(int v);
  void ClocksSelect();
  void ClocksSet(int v);
  engine::Routine ClothesAction();
  engine::Routine PersonStart();
  void BuyGoldToilet();
  void CheckGoldToilet();
  void UpdateToilet();
  bool GoldToiletBought() const;
  bool GoldToiletInUse() const;
  WallpaperSettings defaultWallpaper;
  std::vector<ItemSettingsCoofObj> chairsSet;
  std::vector<std::shared_ptr<LampDownloadableContent<engine::GameObject>>> mLamps;
  ::quillow::clock* clock = nullptr;
  engine::Renderer* carpetRenderer = nullptr;
  engine::Renderer* toilet = nullptr;
  engine::MaterialPtr defaultToiletMaterial;
  std::shared_ptr<GoldToiletlDownloadableContent> goldToilet;
  std::shared_ptr<GoldToiletAudioClipDownloadableContent> goldToiletAudioClip;
  engine::GameObject* goldToiletBlick = nullptr;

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
  // More lines under the text the window shows now.
  void AppendToShownText(const std::string& more);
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
  // The rewarded advert for reward kind v (a resumable routine, started here).
  void ShowAd(int v);
  engine::Routine ShowAdRoutine(int v);
  // An advert of kind v was watched to the end: kept in the save, uploaded, and the game
  // starts again; the next room start grants it.
  void AdComplete(int v);
  void GrantPendingReward();
  engine::Routine Donate(int v);
  // The order that arrives first comes this much sooner (false when nothing is ordered).
  bool SkipOrderTime(double seconds);
  bool useWater = false;  // a drink is under way

  // The text window as the rules use it (Cont_Events.cpp).
  void ShowMessage(const std::string& title, const std::string& body);
  void ShowMessage(int title, int body);
  void ShowMessageInOrder(const std::string& title, const std::string& body);  // after those waiting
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
  void SetSettingsEntryColor(const std::string& message,
                             int color);  // the advert answer's text, or the platform's own word for it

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

  // The aquarium and the plant (Cont_Habitat.cpp; the offers' texts in Cont_HabitatOffers.cpp).
  Aquarium* aquarium = nullptr;
  Plant* plant = nullptr;
  void AquariumPrice();
  void BuyAquarium();
  void AquaRemoveConfirm();
  void AquaRemoveYes();
  void AquaClearConfirm();
  engine::Routine AquaClearYes();
  void AquaRestoreConfirm();
  void AquaRestoreYes();
  double FishLastTime() const;  // the smallest of the aquarium's reserves (0 when it has none)
  void FishFeed();
  bool CheckFishFeed();
  void BuyFishFeed();
  void AdFishFeed();
  engine::Routine UseFishFeed();
  void FishFeedInfo(int tNum);
  void ErrorFishFeed();
  void PlantPrice();
  void BuyPlant();
  void PlantRemoveConfirm();
  void PlantRemoveYes();
  void PlantRestoreConfirm();
  void PlantRestoreYes();
  void WaterPlant();
  void OpenPlantEvent();
  void PlantFertilizer();
  void SetPlantFertilizerMenu();
  bool CheckFertilizer();
  void BuyFertilizer();
  void AdFertilizer();
  engine::Routine UseFertilizer();
  void FertilizerInfo(int tNum);
  std::string FertilizerTimer(double v) const;
  std::string EffectPlantText() const;
  // The mini-games (Cont_MiniGames.cpp): walk to game v (1-based) and start it; a practice
  // run of game v (0-based) that needs neither today's turn nor a reward.
  engine::Routine SelectGame(int v);
  void MiniGameTutorial(int v);
  // The pets (Cont_Animals.cpp). The operations named for the menus take the pet's number
  // counted from 1 where their answers send it so (BuyAnimalButton, HideAnimal,
  // AnimalRestoreConfirm, AnimalRestoreYes, FeedAnimalMenu, BuyFeed, AdFeed); the others
  // take its index from 0.
  std::vector<AnimalEditor> animalEditors;
  Animal* AnimalAt(int v) const;
  std::string AnimalName(int v) const;  // the pet's name text
  void StartAnimals();                  // at start: shown, menus, eaten while away
  void UpdateAnimals(float dt);         // every frame
  void ForceAnimalsPlusStates();        // before the save on quit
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
  // Set in the scene: objects shown only at the top graphics level, and their plain stand-ins
  // shown below it; the screen shapes ("AutoRotation" first); the external links by number.
  std::vector<std::string> highLevelGraphics, otherLevelGraphics;
  std::vector<std::string> orientations;
  std::map<std::string, std::string> links;
  std::function<void()> GraphicsChanged;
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

  // The room customisation (Cont_Decor.cpp): posters on the wall places, figures on the
  // shelf and the rack, the rack itself, and the objects of special days.
  engine::Routine Posters(int v, bool pSave = true);
  void PosterClick(int v);
  void SetPosterInfo(int poster, int place, int oldPlace);
  int GetCPoster() const { return cPoster; }
  void PosterReset();
  void GetMarrowbyTokenPoster();
  void PosterApply();   // the placement bar's apply
  void PosterRemove();  // and its remove
  void FiguresMode(int v);
  void FigurePlaceNext(int v);
  void FiguresApply();
  void FigureRemove();
  void FiguresBack();
  void FiguresReset();
  int GetFiguresMaxPlace() const;
  void SetFigureInfo(int figure, int place);
  void BuyRack();
  void CheckRack();
  void ShowRack(bool show);
  bool RackBought() const;
  bool AllowClick() const;
  void PlaceSpecialObjects();
  void ConfigureDecor(const nlohmann::json& fields);
  void RegisterDecorMessages();
  void RebuildDecor();                // the start: posters, figures, the rack, the special days
  std::vector<Poster*> posterPlaces;  // in place order
  std::vector<Figure*> figurePlaces;  // 0-7 the shelf, then the rack
  engine::GameObject* rack = nullptr;
  engine::GameObject* trashInsteadOfRack = nullptr;
  std::vector<std::shared_ptr<SpecialTimeDownloadableContent>> specialObjects;
  DecorScreen* decorScreen = nullptr;  // the interface's side (action text, camera, buttons)
  // The pictures the posters (category 1) and figures (3) wear in the room, by item; an item
  // without one wears its shop picture. None for an item not in the catalogue.
  std::string DecorPicture(int category, int v) const;
  int DecorItemCount(int category) const;
  std::vector<std::string> posterPictures, figurePictures;
  glm::vec3 shelfView{-5.8f, 1.0f, -12.0f}, rackView{-8.7f, 1.0f, -12.0f};  // the camera in figure mode

 private:
  engine::Routine StartUp();
  // The start's preload (Cont_StartUp.cpp): what the save uses is fetched before the room is
  // rebuilt, so that the first frame shows it whole.
  engine::Routine PreloadSaveContent();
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
  void RegisterRewardMessages();
  void ConfigureSettings(const nlohmann::json& fields);
  void RegisterDayClockMessages();
  void RegisterPowerMessages();
  void RegisterShopMessages();
  void RegisterComputerMessages();
  void RegisterConsumablesMessages();
  void RegisterPillowMessages();
  void ConfigurePillows(const nlohmann::json& fields);
  engine::Routine PillowTurn();
  void RegisterHabitatMessages();
  void ConfigureFurnish(const nlohmann::json& fields);
  void RegisterFurnishMessages();
  void FindFurnishing();
  // The wallpaper, carpet and clock asked for last: a late answer of an earlier choice is dropped.
  int wallpaperAsked_ = -1, carpetAsked_ = -1, clockAsked_ = -1;
  std::string clockPath_ = "Room/WallClock", carpetPath_ = "Room/Carpet", toiletPath_, goldToiletBlickPath_;
  void RegisterMiniGameMessages();
  void RegisterAnimalMessages();
  void ConfigureAnimals(const nlohmann::json& fields);
  engine::Routine OpenAnimalMenu(int pet, std::string setM);
  void SetAnimalSkin(int pet, int v);
  void ShowAnimalSkin(int pet, int v, int direction);
  engine::Routine HideAnimalReset();
  int animalSkinShown_ = 0;  // the look the open list shows
  int animalPlaying_ = 0;    // the pet the character played with last frame (1-4)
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
