#pragma once
// Makes every component of the game known to the scene builder by its scene-file name.
namespace quillow {

void RegisterComponents();

}  // namespace quillow
