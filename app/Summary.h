#pragma once
// The one line about the running game that `quillow --frames` and a script's `state` print.

namespace app {

// The needs in percent, money and pills on one line; then the text window the game shows,
// if any. Without a game in the room it says so.
void PrintSummary();

}  // namespace app
