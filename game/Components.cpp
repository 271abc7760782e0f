/*
 * Connects the game's components to the interface that shows them and to the scene files that name
 * them. RegisterComponents first fills static hooks of the rule, content and service classes with
 * functions and objects of the interface, so that those classes can call on it without naming it.
 * It then enters component types, the game's own and the engine's, in ComponentRegistry under a
 * string, by which the scene builder gets from a name to a C++ type. It has to run before the
 * first scene is built, because a component may use a hook as soon as it runs.
 */
#include "game/Components.h"

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Light.h"
#include "engine/NavAgent.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "game/content/ContentLoader.h"
#include "game/content/RoomObjectDownloadableContent.h"
#include "game/controller/Cont.h"
#include "game/controller/CoroutineRunner.h"
#include "game/device/AdCont.h"
#include "game/device/DesktopPushService.h"
#include "game/device/PushController.h"
#include "game/economy/DoubleCoin.h"
#include "game/economy/PC.h"
#include "game/economy/ShopObjectGroup.h"
#include "game/economy/ShopScreen.h"
#include "game/events/DoorEvents.h"
#include "game/events/EventsCont.h"
#include "game/life/Player.h"
#include "game/life/TimeCont.h"
#include "game/living/Animal.h"
#include "game/living/Aquarium.h"
#include "game/living/Plant.h"
#include "game/living/Tulpa.h"
#include "game/minigames/ArmGame.h"
#include "game/minigames/ArmStreetGame.h"
#include "game/minigames/DartsGame.h"
#include "game/minigames/DetectGameObj.h"
#include "game/minigames/DropGameObj.h"
#include "game/minigames/GameCont.h"
#include "game/minigames/StreetGame.h"
#include "game/minigames/TrashGame.h"
#include "game/online/Loading.h"
#include "game/online/PlatformServices.h"
#include "game/online/SyncManager.h"
#include "game/presentation/AroundRotation.h"
#include "game/presentation/CameraCont.h"
#include "game/presentation/CameraRotation.h"
#include "game/presentation/PlayerBypass.h"
#include "game/presentation/PlayerClothes.h"
#include "game/presentation/PlayerPos.h"
#include "game/presentation/PlayerTitle.h"
#include "game/presentation/SpriteSorter.h"
#include "game/room/AnimLamp.h"
#include "game/room/CarpetObject.h"
#include "game/room/Clock.h"
#include "game/room/Figure.h"
#include "game/room/LampObj.h"
#include "game/room/PCObject.h"
#include "game/room/Poster.h"
#include "game/room/Switchbox.h"
#include "game/room/Thunderstorm.h"
#include "game/room/Toilet.h"
#include "game/room/Trash.h"
#include "game/room/TualetDoor.h"
#include "game/room/VisionPCObject.h"
#include "game/room/bed.h"
#include "game/room/door.h"
#include "game/room/eat.h"
#include "game/room/lamp.h"
#include "game/room/lampTurn.h"
#include "game/room/slideshow.h"
#include "game/room/window.h"
#include "game/tasks/DailyTaskManager.h"
#include "game/text/Localization.h"
#include "game/ui/AccountMenu.h"
#include "game/ui/BedMenuEntries.h"
#include "game/ui/ClickInfo.h"
#include "game/ui/ClickObject.h"
#include "game/ui/FreezeScene.h"
#include "game/ui/FurnishView.h"
#include "game/ui/GUIManager.h"
#include "game/ui/HabitatMenus.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/Logs.h"
#include "game/ui/MiniGameScreen.h"
#include "game/ui/NeedsPanel.h"
#include "game/ui/PetMenu.h"
#include "game/ui/PlacementBar.h"
#include "game/ui/PushMenu.h"
#include "game/ui/ShopScreenView.h"
#include "game/ui/TaskWindow.h"
#include "game/ui/ThankYouCard.h"
#include "game/ui/TrashMenu.h"
#include "game/ui/fps.h"

namespace quillow {

// Returns nothing; its whole result is the hooks and registry entries it leaves behind. The hooks
// for the coroutine runner and the text window are lambdas that look their instance up when
// called, so they can be set before a scene has made one. AccountMenu and FurnishView are handed
// over by address instead, so those instances must outlive every use of the hook.
void RegisterComponents() {
  // Room objects that come as content are placed by routines that outlive a scene change.
  ContentRoutines::runner = [] { return static_cast<engine::Component*>(CoroutineRunner::use()); };
  using engine::ComponentRegistry;
  // The account controllers show their dialogs through the menu manager.
  SyncManager::gameHost = &AccountMenu::Instance();
  // The room's furnishing shows its lists and texts through the interface.
  RoomView::Set(&FurnishView::Instance());
  // The rules show their texts, answers and dialogs in the menu manager's text window.
  TextWindow::Register([]() -> TextWindow* { return GUIManager::use(); });
  // The room objects' menus close together through the interface's clickable objects.
  ActionMenu::RegisterCloseAll(&ClickObject::CloseAll);
  // What the rules' components show on screen is drawn by the interface.
  Player::drawPanel = DrawNeedsPanel;
  // The function's bare name is stored, so nothing is drawn yet. The hook is a static member: this
  // one assignment serves every ShopScreen, and DrawShopScreen must keep a signature that the
  // hook's type accepts.
  ShopScreen::draw = DrawShopScreen;
  GameCont::drawArrow = DrawFirstMoveArrow;
  TrashGame::drawWind = DrawWindLabel;
  // From here on each entry ties a key to a type: the string is what a scene file writes, the
  // template argument is the class built for it. This is where the two meet, so a class can be
  // renamed freely while its string stays the same, but a changed string must be changed in the
  // scene files too.
  ComponentRegistry::Register<Cont>("Cont");
  // Engine types are entered without their namespace and share one registry with the game's types.
  // A game component must therefore not take a key such as MeshRenderer, Light or Camera, or two
  // types would claim the same name.
  ComponentRegistry::Register<engine::MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<engine::SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<engine::Light>("Light");
  ComponentRegistry::Register<TimeCont>("TimeCont");
  ComponentRegistry::Register<Player>("Player");
  ComponentRegistry::Register<Animal>("Animal");
  ComponentRegistry::Register<PetMenu>("PetMenu");
  // The key copies the class name to the letter, including the small initial, as with eat, door,
  // window and fps below. Tidying the capitals of the string would part it from the scene files
  // that use it.
  ComponentRegistry::Register<bed>("bed");
  ComponentRegistry::Register<Tulpa>("Tulpa");
  ComponentRegistry::Register<BedMenuEntries>("BedMenuEntries");
  ComponentRegistry::Register<eat>("eat");
  ComponentRegistry::Register<engine::Animator>("Animator");
  ComponentRegistry::Register<engine::NavAgent>("NavAgent");
  ComponentRegistry::Register<PC>("PC");
  ComponentRegistry::Register<PCObject>("PCObject");
  ComponentRegistry::Register<VisionPCObject>("VisionPCObject");
  ComponentRegistry::Register<slideshow>("slideshow");
  ComponentRegistry::Register<EventsCont>("EventsCont");
  ComponentRegistry::Register<DoorEvents>("DoorEvents");
  ComponentRegistry::Register<DailyTaskManager>("DailyTaskManager");
  ComponentRegistry::Register<TaskWindow>("TaskWindow");
  ComponentRegistry::Register<door>("door");
  ComponentRegistry::Register<lampTurn>("lampTurn");
  ComponentRegistry::Register<Trash>("Trash");
  ComponentRegistry::Register<Toilet>("Toilet");
  ComponentRegistry::Register<TrashMenu>("TrashMenu");
  // Reminders while the game is closed, through the desktop's own timers.
  ComponentRegistry::Register<PushController>("PushController");
  ComponentRegistry::Register<PushMenu>("PushMenu");
  // Stores the factory function without calling it, so no push service is made during
  // registration. Only this assignment names the desktop's service; another platform would put its
  // own factory here.
  PlatformServices::MakePushService = DesktopPushService::Make;
  // The keys lamp, LampObj, AnimLamp and the lampTurn entered above belong to four separate types,
  // so a scene file has to name exactly the one it means.
  ComponentRegistry::Register<lamp>("lamp");
  ComponentRegistry::Register<LampObj>("LampObj");
  ComponentRegistry::Register<window>("window");
  ComponentRegistry::Register<Switchbox>("Switchbox");
  ComponentRegistry::Register<AnimLamp>("AnimLamp");
  ComponentRegistry::Register<Thunderstorm>("Thunderstorm");
  ComponentRegistry::Register<TualetDoor>("TualetDoor");
  ComponentRegistry::Register<CoroutineRunner>("CoroutineRunner");
  ComponentRegistry::Register<Loading>("Loading");
  ComponentRegistry::Register<LoadingScreen>("LoadingScreen");
  ComponentRegistry::Register<SkipSync>("SkipSync");
  ComponentRegistry::Register<FreezeScene>("FreezeScene");
  ComponentRegistry::Register<GUIManager>("GUIManager");
  ComponentRegistry::Register<Localization>("Localization");
  // Lets a scene create the loader and hand it its contentGroup field, which
  // ContentLoader::Configure reads. A scene that brings a second loader while the first still
  // lives has that one's object destroyed in Awake.
  ComponentRegistry::Register<ContentLoader>("ContentLoader");
  ComponentRegistry::Register<engine::Camera>("Camera");
  ComponentRegistry::Register<engine::BoxCollider>("BoxCollider");
  ComponentRegistry::Register<engine::SphereCollider>("SphereCollider");
  ComponentRegistry::Register<ClickObject>("ClickObject");
  ComponentRegistry::Register<ClickInfo>("ClickInfo");
  ComponentRegistry::Register<ShopObjectGroup>("ShopObjectGroup");
  ComponentRegistry::Register<DoubleCoin>("DoubleCoin");
  ComponentRegistry::Register<PlayerPos>("PlayerPos");
  ComponentRegistry::Register<PlayerClothes>("PlayerClothes");
  ComponentRegistry::Register<SpriteSorter>("SpriteSorter");
  ComponentRegistry::Register<PlayerBypass>("PlayerBypass");
  ComponentRegistry::Register<PlayerTitle>("PlayerTitle");
  ComponentRegistry::Register<CameraRotation>("CameraRotation");
  ComponentRegistry::Register<AroundRotation>("AroundRotation");
  ComponentRegistry::Register<CameraCont>("CameraCont");
  ComponentRegistry::Register<Logs>("Logs");
  ComponentRegistry::Register<Poster>("Poster");
  ComponentRegistry::Register<Figure>("Figure");
  ComponentRegistry::Register<PlacementBar>("PlacementBar");
  ComponentRegistry::Register<Aquarium>("Aquarium");
  // A living thing and its menu are two components with a key each, here as with Plant and
  // PlantMenu. Entering one does not make the other known, so a new pair needs two lines.
  ComponentRegistry::Register<AquariumMenu>("AquariumMenu");
  ComponentRegistry::Register<Plant>("Plant");
  ComponentRegistry::Register<PlantMenu>("PlantMenu");
  // Rewarded adverts: on the desktop, the game's own card of thanks stands in for them.
  ComponentRegistry::Register<AdCont>("AdCont");
  // The card has a key of its own, so a scene can place one on an object beforehand; the factory
  // below then finds and uses it.
  ComponentRegistry::Register<ThankYouCard>("ThankYouCard");
  ComponentRegistry::Register<fps>("fps");
  // Runs when an AdCont asks for its service, not during registration. The written return type
  // turns the card's pointer into the interface's, so AdCont need not know the card's class. The
  // pointer is not an owning one: the card is a component of the same game object as the AdCont,
  // which must not delete it.
  AdCont::serviceFactory = [](AdCont& ads) -> IRewardedAdService* {
    // Looking before adding keeps repeated calls from piling up cards: the first call on an object
    // without a card adds one, and the second finds that one and returns it.
    if (auto* card = ads.gameObject()->GetComponent<ThankYouCard>()) return card;
    return ads.gameObject()->AddComponent<ThankYouCard>();
  };
  // The type shares its name with the C library's clock function. Inside this namespace the
  // unqualified name means the component, which is what the template argument needs.
  ComponentRegistry::Register<clock>("clock");
  ComponentRegistry::Register<CarpetObject>("CarpetObject");
  ComponentRegistry::Register<engine::Rigidbody>("Rigidbody");
  ComponentRegistry::Register<GameCont>("GameCont");
  ComponentRegistry::Register<ArmGame>("ArmGame");
  ComponentRegistry::Register<DropGameObj>("DropGameObj");
  ComponentRegistry::Register<DetectGameObj>("DetectGameObj");
  ComponentRegistry::Register<TrashGame>("TrashGame");
  ComponentRegistry::Register<DartsGame>("DartsGame");
  ComponentRegistry::Register<StreetGame>("StreetGame");
  // A new component needs its header included at the top and a line in this list; without the line
  // the class still compiles, but its scene-file name leads to no type.
  ComponentRegistry::Register<ArmStreetGame>("ArmStreetGame");
}

}  // namespace quillow
