#pragma once
// What comes to the front door and what the event answers call by name: food ordered and
// eaten, the neighbour's loan, visitors, the daily gift, the news of a new version and the
// small handlers of the story events. It lives on the controller's object, so answers and
// room objects reach it with the controller's messages.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "engine/Texture.h"
#include "game/data/GameData.h"

namespace quillow {

class Cont;
class door;

// A kind of food that can be ordered.
struct EatClass : ClassWithNameNum {
  int aboutNum = 0;  // the description
  int price = 0;
  std::string obj;         // the food's object in the room
  engine::TexturePtr tex;  // its picture on the table
  double delivery = 600;   // seconds the courier takes
  int trash = 0;           // litter left when it is eaten
};
void from_json(const nlohmann::json& j, EatClass& e);

class DoorEvents : public engine::Singleton<DoorEvents> {
 public:
  // A delivery takes ten minutes unless the food kind says otherwise.
  static constexpr double kFoodDelivery = 600;
  // The food choice's question.
  static constexpr int kEatMenuText = 4426;

  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // Food.
  // The table with nothing on it and nothing coming: one answer per food kind.
  void EatMenu();
  void EatSelect(int v);
  void EatOrder(int n);
  void EatEvent(int v, int tNum);
  void EatYes(int v);
  engine::Routine EatFalse();

  // The front door: something is coming (open = false) or is at the door now (open = true).
  bool DoorStat(bool open) const;
  void CheckDoorOpen();
  void DoorOpen();
  void OpenNeighbourDoor();

  // The neighbour's loan.
  void NeighborLoan(bool stat, int num);
  void Loan();
  // Whether offer `offer` is repaid with the draw a (0..99).
  static bool LoanRepaid(float coof, int a) { return !(coof < float(a)); }

  // Greetings at start.
  void GiftEveryDay();
  void GiftEveryDay(engine::DateTime today, engine::DateTime previous);
  static int GiftAmount(int giftNum) { return 25 * giftNum + 25; }
  void WhatsNew();
  void WhatsNewForce();
  // Start-up: the daily gift and, for a new version, what is new.
  void Greet();

  // The holographic computer.
  void SelectVision();
  void CheckVisionEvent();

  // Named handlers of the event answers.
  void OpenWindow();
  void Spice();
  void CoffeeShop();
  void FixLamp();
  void Hello();
  void PlusFullness(int v);
  void PlusCheerfulness(int v);
  void BrokenInternet();
  void FixInternet();
  void RollGift();
  void RemoveFood();
  void EntranceCat();
  void StartTulpa();

  door* FrontDoor() const;
  door* NeighbourDoor() const;

  std::vector<EatClass> eats;  // the food kinds
  engine::TexturePtr foodIcon;
  std::string frontDoorPath = "Room/Doors/Front";
  std::string neighbourDoorPath = "Room/Doors/Neighbour";
  std::string windowPath = "Room/Window";
  std::string swingingLampPath = "Room/CeilingLamp";

 private:
  Cont* cont() const;
  engine::Routine DoorRoutine();
  engine::Routine NeighbourRoutine();
  engine::Routine OpenWindowRoutine();
  engine::Routine ClearDoorEventAtEndOfFrame();
  void ShowBag();
  void HideFood();
  bool foodArriving_ = false;  // the bag is on its way from the opened door
};

}  // namespace quillow
