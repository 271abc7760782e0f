#pragma once
// The saved game: one record with everything the player's game has gathered, and the
// small records nested in it. Plain data; the field names are the keys of the save text,
// so each record lists its fields once, in order, in `Fields` (the JSON reader and writer
// walk that list).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillow {

// Arrays and nested records may be missing in a save: null until the load fits them.
template <class T>
using Array = std::optional<std::vector<T>>;

struct ClassWithName {
  std::string name;  // empty counts as no name (null in the save)

  template <class V>
  void Fields(V& v) {
    v("name", name);
  }
};

struct ClassWithNameNum : ClassWithName {
  int nameNum = 0;  // text number shown instead of `name` when not 0

  template <class V>
  void Fields(V& v) {
    ClassWithName::Fields(v);
    v("nameNum", nameNum);
  }
};

// One owned or ordered thing: the food, or an entry of a shop group.
struct Item {
  static constexpr std::string_view TypeName = "Item";
  bool s = false;  // owned; for food: in the room
  bool o = false;  // ordered and on its way
  double t = 0;    // seconds until the order arrives

  template <class V>
  void Fields(V& v) {
    v("s", s);
    v("o", o);
    v("t", t);
  }
};

// One shop group: what is owned and what is in use.
struct ShopSave : ClassWithName {
  static constexpr std::string_view TypeName = "ShopSave";
  int cUse = 0;
  Array<Item> items = std::vector<Item>{};

  template <class V>
  void Fields(V& v) {
    ClassWithName::Fields(v);
    v("cUse", cUse);
    v("items", items);
  }
};

// One mini-game's daily record.
struct GameSave {
  static constexpr std::string_view TypeName = "GameSave";
  int p = 0;        // points of the current or last play
  int a = 0;        // attempts left in the current play
  int d = 0;        // day of the year the last play ended
  bool ls = false;  // an extra play was granted
  int ld = 0;       // day of the year the extra play was used

  template <class V>
  void Fields(V& v) {
    v("p", p);
    v("a", a);
    v("d", d);
    v("ls", ls);
    v("ld", ld);
  }
};

// One pet.
struct AnimalClass : ClassWithName {
  static constexpr std::string_view TypeName = "AnimalClass";
  bool s = false;     // owned
  bool h = false;     // owned but kept out of the room
  float sp = 0;       // seconds left of the pet's mood bonus
  int skin = 0;       // look in use
  Array<bool> skins;  // per look: owned

  template <class V>
  void Fields(V& v) {
    ClassWithName::Fields(v);
    v("s", s);
    v("h", h);
    v("sp", sp);
    v("skin", skin);
    v("skins", skins);
  }
};

struct WorkLearning {
  static constexpr std::string_view TypeName = "WorkLearning";
  int n = 0;    // career stage
  float t = 0;  // seconds learnt in the current stage

  template <class V>
  void Fields(V& v) {
    v("n", n);
    v("t", t);
  }
};

// The neighbour's loan.
struct Loan {
  static constexpr std::string_view TypeName = "Loan";
  int num = 0;  // 1 + the offer taken; 0 = no loan
  float t = 0;  // seconds until it is settled

  template <class V>
  void Fields(V& v) {
    v("num", num);
    v("t", t);
  }
};

// A loan offer of the content (not part of the save).
struct LoanOption : Loan {
  static constexpr std::string_view TypeName = "LoanOption";
  int money = 0;   // the amount lent
  int win = 0;     // the repayment
  float coof = 0;  // percentage threshold that decides the outcome

  template <class V>
  void Fields(V& v) {
    Loan::Fields(v);
    v("money", money);
    v("win", win);
    v("coof", coof);
  }
};

// Things owned by count with one of them running on a timer (the face masks).
struct ObjWithCountAndTimer {
  static constexpr std::string_view TypeName = "ObjWithCountAndTimer";
  int c = 0;    // count owned
  float t = 0;  // seconds left of the one in use

  // One is in use and one is still owned.
  bool Stat() const { return c > 0 && t > 0; }

  template <class V>
  void Fields(V& v) {
    v("c", c);
    v("t", t);
  }
};

// The hologram companion.
struct TulpaSettings {
  static constexpr std::string_view TypeName = "TulpaSettings";
  int pillowNum = 0;
  bool isBack = false;
  int stage = 0;
  int type = 0;
  int jealousy = 0;

  template <class V>
  void Fields(V& v) {
    v("pillowNum", pillowNum);
    v("isBack", isBack);
    v("stage", stage);
    v("type", type);
    v("jealousy", jealousy);
  }
};

// One current daily task and its progress.
struct DataTask {
  static constexpr std::string_view TypeName = "DataTask";
  int num = 0;
  double value = 0;

  template <class V>
  void Fields(V& v) {
    v("num", num);
    v("value", value);
  }
};

// The whole saved game; `name` is the character's name.
struct GameData : ClassWithName {
  static constexpr std::string_view TypeName = "GameData";
  Array<double> states;  // needs: 0 fullness, 1 cheerfulness, 2 mood
  Array<float> coof;     // falling rate of each need at the last save (for outside readers)
  int action = 0;        // long-running activity at the last save
  double allTime = 0;    // seconds lived
  int money = 0;
  int cEat = 0;             // kind of the food in the room or on order
  std::optional<Item> eat;  // the food
  bool lamp = false;
  Array<int> posters;  // per poster place: 1 + poster index, 0 = empty
  Array<int> figures;  // per figure place: figure number, 0 = empty
  bool pillowBack = false;
  Array<double> pillowTimer;  // per pillow: seconds slept on it
  int pCoof = 0;              // pillow comfort fixed when the sleep began
  bool windowOpen = false;
  Array<ShopSave> shop;  // per shop group
  Array<int> events;     // per story event: its progress
  int cEvent = 0;
  Array<GameSave> games;  // per mini-game
  int doorEvent = 0;
  int lastEventDay = 0;
  float lastEventTime = 0;
  std::optional<Loan> loan;
  bool autoMode = false;
  float speedTime = 0;  // seconds of double-speed work and learning left
  int nootrop = 0;
  int d = 0;             // a reward still to be granted at the next start
  int r = 0;             // a revival ordered before a restart
  Array<AnimalClass> a;  // the pets
  Array<double> aTimes;  // per pet: seconds of food left
  int pcUpg = 0;
  std::optional<WorkLearning> wl;
  int t = 0;        // trash in the room
  int l = 0;        // difficulty level
  bool cl = false;  // the difficulty was changed once
  bool fr = false;  // a freeze was ordered
  int frM = 0;      // month of the last freeze
  Array<double> aquaData;
  Array<double> plantData;
  float aquaTime = 0;  // seconds left of the fed-fish bonus
  int giftNum = 0;
  Array<bool> lampStat;  // the two small lamps of the switch box
  int revives = 0;
  bool infRevive = false;
  bool coffeeMachine = false;
  bool spice = false;
  bool lOff = false;  // electricity switched off
  float deadTime = 0;
  float tTime = 0;  // seconds since the toilet
  std::optional<ObjWithCountAndTimer> mask;
  int tp = 0;  // rolls of toilet paper
  Array<DataTask> tasks;
  int compliteTasks = 0;
  int lastTime = 0;          // day phase at the last save
  float wTimer = 0;          // seconds worked towards the next coin
  float brokenInternet = 0;  // seconds until the internet is repaired
  float waterTime = 0;       // seconds since the last drink
  int waterCount = 0;
  std::optional<TulpaSettings> tulpaSettings;

  template <class V>
  void Fields(V& v) {
    ClassWithName::Fields(v);
    v("states", states);
    v("coof", coof);
    v("action", action);
    v("allTime", allTime);
    v("money", money);
    v("cEat", cEat);
    v("eat", eat);
    v("lamp", lamp);
    v("posters", posters);
    v("figures", figures);
    v("pillowBack", pillowBack);
    v("pillowTimer", pillowTimer);
    v("pCoof", pCoof);
    v("windowOpen", windowOpen);
    v("shop", shop);
    v("events", events);
    v("cEvent", cEvent);
    v("games", games);
    v("doorEvent", doorEvent);
    v("lastEventDay", lastEventDay);
    v("lastEventTime", lastEventTime);
    v("loan", loan);
    v("autoMode", autoMode);
    v("speedTime", speedTime);
    v("nootrop", nootrop);
    v("d", d);
    v("r", r);
    v("a", a);
    v("aTimes", aTimes);
    v("pcUpg", pcUpg);
    v("wl", wl);
    v("t", t);
    v("l", l);
    v("cl", cl);
    v("fr", fr);
    v("frM", frM);
    v("aquaData", aquaData);
    v("plantData", plantData);
    v("aquaTime", aquaTime);
    v("giftNum", giftNum);
    v("lampStat", lampStat);
    v("revives", revives);
    v("infRevive", infRevive);
    v("coffeeMachine", coffeeMachine);
    v("spice", spice);
    v("lOff", lOff);
    v("deadTime", deadTime);
    v("tTime", tTime);
    v("mask", mask);
    v("tp", tp);
    v("tasks", tasks);
    v("compliteTasks", compliteTasks);
    v("lastTime", lastTime);
    v("wTimer", wTimer);
    v("brokenInternet", brokenInternet);
    v("waterTime", waterTime);
    v("waterCount", waterCount);
    v("tulpaSettings", tulpaSettings);
  }
};

// The game record as it travels to and from the game server.
struct DataWithTime : GameData {
  static constexpr std::string_view TypeName = "DataWithTime";
  int timestamp = 0;
  std::string sync;

  template <class V>
  void Fields(V& v) {
    GameData::Fields(v);
    v("timestamp", timestamp);
    v("sync", sync);
  }
};

}  // namespace quillow
