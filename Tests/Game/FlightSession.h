// Flying the real level in process: the harbour session with a check log, keys held or tapped
// for whole frames, flights to the level's own stops, and the sounds that play.
#pragma once

#include "HarbourSession.h"

#include "HarbourLabels.h"

#include "Components/AudioComponent.h"
#include "Kismet/GameplayStatics.h"
#include "Sound/SoundBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace HarbourFlightTests
{
// The session's fixed frame time, and the speed a full stick gives with the hover assist on.
inline constexpr double FrameSeconds = 0.016666;
inline constexpr double FullSpeed = 1800.0;

inline std::string Label(const char* Key)
{
	return Tervalon::Harbour::HarbourLabel(Key, 0);
}

// A file's whole contents; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& File)
{
	std::ifstream Stream(File, std::ios::binary);
	return {std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>()};
}

// Names the cases of a parameter table by their Name field.
struct CaseName
{
	template <class Case>
	std::string operator()(const testing::TestParamInfo<Case>& Info) const
	{
		return Info.param.Name;
	}
};

class FlightSession : public testing::Test
{
protected:
	// Starts the game in English with a check log and keeps the pawn's start point.
	void Boot(const std::vector<std::string>& Extra = {})
	{
		ASSERT_TRUE(Game.Start(Game.WithCheckLog(Extra))) << Game.Engine().GetError();
		Pawn = Game.Pawn();
		ASSERT_NE(Pawn, nullptr);
		// A restored route begins at its stop; the start point is where its flight counts from.
		const Tervalon::Harbour::Flight& Route = FHarbourPawnInspector::RouteFlight(*Pawn);
		Start = Pawn->GetActorLocation() - FVector(Route.X, Route.Y, Route.Z);
	}

	// Down for exactly one frame.
	void Tap(const FKey& Key) { Game.Tap(Key); }

	void Hold(const FKey& Key, int Frames)
	{
		Game.Press(Key);
		Game.Step(Frames);
		Game.Release(Key);
	}

	bool Drawn(const std::string& Text) const { return Game.Shows(FString(Text)); }

	// A text drawn on its own, not as part of a longer line.
	bool DrawnAlone(const std::string& Text)
	{
		const TArray<FString> Texts = Game.Engine().GetDrawnTexts();
		return std::any_of(Texts.begin(), Texts.end(), [&](const FString& Item) { return ToUtf8(Item) == Text; });
	}

	// Steps frames until the HUD draws Text; the frames stepped, or -1 when Limit passed first.
	int FramesUntil(const std::string& Text, int Limit)
	{
		for (int Frame = 1; Frame <= Limit; ++Frame)
		{
			Game.Step();
			if (Drawn(Text))
			{
				return Frame;
			}
		}
		return -1;
	}

	// Flies along X and then along Y at full stick for the frames each leg takes at full
	// speed; From is where the flight starts, relative to the start point.
	void FlyTo(const FVector& Target, const FVector& From = FVector::ZeroVector)
	{
		Leg(Target.X - From.X, EKeys::W, EKeys::S);
		Leg(Target.Y - From.Y, EKeys::D, EKeys::A);
	}

	// A route stop where the level puts it, relative to the start point.
	FVector Stop(int Index) const
	{
		TArray<AActor*> Actors;
		UGameplayStatics::GetAllActorsWithTag(Pawn, FName(*FString::Printf(TEXT("HarbourStop%d"), Index)), Actors);
		return Actors.Num() == 1 ? Actors[0]->GetActorLocation() - Start : FVector(1.0e9, 1.0e9, 0.0);
	}

	// Sounds of the asset Name playing now.
	static int Playing(const std::string& Name)
	{
		int Count = 0;
		for (UAudioComponent* Audio : UAudioComponent::GetAllAudioComponents())
		{
			if (IsValid(Audio) && Audio->IsPlaying() && Audio->GetSound() && ToUtf8(Audio->GetSound()->GetName()) == Name)
			{
				++Count;
			}
		}
		return Count;
	}

	bool Logged(const std::string& Word) const { return Game.Logged(Word); }

	HarbourSession Game;
	AHarbourPawn* Pawn = nullptr;
	FVector Start = FVector::ZeroVector;

private:
	void Leg(double Distance, const FKey& Plus, const FKey& Minus)
	{
		const int Frames = static_cast<int>(std::lround(std::fabs(Distance) / (FullSpeed * FrameSeconds)));
		if (Frames > 0)
		{
			Hold(Distance > 0.0 ? Plus : Minus, Frames);
		}
	}
};
}
