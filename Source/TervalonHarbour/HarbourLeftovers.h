// Temporary files that a game killed mid-save left in the folders the game writes.
#pragma once

#include <filesystem>

// Removes the leftover temporaries of the save folder and of the folders below it that the game
// writes (route file, order outbox, postcards, QA runs). A live game's temporaries are kept.
void RemoveLeftoverSaves(const std::filesystem::path& SaveFolder);
