#include "HarbourSession.h"

#include <fstream>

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

bool HarbourSession::StartWith(std::vector<std::string> Args, const std::vector<std::string>& Arguments)
{
	Args.insert(Args.end(), {"-FixedDeltaTime=0.016666", "-ProjectDir=" HARBOUR_PROJECT_DIR, "-SavedDir=" + (Root / "Saved").string()});
	Args.insert(Args.end(), Arguments.begin(), Arguments.end());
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
	std::ofstream File(SettingsFile());
	File << "[Tervalon.Harbour]\n";
	for (const std::string& Line : Lines)
	{
		File << Line << '\n';
	}
}
