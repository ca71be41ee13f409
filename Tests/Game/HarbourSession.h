// The real level booted in process under -NullRHI, in a private temporary folder, with frames
// stepped one at a time and the pawn's state read directly.
#pragma once

#include "CheckLog.h"
#include "EngineSession.h"
#include "HarbourGame.h"
#include "PrivateFolder.h"

#include <filesystem>
#include <string>
#include <vector>

// Reads and sets the pawn's private state for the in-process tests.
struct FHarbourPawnInspector
{
	static Tervalon::Harbour::Preferences& Preferences(AHarbourPawn& Pawn) { return Pawn.PlayerPreferences; }
	static Tervalon::Harbour::Flight& RouteFlight(AHarbourPawn& Pawn) { return Pawn.RouteFlight; }
	static FString& NoticeText(AHarbourPawn& Pawn) { return Pawn.NoticeText; }
	static float& NoticeTimer(AHarbourPawn& Pawn) { return Pawn.NoticeTimer; }
	static float& SubtitleTimer(AHarbourPawn& Pawn) { return Pawn.SubtitleTimer; }
	static int& CrewLine(AHarbourPawn& Pawn) { return Pawn.CrewLine; }
	static bool Ready(const AHarbourPawn& Pawn) { return Pawn.Ready; }
	static UAudioComponent* Ambience(const AHarbourPawn& Pawn) { return Pawn.Ambience; }
	static TObjectPtr<UAudioComponent>& CrewRadio(AHarbourPawn& Pawn) { return Pawn.CrewRadio; }
	static int MenuIndex(const AHarbourPawn& Pawn) { return Pawn.MenuIndex; }
	static int SelectedCity(const AHarbourPawn& Pawn) { return Pawn.SelectedCity; }
	static bool CityMode(const AHarbourPawn& Pawn) { return Pawn.CityMode; }
	static bool PracticeMode(const AHarbourPawn& Pawn) { return Pawn.PracticeMode; }
	static void ShowCity(AHarbourPawn& Pawn, int City)
	{
		Pawn.CityMode = true;
		Pawn.SelectedCity = City;
	}
	static void ShowStorm(AHarbourPawn& Pawn)
	{
		Pawn.ReliefMode = true;
		Pawn.CurrentRelief.Rescue = Tervalon::Harbour::Relief::PassengerWaiting;
	}
	static bool& FreeFlight(AHarbourPawn& Pawn) { return Pawn.FreeFlight; }
	static Tervalon::Harbour::Relief& Relief(AHarbourPawn& Pawn) { return Pawn.CurrentRelief; }
	static bool RouteEditorOpen(const AHarbourPawn& Pawn) { return Pawn.RouteEditorOpen; }
	static bool& TowConfirmationOpen(AHarbourPawn& Pawn) { return Pawn.TowConfirmationOpen; }
	static UDirectionalLightComponent* Sun(const AHarbourPawn& Pawn) { return Pawn.HarbourSun; }
	static float SunIntensity(const AHarbourPawn& Pawn) { return Pawn.SunIntensity; }
	static USkyLightComponent* Sky(const AHarbourPawn& Pawn) { return Pawn.HarbourSky; }
	static AActor* Ferry(const AHarbourPawn& Pawn) { return Pawn.ManhattanFerry; }
	static FVector FerryStart(const AHarbourPawn& Pawn) { return Pawn.FerryStart; }
	static int Passengers(const AHarbourPawn& Pawn) { return Pawn.PassengerActors.Num(); }
	static FString* Postcards(AHarbourPawn& Pawn) { return Pawn.Postcards; }
	static Tervalon::Harbour::ReliefWriter& ProfileLock(AHarbourPawn& Pawn) { return Pawn.ProfileLock; }
	static const FString& CheckPath(const AHarbourPawn& Pawn) { return Pawn.CheckPath; }
	static const FString& CheckpointPath(const AHarbourPawn& Pawn) { return Pawn.CheckpointPath; }
	static FVector Origin(const AHarbourPawn& Pawn) { return Pawn.Origin; }
	static const TArray<FVector>& StopPositions(const AHarbourPawn& Pawn) { return Pawn.StopPositions; }
	static bool ReliefSaveUsable(const AHarbourPawn& Pawn) { return Pawn.ReliefSaveUsable; }
	// Every bool member but ReliefSaveUsable, which alone starts true.
	static std::vector<bool> OtherFlags(const AHarbourPawn& Pawn)
	{
		return {Pawn.FreeFlight, Pawn.PostcardPaused, Pawn.PhotoError, Pawn.CityMode, Pawn.ReliefMode,
			Pawn.RouteEditorOpen, Pawn.TowConfirmationOpen, Pawn.ApproachAnnounced, Pawn.Festival,
			Pawn.FestivalSave, Pawn.PracticeMode, Pawn.PracticeHover, Pawn.TraceFrameTimes, Pawn.ClipIsCapture,
			Pawn.ClipDelivered, Pawn.SettingsOpen, Pawn.Ready, Pawn.MovedLogged, Pawn.InRangeLogged};
	}
	// The clip and frame-trace state, read and set by their tests.
	static HarbourMovie*& Movie(AHarbourPawn& Pawn) { return Pawn.Movie; }
	static FString& ClipPath(AHarbourPawn& Pawn) { return Pawn.ClipPath; }
	static bool& ClipIsCapture(AHarbourPawn& Pawn) { return Pawn.ClipIsCapture; }
	static bool& ClipDelivered(AHarbourPawn& Pawn) { return Pawn.ClipDelivered; }
	static double& ClipStart(AHarbourPawn& Pawn) { return Pawn.ClipStart; }
	static float& ClipElapsed(AHarbourPawn& Pawn) { return Pawn.ClipElapsed; }
	static int& ClipLastFrameMs(AHarbourPawn& Pawn) { return Pawn.ClipLastFrameMs; }
	static bool& ReliefMode(AHarbourPawn& Pawn) { return Pawn.ReliefMode; }
	static TArray<FVector>& StopPositions(AHarbourPawn& Pawn) { return Pawn.StopPositions; }
	static TArray<TObjectPtr<AActor>>& PassengerActors(AHarbourPawn& Pawn) { return Pawn.PassengerActors; }
	static TObjectPtr<UExponentialHeightFogComponent>& SeaFog(AHarbourPawn& Pawn) { return Pawn.SeaFog; }
	static std::unique_ptr<FArchive>& FrameTraceWriter(AHarbourPawn& Pawn) { return Pawn.FrameTraceWriter; }
	static FString& FrameTraceBase(AHarbourPawn& Pawn) { return Pawn.FrameTraceBase; }
	static int& FrameCount(AHarbourPawn& Pawn) { return Pawn.FrameCount; }
	static bool& TraceFrameTimes(AHarbourPawn& Pawn) { return Pawn.TraceFrameTimes; }
};

// A relief shift under way as a stored profile holds it: active, with its unit id, in the air.
inline Tervalon::Harbour::Relief ActiveShift()
{
	// Fields not set here, the rescue among them, keep the defaults of Relief.
	Tervalon::Harbour::Relief Shift;
	Shift.Active = true;
	Shift.UnitId = 77;
	Shift.Craft.Stage = 1;
	Shift.Craft.Z = -200.0;
	return Shift;
}

class HarbourSession
{
public:
	HarbourSession();
	~HarbourSession();

	// Starts the level headless with the private saved folder and the given extra arguments; a
	// switch among them counts over the session's own (-FixedDeltaTime=, for one).
	bool Start(const std::vector<std::string>& Arguments = {});
	// The same with the real renderer, offscreen, at that viewport size.
	bool StartRendered(int Width, int Height, const std::vector<std::string>& Arguments = {});
	// English with this session's check log, then Extra: as the game tests run it. The menu's
	// cursor then starts on its first item, the harbour route, not on the relief item a player
	// without a check log is offered first.
	std::vector<std::string> WithCheckLog(const std::vector<std::string>& Extra = {}) const;
	void Step(int Frames = 1);
	void Press(const FKey& Key) { Session.PressKey(Key); }
	void Release(const FKey& Key) { Session.ReleaseKey(Key); }
	void Axis(const FKey& Key, float Value) { Session.SetAxis(Key, Value); }
	// One frame with the key pressed, then let go.
	void Tap(const FKey& Key)
	{
		Press(Key);
		Step();
		Release(Key);
	}

	// Null when there is no pawn or when it is of another class, so tests check it once after
	// Start.
	AHarbourPawn* Pawn() const { return Cast<AHarbourPawn>(Session.GetPawn()); }
	APlayerController* Controller() const { return Session.GetPlayerController(); }
	FEngineSession& Engine() { return Session; }
	const FEngineSession& Engine() const { return Session; }
	bool Shows(const FString& Text) const;
	// The item belongs to the session's list of the last frame, so it should be used before the
	// next Step. Null when no drawn text contains Text, compared with case.
	const FCanvasDrawItem* FindText(const FString& Text) const;

	// Settings stored before the run, as "Key=Value" lines of the game's section.
	void StoreSettings(const std::vector<std::string>& Lines) const;

	const std::filesystem::path& Folder() const { return Root; }
	std::filesystem::path CheckLog() const { return Root / "check.log"; }
	// The check log holds Word as a line of its own.
	bool Logged(const std::string& Word) const { return CheckLogHolds(CheckLog(), Word); }
	std::filesystem::path SettingsFile() const { return Root / "Saved" / "Config" / "Linux" / "GameUserSettings.ini"; }

	// The pawn's first component of type T with this name, or null. The pawn is used without a
	// check, so it must exist. FString's == ignores case in the name.
	template <typename T>
	T* Component(const TCHAR* Name) const
	{
		TArray<T*> Components;
		Session.GetPawn()->GetComponents(Components);
		for (T* Component : Components)
		{
			if (Component->GetName() == FString(Name))
			{
				return Component;
			}
		}
		return nullptr;
	}

private:
	// Starts with the caller's switches first, where they count over the backend's and the
	// common ones that follow (the first of a switch on the command line is the one read).
	bool StartWith(const std::vector<std::string>& Backend, const std::vector<std::string>& Arguments);

	// The order matters: Root is filled from Private's path, and members are destroyed in reverse,
	// so the engine session goes before the folder it writes to.
	PrivateFolder Private;
	std::filesystem::path Root;
	FEngineSession Session;
};
