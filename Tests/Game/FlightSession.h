// The real harbour level booted in this process under -NullRHI, stepped a frame at a time
// with keys held or tapped, for the flying modes' tests: the pawn, its components by name,
// the texts of the last drawn frame, the check log and the audio that plays.
#pragma once

#include "EngineSession.h"
#include "HarbourGame.h"
#include "HarbourLabels.h"

#include "Components/AudioComponent.h"
#include "Kismet/GameplayStatics.h"
#include "Sound/SoundBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace HarbourFlightTests
{
// One frame at the game's usual 60 Hz; a full stick with the hover assist flies 1800 units a
// second.
inline constexpr double FrameSeconds = 1.0 / 60.0;
inline constexpr double FullSpeed = 1800.0;

inline std::string Label(const char* Key)
{
	return Tervalon::Harbour::HarbourLabel(Key, 0);
}

class FlightSession : public testing::Test
{
protected:
	void SetUp() override
	{
		std::string Pattern = (std::filesystem::temp_directory_path() / "harbour-flight-XXXXXX").string();
		ASSERT_NE(mkdtemp(Pattern.data()), nullptr);
		Folder = Pattern;
		setenv("SDL_VIDEODRIVER", "offscreen", 1);
		setenv("SDL_AUDIODRIVER", "dummy", 1);
	}

	void TearDown() override
	{
		Session.Shutdown();
		std::error_code Error;
		std::filesystem::remove_all(Folder, Error);
	}

	// Stored settings for the next Boot, as "Key=Value" lines of the game's section.
	void StoreSettings(const std::vector<std::string>& Lines)
	{
		std::filesystem::create_directories(SettingsFile().parent_path());
		std::ofstream File(SettingsFile());
		File << "[Tervalon.Harbour]\n";
		for (const std::string& Line : Lines)
		{
			File << Line << '\n';
		}
	}

	// Starts the game with a check log in the private folder; the pawn is ready afterwards.
	void Boot(const std::vector<std::string>& Extra = {})
	{
		std::vector<std::string> Args = {"-NullRHI", "-FixedDeltaTime=" + std::to_string(FrameSeconds),
			"-ProjectDir=" HARBOUR_PROJECT_DIR, "-SavedDir=" + (Folder / "Saved").string(), "-Culture=en",
			"-HarbourCheck=" + CheckLog().string()};
		Args.insert(Args.end(), Extra.begin(), Extra.end());
		ASSERT_TRUE(Session.Start(Args)) << Session.GetError();
		Pawn = Cast<AHarbourPawn>(Session.GetPawn());
		ASSERT_NE(Pawn, nullptr);
		Start = Pawn->GetActorLocation();
	}

	void Frames(int Count)
	{
		for (int Frame = 0; Frame < Count; ++Frame)
		{
			Session.TickFrame();
		}
	}

	// Down for exactly one frame.
	void Tap(const FKey& Key)
	{
		Session.PressKey(Key);
		Session.TickFrame();
		Session.ReleaseKey(Key);
	}

	void Hold(const FKey& Key, int Count)
	{
		Session.PressKey(Key);
		Frames(Count);
		Session.ReleaseKey(Key);
	}

	// Ticks frames until the HUD draws Text; the frames ticked, or -1 when Limit passed first.
	int FramesUntil(const std::string& Text, int Limit)
	{
		for (int Frame = 1; Frame <= Limit; ++Frame)
		{
			Session.TickFrame();
			if (Drawn(Text))
			{
				return Frame;
			}
		}
		return -1;
	}

	// Flies along X and then along Y at full stick, for the frames each leg takes at full
	// speed; Here is where the flight starts, relative to the start point.
	void FlyTo(FVector Target, FVector Here = FVector::ZeroVector)
	{
		Leg(Target.X - Here.X, EKeys::W, EKeys::S);
		Leg(Target.Y - Here.Y, EKeys::D, EKeys::A);
	}

	// A route stop as the level places it, relative to the start point.
	FVector Stop(int Index) const
	{
		TArray<AActor*> Actors;
		UGameplayStatics::GetAllActorsWithTag(Pawn, FName(*FString::Printf(TEXT("HarbourStop%d"), Index)), Actors);
		return Actors.Num() == 1 ? Actors[0]->GetActorLocation() - Start : FVector(1.0e9, 1.0e9, 0.0);
	}

	template <class T>
	T* Component(const char* Name) const
	{
		return Cast<T>(Pawn->FindComponentByName(FName(Name)));
	}

	bool Drawn(const std::string& Text) const
	{
		for (const FString& Item : Session.GetDrawnTexts())
		{
			if (ToUtf8(Item).find(Text) != std::string::npos)
			{
				return true;
			}
		}
		return false;
	}

	// A text drawn on its own, not as part of a longer line.
	bool DrawnAlone(const std::string& Text) const
	{
		for (const FString& Item : Session.GetDrawnTexts())
		{
			if (ToUtf8(Item) == Text)
			{
				return true;
			}
		}
		return false;
	}

	// Playing sounds whose asset is Name.
	static int Playing(const std::string& Name)
	{
		int Count = 0;
		for (UAudioComponent* Audio : UAudioComponent::GetAllAudioComponents())
		{
			if (IsValid(Audio) && Audio->IsPlaying() && Audio->GetSound()
				&& ToUtf8(Audio->GetSound()->GetName()) == Name)
			{
				++Count;
			}
		}
		return Count;
	}

	std::vector<std::string> CheckLines() const
	{
		std::vector<std::string> Lines;
		std::ifstream Stream(CheckLog());
		for (std::string Line; std::getline(Stream, Line);)
		{
			Lines.push_back(Line);
		}
		return Lines;
	}

	bool Logged(const std::string& Word) const
	{
		const std::vector<std::string> Lines = CheckLines();
		return std::find(Lines.begin(), Lines.end(), Word) != Lines.end();
	}

	std::filesystem::path CheckLog() const { return Folder / "check.log"; }
	std::filesystem::path SaveFile() const { return Folder / "HarbourCircuit.sav"; }
	std::filesystem::path SettingsFile() const { return Folder / "Saved" / "Config" / "Linux" / "GameUserSettings.ini"; }

	std::filesystem::path Folder;
	FEngineSession Session;
	AHarbourPawn* Pawn = nullptr;
	FVector Start = FVector::ZeroVector;

private:
	void Leg(double Distance, const FKey& Plus, const FKey& Minus)
	{
		const int Count = static_cast<int>(std::lround(std::fabs(Distance) / (FullSpeed * FrameSeconds)));
		if (Count > 0)
		{
			Hold(Distance > 0.0 ? Plus : Minus, Count);
		}
	}
};
}
