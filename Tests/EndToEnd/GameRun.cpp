/*
 * Each test gives a GameRun its script and environment, calls Run, then reads back the log files
 * that the finished child process left in the private folder. Run blocks until the child has
 * ended, so the readers called after it see complete files, and they parse those files afresh on
 * each call. InputScript and LevelStops serve the step before that: one turns level positions into
 * distances, the other turns distances into key presses counted in fixed-length frames. That
 * arithmetic holds only while the frame time and full-stick speed here match what the game uses.
 */
#include "GameRun.h"

#include "SpawnGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace HarbourEndToEnd
{
namespace
{
// Wall-clock time, not game time: it bounds a hung child however many frames were asked for.
constexpr auto RunLimit = std::chrono::seconds(60);

// Returns the exit code of a normal exit. A time-out and death by a signal both give -1, so a test
// that expects 0 fails on either.
int WaitWithLimit(pid_t Child)
{
	const auto Deadline = std::chrono::steady_clock::now() + RunLimit;
	int Status = 0;
	// With WNOHANG, waitpid gives 0 while the child is still running, so the loop polls every 5 ms
	// and can notice the deadline.
	while (waitpid(Child, &Status, WNOHANG) == 0)
	{
		if (std::chrono::steady_clock::now() > Deadline)
		{
			kill(Child, SIGKILL);
			// SIGKILL cannot be caught, so this blocking wait ends soon; it reaps the child, which
			// would otherwise stay a zombie.
			waitpid(Child, &Status, 0);
			return -1;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// Under the sanitizer build a report fails the test even where the exit status is not checked.
void ExpectNoSanitizerReport(const std::string& Output)
{
	for (const char* Report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
	{
		EXPECT_EQ(Output.find(Report), std::string::npos) << Output;
	}
}
}

std::string ReadText(const std::filesystem::path& File)
{
	std::ifstream Stream(File, std::ios::binary);
	std::ostringstream Text;
	Text << Stream.rdbuf();
	return Text.str();
}

void WriteBytes(const std::filesystem::path& File, const std::string& Bytes)
{
	std::filesystem::create_directories(File.parent_path());
	std::ofstream(File, std::ios::binary) << Bytes;
}

std::vector<std::string> ReadLines(const std::filesystem::path& File)
{
	std::vector<std::string> Lines;
	std::ifstream Stream(File);
	for (std::string Line; std::getline(Stream, Line);)
	{
		Lines.push_back(Line);
	}
	return Lines;
}

// Private must be declared before Root in the class, because members are built in declaration
// order and Root takes its path from it.
GameRun::GameRun() : Root(Private.Path())
{
}

GameRun::~GameRun() = default;

// Replaces any earlier script. The flag stays set, so later runs of the same object replay the
// script too.
void GameRun::SetInput(const std::vector<std::string>& Lines)
{
	std::ofstream Script(Root / "input.txt");
	for (const std::string& Line : Lines)
	{
		Script << Line << '\n';
	}
	bHasInput = true;
}

void GameRun::SetEnvironment(const std::string& Name, const std::string& Value)
{
	Environment[Name] = Value;
}

int GameRun::Run(const std::vector<std::string>& Arguments, int Frames)
{
	std::vector<std::string> Argv = {HARBOUR_GAME_BINARY, "-NullRHI", "-FixedDeltaTime=0.016666",
		"-ExitAfterFrames=" + std::to_string(Frames), "-SavedDir=" + SavedDir().string(),
		"-HudLog=" + (Root / "hud.log").string()};
	if (bHasInput)
	{
		Argv.push_back("-InputScript=" + (Root / "input.txt").string());
	}
	Argv.insert(Argv.end(), Arguments.begin(), Arguments.end());
	const pid_t Child = SpawnGame(Argv, Root, Environment);
	// A failed spawn reports -1, just as a time-out does.
	const int Status = Child > 0 ? WaitWithLimit(Child) : -1;
	ExpectNoSanitizerReport(Output());
	return Status;
}

std::vector<std::string> GameRun::CheckLines() const
{
	return ReadLines(CheckLog());
}

std::vector<HudLine> GameRun::Hud() const
{
	std::vector<HudLine> Lines;
	for (const std::string& Row : ReadLines(Root / "hud.log"))
	{
		std::istringstream Fields(Row);
		HudLine Line;
		std::string Frame, X, Y;
		// A row with fewer than three leading fields is skipped, not reported. The text is read
		// outside this test, so a row whose text is empty still counts.
		if (!std::getline(Fields, Frame, '\t') || !std::getline(Fields, X, '\t') || !std::getline(Fields, Y, '\t'))
		{
			continue;
		}
		std::getline(Fields, Line.Text);
		Line.Frame = std::atoi(Frame.c_str());
		Line.X = std::strtof(X.c_str(), nullptr);
		Line.Y = std::strtof(Y.c_str(), nullptr);
		Lines.push_back(Line);
	}
	return Lines;
}

bool GameRun::HudShows(const std::string& Text) const
{
	for (const HudLine& Line : Hud())
	{
		if (Line.Text.find(Text) != std::string::npos)
		{
			return true;
		}
	}
	return false;
}

std::vector<std::string> GameRun::FinalHudTexts() const
{
	const std::vector<HudLine> Lines = Hud();
	std::vector<std::string> Texts;
	if (Lines.empty())
	{
		return Texts;
	}
	for (const HudLine& Line : Lines)
	{
		// The last row's frame number picks the rows, so a frame that drew several texts gives
		// them all, in log order.
		if (Line.Frame == Lines.back().Frame)
		{
			Texts.push_back(Line.Text);
		}
	}
	return Texts;
}

bool GameRun::FinalHudShows(const std::string& Text) const
{
	for (const std::string& Shown : FinalHudTexts())
	{
		if (Shown.find(Text) != std::string::npos)
		{
			return true;
		}
	}
	return false;
}

std::string GameRun::Output() const
{
	return ReadText(Root / "output.txt");
}
namespace
{
// The level of the project the game binary was built from, which is the one it plays.
const std::filesystem::path LevelFile = std::filesystem::path(HARBOUR_PROJECT_DIR) / "Content" / "Maps" / "Harbour.json";

LevelPoint Where(const nlohmann::json& Actor)
{
	const nlohmann::json Location = Actor.value("location", nlohmann::json::array());
	if (!Location.is_array() || Location.size() < 2 || !Location[0].is_number() || !Location[1].is_number())
	{
		return {};
	}
	return {Location[0].get<double>(), Location[1].get<double>()};
}
} // namespace

std::array<LevelPoint, 3> LevelStops()
{
	std::ifstream Stream(LevelFile);
	// With exceptions off, a missing or malformed file yields a discarded value, which fails the
	// is_object test below.
	const nlohmann::json Level = nlohmann::json::parse(Stream, nullptr, false);
	LevelPoint Start;
	std::array<LevelPoint, 3> Stops;
	if (!Level.is_object())
	{
		ADD_FAILURE() << "no readable level at " << LevelFile;
		return Stops;
	}
	for (const nlohmann::json& Actor : Level.value("actors", nlohmann::json::array()))
	{
		if (Actor.value("class", "") == "PlayerStart")
		{
			Start = Where(Actor);
		}
		const nlohmann::json Tags = Actor.value("tags", nlohmann::json::array());
		for (std::size_t Stop = 0; Stop < Stops.size(); ++Stop)
		{
			if (std::find(Tags.begin(), Tags.end(), "HarbourStop" + std::to_string(Stop)) != Tags.end())
			{
				Stops[Stop] = Where(Actor);
			}
		}
	}
	// Done after the loop because the player start may come later in the actor list than the
	// stops.
	for (LevelPoint& Stop : Stops)
	{
		Stop = {Stop.X - Start.X, Stop.Y - Start.Y};
	}
	return Stops;
}
namespace
{
// GameRun's fixed frame time, and the speed a full stick gives with the hover assist on, which
// takes the target velocity at once.
constexpr double ScriptFrameSeconds = 0.016666;
constexpr double FullStickSpeed = 1800.0;
} // namespace

InputScript& InputScript::Press(const std::string& Key)
{
	Script.push_back(std::to_string(Frame) + " press " + Key);
	++Frame;
	return *this;
}

// A hold of 6 from frame 10 writes "10 down" and "16 up" and leaves the script at frame 16, so the
// next key can share the release frame. Zero or fewer frames write nothing.
InputScript& InputScript::Hold(const std::string& Key, int Frames)
{
	if (Frames > 0)
	{
		Script.push_back(std::to_string(Frame) + " down " + Key);
		Frame += Frames;
		Script.push_back(std::to_string(Frame) + " up " + Key);
	}
	return *this;
}

InputScript& InputScript::Wait(int Frames)
{
	Frame += Frames;
	return *this;
}

InputScript& InputScript::EnterReliefFromMenu()
{
	return Press("Down").Press("Down").Press("Down").Press("Enter");
}

InputScript& InputScript::From(LevelPoint Start)
{
	Here = Start;
	return *this;
}

InputScript& InputScript::FlyTo(LevelPoint Target)
{
	Leg(Target.X - Here.X, "W", "S");
	Leg(Target.Y - Here.Y, "D", "A");
	Here = Target;
	return *this;
}

InputScript& InputScript::FlyRescueTo(LevelPoint Target)
{
	Hold("E", 6);
	FlyTo(Target);
	Hold("Q", 12);
	// Moves past the frame in which Q is released, so the next command does not land on it.
	return Wait(1);
}

// One frame covers 1800 * 0.016666 = 29.9988 units, so a distance of 3000 gives 100 frames.
// Rounding to whole frames can miss the target by about 15 units on each axis.
void InputScript::Leg(double Distance, const char* Plus, const char* Minus)
{
	const int Frames = static_cast<int>(std::lround(std::fabs(Distance) / (FullStickSpeed * ScriptFrameSeconds)));
	Hold(Distance > 0.0 ? Plus : Minus, Frames);
}
}
