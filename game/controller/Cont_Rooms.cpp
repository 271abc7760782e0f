// The rooms: the flat (0) and the yard (1). Going out and coming back moves the character,
// turns the camera to the room and shows only the room it is in.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "game/controller/Cont.h"
#include "game/controller/GameFlags.h"
#include "game/controller/TextWindow.h"
#include "game/events/DoorEvents.h"
#include "game/life/Player.h"
#include "game/room/RoomView.h"
#include "game/room/door.h"

namespace quillow {

namespace {

template <int N>
void ReadVec(const nlohmann::json& j, const char* key, glm::vec<N, float>& into) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() < size_t(N)) return;
  for (int i = 0; i < N; ++i) into[i] = (*it)[size_t(i)].get<float>();
}

door* FlatDoor() {
  DoorEvents* events = DoorEvents::use();
  return events ? events->FrontDoor() : nullptr;
}

// Entries that only make sense in the flat.
void HideFlatMenus(bool hide) {
  TextWindow* gui = TextWindow::Get();
  if (!gui) return;
  auto& menus = gui->menuButtons;
  if (menus.size() > 2) {
    auto& third = menus[2].submenu;
    for (size_t i : {size_t(0), size_t(5)})
      if (i < third.size()) third[i].hide = hide;
  }
  if (menus.size() > 3) menus[3].hide = hide;
}

}  // namespace

void from_json(const nlohmann::json& j, Room& r) {
  ReadVec<3>(j, "pos", r.pos);
  ReadVec<3>(j, "rot", r.rot);
  r.obj = j.value("obj", r.obj);
  r.camScroll = j.value("camScroll", r.camScroll);
  ReadVec<2>(j, "camLimit", r.camLimit);
  ReadVec<3>(j, "startPos", r.startPos);
  ReadVec<3>(j, "startRot", r.startRot);
  r.switchWait = j.value("switchWait", r.switchWait);
}

void Cont::ShowRoom(int v) {
  for (size_t i = 0; i < rooms.size(); ++i)
    if (engine::GameObject* o = engine::GameObject::FindByPath(rooms[i].obj)) o->SetActive(int(i) == v);
}

engine::Routine Cont::SetRoom(int v) {
  if (v != cRoom && v >= 0 && size_t(v) < rooms.size()) {
    const Room r = rooms[size_t(v)];  // a copy: the table may not move under the wait
    if (v == 1)
      if (door* d = FlatDoor()) d->Open();
    cRoom = v;
    if (player) {
      // A walk ordered in the other room would cross half the world to get there.
      player->target = glm::vec3(0.0f);
      ++gameFlags.clickNum;
      engine::Transform& t = player->transform();
      t.SetPosition(r.pos);
      const glm::quat world(glm::radians(r.rot));
      engine::Transform* parent = t.parent();
      t.localRotation = parent ? glm::inverse(parent->rotation()) * world : world;
    }
    if (RoomView* view = RoomView::Get()) view->CameraToRoom(r.startPos, r.startRot, r.camLimit, r.camScroll);
    HideFlatMenus(v != 0);
    co_await engine::Seconds(r.switchWait);
    ShowRoom(v);
    if (v == 0)
      if (door* d = FlatDoor()) d->Close();
  }
  if (TextWindow* gui = TextWindow::Get()) gui->buttonClick = false;
}

}  // namespace quillow
