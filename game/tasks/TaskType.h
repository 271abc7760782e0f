#pragma once

// What a daily task counts; game code reports each of these as it happens.
enum class TaskType {
  Action = 0,
  Game = 1,
  UseSpeed = 2,
  UseEat = 3,
  UseAnimalFood = 4,
  DropTrash = 5,
  UseTualet = 6,
  SetItem = 7,
  NeighborDoor = 8,
  WaterPlant = 9,
  FertilizerPlant = 10,
};
