// Runs the real game binary headless in a private temporary folder and reads what it leaves:
// the check log, the HUD text log and files in its saved folder.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace HarbourEndToEnd
{
struct HudLine
{
	int Frame = 0;
	float X = 0.0f;
	float Y = 0.0f;
	std::string Text;
};

class GameRun
{
public:
	GameRun();
	~GameRun();
	GameRun(const GameRun&) = delete;
	GameRun& operator=(const GameRun&) = delete;

	const std::filesystem::path& Folder() const { return Root; }
	std::filesystem::path SavedDir() const { return Root / "Saved"; }
	std::filesystem::path CheckLog() const { return Root / "check.log"; }
	std::filesystem::path SettingsFile() const { return SavedDir() / "Config" / "Linux" / "GameUserSettings.ini"; }

	// Scripted input in the engine's "FRAME press KEY" form, one line each.
	void SetInput(const std::vector<std::string>& Lines);
	void SetEnvironment(const std::string& Name, const std::string& Value);

	// Starts the game with the headless switches, the private saved folder, the HUD log and the
	// given arguments, runs it for a number of frames and returns its exit status.
	int Run(const std::vector<std::string>& Arguments, int Frames = 8);

	std::vector<std::string> CheckLines() const;
	std::vector<HudLine> Hud() const;
	bool HudShows(const std::string& Text) const;
	// What the screen showed when the run ended: the texts of the last frame the log holds.
	std::vector<std::string> FinalHudTexts() const;
	bool FinalHudShows(const std::string& Text) const;
	std::string Output() const;

private:
	std::filesystem::path Root;
	std::map<std::string, std::string> Environment;
	bool bHasInput = false;
};

std::string ReadText(const std::filesystem::path& File);
std::vector<std::string> ReadLines(const std::filesystem::path& File);
}
