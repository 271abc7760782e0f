#include "game/room/CarpetObject.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/room/RoomView.h"

namespace quillow {

bool CarpetObject::PointerOnCarpet() const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  engine::RaycastHit hit;
  // Only the carpet's own tag is looked for: what stands on it is in front of the floor.
  return engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit, 1000.0f,
                                  gameObject()->tag) &&
         hit.gameObject == gameObject();
}

void CarpetObject::Update() {
  RoomView* view = RoomView::Get();
  const bool shown = !view || view->StatusShown();
  if (!engine::Input::GetMouseButton(0) || !shown || !PointerOnCarpet()) {
    press = 0;
    _isPressed = false;
    return;
  }
  if (engine::Input::GetMouseButtonDown(0)) _isPressed = true;
  if (!_isPressed) return;  // the press began elsewhere
  press += engine::Time::deltaTime();
  if (press <= kHoldSeconds) return;
  press = 0;
  _isPressed = false;
  // Not while a poster or a figure is being placed, nor from the toilet.
  if (Cont* c = Cont::use(); c && c->cPoster == -1 && c->cFigure == -1 && !c->useTualet) c->CarpetSelect();
}

}  // namespace quillow
