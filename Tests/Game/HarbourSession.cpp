/*
 * Runs the game engine in process for a test, inside a folder of its own, and moves it on by whole
 * frames. Both ways of starting pass through StartWith, which sets the order of the command line.
 * Settings must be stored before the start, and text is looked up in the canvas items of the last
 * frame drawn.
 */
#include "HarbourSession.h"

#include <fstream>

// Private is declared before Root, so its path exists when Root takes it.
HarbourSession::HarbourSession() : Root(Private.Path())
{
}

HarbourSession::~HarbourSession()
{
	// The game ends before its folder goes.
	Session.Shutdown();
}

bool HarbourSession::Start(const std::vector<std::string>& Arguments)
{
	return StartWith({"-NullRHI"}, Arguments);
}

bool HarbourSession::StartRendered(int Width, int Height, const std::vector<std::string>& Arguments)
{
	return StartWith({"-RenderOffscreen", "-ResX=" + std::to_string(Width), "-ResY=" + std::to_string(Height)}, Arguments);
}

std::vector<std::string> HarbourSession::WithCheckLog(const std::vector<std::string>& Extra) const
{
	// The first of a switch counts, so a -Culture= in Extra loses to this one.
	std::vector<std::string> Args = {"-Culture=en", "-HarbourCheck=" + CheckLog().string()};
	Args.insert(Args.end(), Extra.begin(), Extra.end());
	return Args;
}

bool HarbourSession::StartWith(const std::vector<std::string>& Backend, const std::vector<std::string>& Arguments)
{
	std::vector<std::string> Args = Arguments;
	Args.insert(Args.end(), Backend.begin(), Backend.end());
	Args.insert(Args.end(), {"-FixedDeltaTime=0.016666", "-ProjectDir=" HARBOUR_PROJECT_DIR, "-SavedDir=" + (Root / "Saved").string()});
	// With an empty Root the start fails before the engine is touched.
	return !Root.empty() && Session.Start(Args);
}

void HarbourSession::Step(int Frames)
{
	for (int Frame = 0; Frame < Frames; ++Frame)
	{
		Session.TickFrame();
	}
}

const FCanvasDrawItem* HarbourSession::FindText(const FString& Text) const
{
	for (const FCanvasDrawItem& Item : Session.GetLastCanvasItems())
	{
		if (Item.Kind == FCanvasDrawItem::EKind::Text && Item.Text.Contains(Text, ESearchCase::CaseSensitive))
		{
			return &Item;
		}
	}
	return nullptr;
}

bool HarbourSession::Shows(const FString& Text) const
{
	return FindText(Text) != nullptr;
}

void HarbourSession::StoreSettings(const std::vector<std::string>& Lines) const
{
	std::filesystem::create_directories(SettingsFile().parent_path());
	// Opening truncates the file, so a second call replaces the earlier lines.
	std::ofstream File(SettingsFile());
	File << "[Tervalon.Harbour]\n";
	for (const std::string& Line : Lines)
	{
		File << Line << '\n';
	}
}
