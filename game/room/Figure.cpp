/*
 * Shows one figure picture at a time and keeps one step of history, so a trial placement can be
 * undone.
 */
#include "game/room/Figure.h"

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "game/controller/Cont.h"
#include "game/data/ContentReaders.h"

namespace quillow {

void Figure::Awake() {
  r = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (r) r->SetEnabled(num >= 0);
}

void Figure::SetFigure(int v) {
  oldFigure = num;
  Cont* c = Cont::use();
  std::string picture = v >= 0 && c ? c->DecorPicture(3, v) : std::string{};
  // An item without a picture counts as no figure.
  num = picture.empty() ? -1 : v;
  if (!r) return;
  if (num >= 0) r->sprite = TextureNamed(picture);
  r->SetEnabled(num >= 0);
}

void Figure::CancelFigure(int v) {
  if (oldFigure == -1 || oldFigure == v) {
    num = -1;
    if (r) r->SetEnabled(false);
  } else {
    const int old = oldFigure;
    SetFigure(old);
    // SetFigure has just stored the leaving figure as the old one. With 4 shown and 7 tried,
    // cancelling must leave both num and oldFigure at 4.
    oldFigure = old;
  }
}

}  // namespace quillow
