#pragma once
// The interface's recurring proportions, in one record beside the menu manager: in interface
// units, the `g` of the drawing code (GUIManager::guiX, the side of a big button), so a
// menu keeps its shape on every screen. A size that occurs once stays where it is drawn.
namespace quillow {

struct GuiMetrics {
  float listRowPitch = 0.525f;  // a room thing's menu list: from one row to the next
  float menuRowPitch = 0.6f;    // the centre menu: from one row to the next
  float rowHeight = 0.5f;       // a row's button, in both
  float scrollArrow = 0.3f;     // the side of a list's scroll arrows
  float helpButton = 0.5f;      // the side of the "?" button at a row's end
};

inline constexpr GuiMetrics kMetrics{};

}  // namespace quillow
