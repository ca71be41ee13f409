// Runs the real game binary headless in a private temporary folder and reads what it leaves:
// the check log, the HUD text log and files in its saved folder.
#pragma once

#include "PrivateFolder.h"

#include <array>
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
	PrivateFolder Private;
	std::filesystem::path Root;
	std::map<std::string, std::string> Environment;
	bool bHasInput = false;
};

std::string ReadText(const std::filesystem::path& File);
// Writes File whole, making its folders first.
void WriteBytes(const std::filesystem::path& File, const std::string& Bytes);
std::vector<std::string> ReadLines(const std::filesystem::path& File);

// A point of the harbour in the flight's X and Y, relative to the level's player start.
struct LevelPoint
{
	double X = 0.0;
	double Y = 0.0;
};

// The three route stops of the level the game plays, relative to the player start where the
// helicopter begins; read from the level file, so scripted flights follow the level if it moves.
std::array<LevelPoint, 3> LevelStops();

// An input script built frame by frame for GameRun::SetInput. Flights go at full stick with the
// hover assist on (the default), for as many frames as the distance takes at full speed.
class InputScript
{
public:
	// Down in this frame, up in the next; the script goes on from the next frame.
	InputScript& Press(const std::string& Key);
	InputScript& Hold(const std::string& Key, int Frames);
	InputScript& Wait(int Frames);
	// Down three times and Enter: the main menu's relief shift item.
	InputScript& EnterReliefFromMenu();
	// Where the helicopter is when the script begins: the start point unless a stop was restored.
	InputScript& From(LevelPoint Start);
	// A route flight: along X, then along Y.
	InputScript& FlyTo(LevelPoint Target);
	// A relief flight from a pad: lift off, fly as FlyTo, and set down on the target's pad.
	InputScript& FlyRescueTo(LevelPoint Target);

	int Frames() const { return Frame; }
	const std::vector<std::string>& Lines() const { return Script; }

private:
	void Leg(double Distance, const char* Plus, const char* Minus);

	std::vector<std::string> Script;
	int Frame = 0;
	LevelPoint Here;
};
}
