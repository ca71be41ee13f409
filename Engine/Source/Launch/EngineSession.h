// One run of the engine in this process: start-up from a command line, frames, tear-down.
// The launcher runs one; tests drive one in-process (one session at a time).
#pragma once

#include "Engine/Canvas.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "InputScript.h"
#include "LaunchOptions.h"

#include <memory>
#include <string>
#include <vector>

class FEngineSession
{
public:
	FEngineSession();
	~FEngineSession();
	FEngineSession(const FEngineSession&) = delete;
	FEngineSession& operator=(const FEngineSession&) = delete;

	// Args are the command-line arguments without the program name ("-NullRHI", ...).
	// False when start-up is refused; GetExitCode then says why (2: a malformed command-line
	// value or input script, 1: no viewport) and GetError holds the one-line message.
	bool Start(const std::vector<std::string>& Args);
	// One frame: input, tick, HUD, render, screenshot, present, frame pacing. False once the
	// session has ended (quit, window closed, signal, -ExitAfterFrames); EndPlay has then run
	// and the world is gone.
	bool TickFrame();
	// Frames until the end; the exit status.
	int Run();
	// Ends play (EndPlay with Quit) and tears everything down; safe to call twice.
	void Shutdown();

	// Input for the coming frame, as an input script would give it.
	void PressKey(const FKey& Key);
	void ReleaseKey(const FKey& Key);
	void SetAxis(const FKey& Key, float Value);
	void RequestQuit();

	UWorld* GetWorld() const { return World.get(); }
	APlayerController* GetPlayerController() const;
	APawn* GetPawn() const;
	AHUD* GetHUD() const;
	// What the HUD drew in the last frame, and just its texts.
	const TArray<FCanvasDrawItem>& GetLastCanvasItems() const { return LastCanvas; }
	TArray<FString> GetDrawnTexts() const;
	// The frame the next TickFrame runs (0 is the first tick after BeginPlay).
	int64 GetFrameIndex() const { return FrameIndex; }
	bool IsRunning() const { return bRunning; }
	int GetExitCode() const { return ExitCode; }
	const std::string& GetError() const { return Error; }
	const FLaunchOptions& GetOptions() const { return Options; }
	// Addresses the game asked the browser to open (headless runs only record them).
	const TArray<FString>& GetLaunchedUrls() const { return LaunchedUrls; }

	// Asks a running session to end at the end of its frame (signal-safe).
	static void RequestStopFromSignal();

private:
	struct FImpl;

	bool Refuse(int Code, const std::string& Message);
	bool StartPlatform();
	void LoadConfiguration();
	void SpawnPlayers();
	void ApplyInput();
	void RenderAndPresent();
	// Waits for the next frame: vertical sync, the cap's schedule, or not at all.
	void PaceFrame(double FrameStart);
	void EndSession();

	std::unique_ptr<FImpl> Impl;
	std::unique_ptr<UWorld> World;
	FLaunchOptions Options;
	FInputScript Script;
	TArray<FCanvasDrawItem> LastCanvas;
	TArray<FString> LaunchedUrls;
	int64 FrameIndex = 0;
	double LastFrameTime = 0.0;
	bool bRunning = false;
	bool bStarted = false;
	int ExitCode = 0;
	std::string Error;
};
