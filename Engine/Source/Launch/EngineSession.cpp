/*
 * Runs one engine session: Start turns the arguments into options, loads configuration, opens the
 * platform and fills the world; TickFrame then advances it a frame at a time until something asks
 * it to end. Ending has two stages: EndSession removes the world, and Shutdown also releases the
 * platform, engine and configuration. Many parts are reached through process-wide pointers and
 * callbacks that refer to this object, so the order of setting and clearing them matters.
 */
#include "EngineSession.h"

#include "FramePacing.h"

#include "Components/AudioComponent.h"
#include "Engine/Engine.h"
#include "Engine/EngineServices.h"
#include "Engine/LevelLoader.h"
#include "Engine/Screenshots.h"
#include "GameFramework/GameModeBase.h"
#include "HAL/FileManager.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformMisc.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "HudLog.h"
#include "Input/EngineInput.h"
#include "Internationalization/Internationalization.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "ProjectLocator.h"
#include "RHIGlobals.h"
#include "Rendering/SceneBuilder.h"
#include "Rendering/TextMetrics.h"
#include "Scalability.h"
#include "Sound/SoundWave.h"
#include "TemporaryFiles.h"
#include "UObject/ObjectPool.h"
#if TERVALON_WITH_SDL
#include "Sdl/FrameLimiter.h"
#endif

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
// Set by RequestStopFromSignal, read at the end of each frame and cleared by Start. It is the one
// thing the signal path touches, which keeps that path to a single atomic store.
std::atomic<bool> GStopRequested{false};

void Report(const std::string& Line)
{
	std::fprintf(stderr, "TervalonHarbour: %s\n", Line.c_str());
}

const TCHAR* const MapsSection = TEXT("/Script/EngineSettings.GameMapsSettings");

// Console variables the game reads; our renderer runs on the game thread, so nothing of it
// runs in parallel.
void RegisterConsoleVariables()
{
	IConsoleManager& Console = IConsoleManager::Get();
	Console.RegisterConsoleVariable(TEXT("r.RDG.ParallelDestruction"), 0, TEXT("Render graph resources freed on worker threads (never here)."))->Set(0);
	Console.RegisterConsoleVariable(TEXT("r.RDG.ParallelExecute"), 0, TEXT("Render graph passes run on worker threads (never here)."))->Set(0);
	Console.RegisterConsoleVariable(TEXT("r.Visibility.TaskSchedule"), 0, TEXT("Visibility computed as parallel tasks (never here)."))->Set(0);
}

// [ConsoleVariables] of the engine configuration sets registered variables.
void ApplyConsoleVariablesFromConfig()
{
	TArray<FString> Lines;
	if (!GConfig || !GConfig->GetSection(TEXT("ConsoleVariables"), Lines, GEngineIni)) return;
	for (const FString& Line : Lines)
	{
		FString Name, Value;
		// A line without an equals sign is skipped silently; an unknown name is reported below.
		if (!Line.Split(TEXT("="), &Name, &Value)) continue;
		if (IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(*Name)) Variable->Set(*Value);
		else Report("unknown console variable " + ToUtf8(Name) + " in " + ToUtf8(GEngineIni));
	}
}

// Rebuilds an argument vector with a program name in front, since callers pass the arguments
// without one. The entries point into Args and are needed just for the call; Program is a writable
// array because the vector holds char*.
FString BuildCommandLine(const std::vector<std::string>& Args)
{
	std::vector<char*> Argv;
	static char Program[] = "TervalonHarbour";
	Argv.push_back(Program);
	for (const std::string& Arg : Args) Argv.push_back(const_cast<char*>(Arg.c_str()));
	return FCommandLine::BuildFromArgV(static_cast<int32>(Argv.size()), Argv.data());
}
}

// State that outlives a single frame. Manual queues input until the next ApplyInput, and Voices is
// refilled each frame so its storage is reused. bFrameRendered tells whether the latest frame was
// drawn, which decides whether its pixels may be read back.
struct FEngineSession::FImpl
{
	std::unique_ptr<Tervalon::Platform::IPlatform> Platform;
	std::unique_ptr<UEngine> Engine;
	std::unique_ptr<FConfigCacheIni> Config;
	TervalonLevel::FLevelInfo Level;
	FHudLog HudLog;
	// The game may destroy any of these; the pointers then read null.
	TObjectPtr<APlayerController> Controller;
	TObjectPtr<APawn> Pawn;
	TObjectPtr<AHUD> Hud;
	std::vector<FScriptedInput> Manual;
	Tervalon::Platform::FRenderScene Scene;
	Tervalon::Platform::FCanvasFrame Canvas;
	std::vector<Tervalon::Platform::FAudioVoice> Voices;
	bool bFrameRendered = false;
	bool bRenderErrorReported = false;
	bool bQuitAfterFrame = false;
	FFramePacer Pacer;
#if TERVALON_WITH_SDL
	// Keeps capped frames on a fixed schedule, so sleep overshoot never lowers the rate.
	Tervalon::Platform::FrameLimiter Limiter;
#endif
};

FEngineSession::FEngineSession() : Impl(std::make_unique<FImpl>())
{
}

FEngineSession::~FEngineSession()
{
	// Does nothing more if the session was already shut down or never started.
	Shutdown();
}

void FEngineSession::RequestStopFromSignal()
{
	GStopRequested = true;
}

// Common exit for a refused start: records the code and message, prints it and undoes whatever had
// been set up. Shutdown leaves ExitCode and Error alone, so the caller can still read them.
// Message may be Error itself, as in several calls from Start; the assignment then changes
// nothing.
bool FEngineSession::Refuse(int Code, const std::string& Message)
{
	ExitCode = Code;
	Error = Message;
	Report(Message);
	Shutdown();
	return false;
}

bool FEngineSession::Start(const std::vector<std::string>& Args)
{
	if (bStarted) return Refuse(1, "an engine session is already running in this process");
	bStarted = true;
	ExitCode = 0;
	Error.clear();
	// Stop and exit requests left from an earlier session in this process would otherwise end the
	// new one after its first frame.
	GStopRequested = false;
	TervalonClearExitRequest();
	FCommandLine::Set(*BuildCommandLine(Args));
	if (!ParseLaunchOptions(FCommandLine::Get(), Options, Error)) return Refuse(2, Error);
	if (!Options.InputScript.IsEmpty() && !Script.LoadFile(Options.InputScript, Error)) return Refuse(2, Error);
	FInternationalization& Culture = FInternationalization::Get();
	if (!Options.Culture.IsEmpty() && !Culture.SetCurrentCulture(Options.Culture))
	{
		return Refuse(2, "-Culture= needs a culture name such as en, de or pt-BR, not \"" + ToUtf8(Options.Culture) + "\"");
	}
	// Without the option, the default culture is set explicitly, so a culture chosen by an earlier
	// session does not carry over.
	if (Options.Culture.IsEmpty()) Culture.SetCurrentCulture(Culture.GetDefaultCulture()->GetName());

	LoadConfiguration();
	FScreenshotRequest::Reset();
	FEngineInput::Get().ReleaseAll();
	FEngineInput::Get().BeginFrame(0.0);
	Scalability::SetQualityLevels(Scalability::FQualityLevels());
	// Variables must be registered before the configuration is applied, because a name not yet
	// registered is reported as unknown and its value dropped.
	RegisterConsoleVariables();
	ApplyConsoleVariablesFromConfig();

	Impl->Engine = std::make_unique<UGameEngine>();
	// StartPlatform and the frame code reach the viewport through GEngine, so it must be set
	// before they run.
	GEngine = Impl->Engine.get();
	// StartPlatform has already called Refuse on failure, so there is nothing to add here.
	if (!StartPlatform()) return false;
	if (!Options.HudLog.IsEmpty() && !Impl->HudLog.Open(Options.HudLog, Error)) return Refuse(2, Error);
	FModuleManager::Get().LoadAllStaticallyLinkedModules();

	World = std::make_unique<UWorld>();
	World->Rename(FName(TEXT("World")), nullptr);
	SetPlayWorld(World.get());
	FString Map;
	// A missing map is not an error: the session runs on with an empty world and the level info at
	// its defaults.
	if (!GConfig->GetString(MapsSection, TEXT("GameDefaultMap"), Map, GEngineIni) || Map.IsEmpty())
	{
		Report("no GameDefaultMap in " + ToUtf8(GEngineIni) + "; the world stays empty");
	}
	else
	{
		TervalonLevel::LoadLevel(*World, Map, Impl->Level);
	}
	// Players are spawned after the level, whose info holds the player start, and before
	// BeginPlay, so play begins with them in the world.
	SpawnPlayers();
	World->BeginPlay();
	bRunning = true;
	FrameIndex = 0;
	// Taken last, so the first frame's measured time does not include start-up.
	LastFrameTime = FPlatformTime::Seconds();
	return true;
}

void FEngineSession::LoadConfiguration()
{
	const FString Project = LocateProjectFolder(Options.ProjectDir);
	if (Project.IsEmpty()) Report("no project folder (one holding Config/DefaultEngine.ini) above the executable, in the project it was built from or above the working folder");
	else if (!IsProjectFolder(Project)) Report(ToUtf8(Project) + " holds no Config/DefaultEngine.ini");
	// The project folder comes first because the engine folder and the configuration paths below
	// are built from it. Without a project, the launch folder stands in.
	FPaths::SetProjectDir(Project.IsEmpty() ? FPaths::LaunchDir() : Project);
	FPaths::SetEngineDir(FPaths::ProjectDir() + TEXT("Engine/"));
	FPaths::SetSavedDir(Options.SavedDir);

	Impl->Config = std::make_unique<FConfigCacheIni>();
	GConfig = Impl->Config.get();
	GEngineIni = FPaths::ProjectConfigDir() + TEXT("DefaultEngine.ini");
	GGameIni = FPaths::ProjectConfigDir() + TEXT("DefaultGame.ini");
	GInputIni = FPaths::ProjectConfigDir() + TEXT("DefaultInput.ini");
	GGameUserSettingsIni = FPaths::ProjectSavedDir() + TEXT("Config/Linux/GameUserSettings.ini");
	// The input file's path is set above but the file is not loaded here. A missing file is
	// reported and start-up goes on.
	for (const FString* File : {&GEngineIni, &GGameIni})
	{
		if (IFileManager::Get().FileSize(**File) < 0) Report("missing configuration file " + ToUtf8(*File));
		GConfig->LoadFile(*File);
	}
	// Leftovers of a session killed mid-save; a live session's temporaries are locked and kept.
	for (const FString& Folder : {FPaths::GetPath(GGameUserSettingsIni), FPaths::ScreenShotDir()})
	{
		Tervalon::SafeFiles::RemoveLeftoverTemporaries(std::filesystem::path(ToUtf8(Folder)));
	}
	GConfig->LoadFile(GGameUserSettingsIni);
}

// Opens the viewport and connects the engine's global services to it. Returns false only through
// Refuse, after which everything has been torn down again.
bool FEngineSession::StartPlatform()
{
	using namespace Tervalon::Platform;
#if defined(TERVALON_WITH_SDL)
	Impl->Platform = Options.bNullRHI ? CreateNullPlatform(Options.ResX, Options.ResY) : CreateSdlPlatform();
#else
	if (!Options.bNullRHI) Report("built without a window backend; running as with -NullRHI");
	// Later code, such as the address handler and SetHeadless, asks this option whether the run is
	// headless, so it must match the platform really made.
	Options.bNullRHI = true;
	Impl->Platform = CreateNullPlatform(Options.ResX, Options.ResY);
#endif
	FViewportDesc Desc;
	Desc.Width = Options.ResX;
	Desc.Height = Options.ResY;
	Desc.bOffscreen = Options.bRenderOffscreen;
	std::string PlatformError;
	// A platform that was not created and one that failed to start take the same path; if neither
	// gave a message, "no backend" is used.
	if (!Impl->Platform || !Impl->Platform->Start(Desc, PlatformError))
	{
		return Refuse(1, "cannot open the viewport: " + (PlatformError.empty() ? std::string("no backend") : PlatformError));
	}
	IPlatform* Platform = Impl->Platform.get();
	TervalonText::SetBackend(Platform->GetTextBackend());
	GRHIGlobals.GpuInfo.AdapterName = FString(Platform->GetRenderer() ? Platform->GetRenderer()->AdapterName() : std::string("NullRHI"));
	GRHIGlobals.IsRHIInitialized = true;
	// Uses the size the platform reports after starting, which need not equal the requested ResX
	// and ResY.
	GEngine->GameViewport->SetViewportSize(FIntPoint(Platform->GetViewportWidth(), Platform->GetViewportHeight()));
	GEngine->GameViewport->SetFocus(Platform->HasFocus());
	TervalonEngineServices::SetHeadless(Options.bNullRHI);
	// This callback and the next capture this session, so Shutdown must remove them before the
	// object goes away.
	TervalonEngineServices::SetFrameReader([this](FImage& Out) {
		IRenderer* Renderer = Impl->Platform ? Impl->Platform->GetRenderer() : nullptr;
		return Impl->bFrameRendered && Renderer && Renderer->ReadFrame(Out);
	});
	TervalonSetLaunchUrlHandler([this](const FString& Address) {
		// Recorded before the headless check, so GetLaunchedUrls lists addresses from every kind
		// of run.
		LaunchedUrls.Add(Address);
		if (Options.bNullRHI || !Impl->Platform)
		{
			Report("headless run: not opening " + ToUtf8(Address));
			return;
		}
		Impl->Platform->LaunchURL(ToUtf8(Address));
	});
	return true;
}

// Spawns the game mode first, since it names the controller, pawn and HUD classes, then the three
// actors, and links them. A missing controller or HUD class falls back to the engine's base class;
// a missing pawn class means no pawn.
void FEngineSession::SpawnPlayers()
{
	FString ModePath;
	UClass* ModeClass = nullptr;
	if (GConfig->GetString(MapsSection, TEXT("GlobalDefaultGameMode"), ModePath, GEngineIni) && !ModePath.IsEmpty())
	{
		ModeClass = UClass::FindByPath(ModePath);
		// The path must name a class that exists, derives from the game mode base and can be
		// created. If any test fails, the base class is used, so a bad setting does not stop
		// start-up.
		if (!ModeClass || !ModeClass->IsChildOf(AGameModeBase::StaticClass()) || !ModeClass->CanCreate())
		{
			Report("no game mode class " + ToUtf8(ModePath) + "; using the engine's own");
			ModeClass = nullptr;
		}
	}
	else
	{
		Report("no GlobalDefaultGameMode in " + ToUtf8(GEngineIni) + "; using the engine's own");
	}
	AGameModeBase* Mode = World->SpawnActor<AGameModeBase>(ModeClass ? ModeClass : AGameModeBase::StaticClass());
	World->SetGameMode(Mode);
	UClass* ControllerClass = Mode && Mode->PlayerControllerClass ? Mode->PlayerControllerClass.Get() : APlayerController::StaticClass();
	Impl->Controller = World->SpawnActor<APlayerController>(ControllerClass);
	World->SetPlayerController(Impl->Controller);
	const TervalonLevel::FLevelInfo& Level = Impl->Level;
	// Built from rotation and location alone, so any scale on the player start is not passed to
	// the pawn.
	const FTransform Start(Level.PlayerStart.Rotator(), Level.PlayerStart.GetLocation());
	UClass* PawnClass = Mode && Mode->DefaultPawnClass ? Mode->DefaultPawnClass.Get() : nullptr;
	Impl->Pawn = PawnClass ? World->SpawnActor<APawn>(PawnClass, Start) : nullptr;
	if (!Impl->Pawn) Report("the game mode's pawn class cannot be made; no pawn");
	if (Impl->Controller && Impl->Pawn) Impl->Controller->Possess(Impl->Pawn);
	UClass* HudClass = Mode && Mode->HUDClass ? Mode->HUDClass.Get() : AHUD::StaticClass();
	Impl->Hud = World->SpawnActor<AHUD>(HudClass);
	if (Impl->Hud && Impl->Controller)
	{
		Impl->Hud->SetOwningPlayerController(Impl->Controller);
		Impl->Controller->SetHUD(Impl->Hud);
	}
}

// Queues the press; ApplyInput delivers it in the next frame, after platform events and the
// script's entries. Calls made between two frames keep their order.
void FEngineSession::PressKey(const FKey& Key)
{
	Impl->Manual.push_back({FScriptedInput::EAction::Down, Key, 0.0f});
}

void FEngineSession::ReleaseKey(const FKey& Key)
{
	Impl->Manual.push_back({FScriptedInput::EAction::Up, Key, 0.0f});
}

void FEngineSession::SetAxis(const FKey& Key, float Value)
{
	Impl->Manual.push_back({FScriptedInput::EAction::Axis, Key, Value});
}

void FEngineSession::RequestQuit()
{
	// The next TickFrame still runs its whole frame and ends the session afterwards.
	Impl->bQuitAfterFrame = true;
}

APlayerController* FEngineSession::GetPlayerController() const
{
	return World ? Impl->Controller.Get() : nullptr;
}

APawn* FEngineSession::GetPawn() const
{
	return World ? Impl->Pawn.Get() : nullptr;
}

AHUD* FEngineSession::GetHUD() const
{
	return World ? Impl->Hud.Get() : nullptr;
}

TArray<FString> FEngineSession::GetDrawnTexts() const
{
	TArray<FString> Texts;
	for (const FCanvasDrawItem& Item : LastCanvas)
	{
		if (Item.Kind == FCanvasDrawItem::EKind::Text) Texts.Add(Item.Text);
	}
	return Texts;
}

// Feeds one frame's input in a fixed order: platform events, then script entries for this frame,
// then input queued through PressKey, ReleaseKey and SetAxis. Quit requests just set a flag, so
// the rest of the frame still runs.
void FEngineSession::ApplyInput()
{
	using Tervalon::Platform::EEventType;
	FEngineInput& Input = FEngineInput::Get();
	Input.BeginFrame(World->GetTimeSeconds());
	std::vector<Tervalon::Platform::FEvent> Events;
	Impl->Platform->PollEvents(Events);
	for (const Tervalon::Platform::FEvent& Event : Events)
	{
		// Events without a key or with an unknown name map to Invalid, and the key and axis cases
		// below ignore them.
		const FKey Key = Event.Key.empty() ? EKeys::Invalid : EKeys::FindByName(FString(Event.Key));
		switch (Event.Type)
		{
		case EEventType::KeyDown: if (Key != EKeys::Invalid) Input.KeyDown(Key); break;
		case EEventType::KeyUp: if (Key != EKeys::Invalid) Input.KeyUp(Key); break;
		case EEventType::Axis: if (Key != EKeys::Invalid) Input.SetAxis(Key, Event.Value); break;
		case EEventType::Quit:
		case EEventType::WindowClose: Impl->bQuitAfterFrame = true; break;
		case EEventType::FocusGained: GEngine->GameViewport->SetFocus(true); break;
		case EEventType::FocusLost:
			GEngine->GameViewport->SetFocus(false);
			// A key let go while another window has focus may send no release here, so held keys
			// are released now rather than staying down.
			Input.ReleaseAll();
			break;
		case EEventType::Resized:
			// A resize with a zero side is ignored and the viewport keeps its last size.
			if (Event.Width > 0 && Event.Height > 0) GEngine->GameViewport->SetViewportSize(FIntPoint(Event.Width, Event.Height));
			break;
		}
	}
	std::vector<FScriptedInput> Scripted = Script.EventsFor(FrameIndex);
	Scripted.insert(Scripted.end(), Impl->Manual.begin(), Impl->Manual.end());
	// Emptied once copied, so each queued entry acts in one frame.
	Impl->Manual.clear();
	for (const FScriptedInput& Entry : Scripted)
	{
		switch (Entry.Action)
		{
		case FScriptedInput::EAction::Down: Input.KeyDown(Entry.Key); break;
		case FScriptedInput::EAction::Up: Input.KeyUp(Entry.Key); break;
		case FScriptedInput::EAction::Axis: Input.SetAxis(Entry.Key, Entry.Value); break;
		case FScriptedInput::EAction::Quit: Impl->bQuitAfterFrame = true; break;
		}
	}
}

void FEngineSession::RenderAndPresent()
{
	using namespace Tervalon::Platform;
	IPlatform& Platform = *Impl->Platform;
	const FIntPoint Size = GEngine->GameViewport->Viewport->GetSizeXY();
	TervalonRender::BuildScene(*World, Size, Impl->Level.Environment, Impl->Scene);
	TervalonRender::BuildCanvas(LastCanvas, Size, Impl->Canvas);
	IRenderer* Renderer = Platform.GetRenderer();
	// A platform without a renderer counts as not rendered, so no pixels are read back this frame.
	Impl->bFrameRendered = Renderer && Renderer->RenderFrame(Impl->Scene, Impl->Canvas);
	// Reported once per session object; a lasting failure would otherwise print a line every
	// frame.
	if (!Impl->bFrameRendered && !Impl->bRenderErrorReported)
	{
		Report("the renderer could not draw a frame");
		Impl->bRenderErrorReported = true;
	}
	// Runs even when nothing was drawn; the callback then returns false. Renderer is dereferenced
	// only when bFrameRendered is true, which implies it is not null.
	TervalonScreenshots::CompletePending([&](bool, FImage& Out) { return Impl->bFrameRendered && Renderer->ReadFrame(Out); });
	if (IAudioDevice* Audio = Platform.GetAudioDevice())
	{
		Impl->Voices.clear();
		for (UAudioComponent* Component : UAudioComponent::GetAllAudioComponents())
		{
			const USoundWave* Wave = Cast<USoundWave>(Component->GetSound());
			// The component list is process-wide, so components of other worlds are left out,
			// along with garbage, those not playing and those whose sound is not a wave.
			if (!Wave || !Component->IsPlaying() || Component->IsGarbage() || Component->GetWorld() != World.get()) continue;
			FAudioVoice Voice;
			Voice.Id = Component->GetSerialNumber();
			// Points into the wave's own array rather than copying the samples. TickFrame collects
			// garbage after this function has returned.
			Voice.Samples = Wave->GetSamples().GetData();
			Voice.SampleCount = static_cast<std::size_t>(Wave->GetSamples().Num());
			Voice.Channels = Wave->NumChannels;
			Voice.SampleRate = Wave->GetSampleRate();
			Voice.Volume = Component->GetEffectiveVolume();
			// Both pitches multiply: a component at 1.5 playing a wave at 0.5 gives 0.75.
			Voice.Pitch = Component->PitchMultiplier * Wave->Pitch;
			Voice.bLooping = Wave->IsLooping();
			Voice.bPaused = Component->IsPaused();
			Voice.PositionSeconds = Component->GetPlaybackSeconds();
			Impl->Voices.push_back(Voice);
		}
		// The full list is submitted each frame, even when empty, so a sound that stopped is
		// simply absent from it.
		Audio->Submit(Impl->Voices);
	}
	Platform.Present();
}

void FEngineSession::PaceFrame(double FrameStart)
{
	const FFramePacing Pacing = Impl->Pacer.Next(*Impl->Platform, GEngine ? GEngine->GetMaxFPS() : 0.0f, Options.FixedDeltaTime.has_value());
	if (Impl->Pacer.TakeRefusal())
	{
		Report("the display offers no vertical sync; frames are paced to " + std::to_string(static_cast<int>(UnsyncedPlayFps)) + " Hz instead");
	}
#if TERVALON_WITH_SDL
	Impl->Limiter.WaitForNextFrame(Pacing.ScheduleFps);
#else
	if (Pacing.ScheduleFps <= 0.0) return;
	// Sleeps for what is left of the frame: at 60 frames a second, about 16.7 ms, a frame that
	// took 10 ms sleeps about 6.7 ms. A frame that ran over does not sleep.
	const double Remaining = 1.0 / Pacing.ScheduleFps - (FPlatformTime::Seconds() - FrameStart);
	if (Remaining > 0.0) FPlatformProcess::Sleep(static_cast<float>(Remaining));
#endif
}

// Runs one frame in dependency order: input, world, HUD, then the picture and sound made from
// them. Returns false when the session is over, including on calls after that.
bool FEngineSession::TickFrame()
{
	if (!bRunning) return false;
	// Matters when the limit is 0: the session then ends without running a frame. Higher limits
	// are caught by the check after the frame.
	if (Options.ExitAfterFrames && FrameIndex >= *Options.ExitAfterFrames)
	{
		EndSession();
		return false;
	}
	const double FrameStart = FPlatformTime::Seconds();
	// Measured from frame start to frame start, so the pacing wait counts. The clamp limits a
	// stall: after 5 seconds the world advances by 1. A fixed step replaces this value and is not
	// clamped.
	const double Measured = std::clamp(FrameStart - LastFrameTime, 0.0, 1.0);
	LastFrameTime = FrameStart;
	const float DeltaSeconds = static_cast<float>(Options.FixedDeltaTime ? *Options.FixedDeltaTime : Measured);

	ApplyInput();
	World->AdvanceAudio(DeltaSeconds);
	World->TickActors(DeltaSeconds);
	if (AHUD* Hud = Impl->Hud.Get(); IsValid(Hud))
	{
		const FIntPoint Size = GEngine->GameViewport->Viewport->GetSizeXY();
		Hud->DrawFrame(Size.X, Size.Y);
		LastCanvas = Hud->Canvas ? Hud->Canvas->GetItems() : TArray<FCanvasDrawItem>();
	}
	Impl->HudLog.RecordFrame(FrameIndex, LastCanvas);
	RenderAndPresent();
	// Collected after rendering and audio, which still use this frame's objects.
	World->CollectGarbage();
	++FrameIndex;

	// Tested after the increment: with a limit of 3, frames 0, 1 and 2 run, and the call that ran
	// frame 2 ends the session without pacing.
	const bool bExitAfterFrames = Options.ExitAfterFrames && FrameIndex >= *Options.ExitAfterFrames;
	if (Impl->bQuitAfterFrame || bExitAfterFrames || FPlatformMisc::IsRequestingExit() || GStopRequested)
	{
		EndSession();
		return false;
	}
	PaceFrame(FrameStart);
	return true;
}

int FEngineSession::Run()
{
	while (TickFrame())
	{
	}
	return ExitCode;
}

// Ends play and frees the world. The world pointer is the guard, so a second call, or one before
// any world exists, does nothing.
void FEngineSession::EndSession()
{
	if (!World) return;
	// EndPlay runs while the player pointers and the play world are still set, so game code can
	// use them. Both are cleared before the world is destroyed, leaving no pointer to freed
	// memory.
	World->EndPlay(EEndPlayReason::Quit);
	LastCanvas.Reset();
	Impl->Controller = nullptr;
	Impl->Pawn = nullptr;
	Impl->Hud = nullptr;
	SetPlayWorld(nullptr);
	World.reset();
	Impl->HudLog.Close();
	bRunning = false;
}

// Undoes Start roughly in reverse. ExitCode, Error and the recorded addresses are kept for the
// caller to read.
void FEngineSession::Shutdown()
{
	EndSession();
	if (!bStarted) return;
	FModuleManager::Get().UnloadAll();
	TervalonObjects::FreeAllCollectables();
	// The callbacks and the text backend reach into the platform, so they are detached before it
	// shuts down.
	TervalonEngineServices::SetFrameReader(nullptr);
	TervalonSetLaunchUrlHandler(nullptr);
	TervalonText::SetBackend(nullptr);
	if (Impl->Platform) Impl->Platform->Shutdown();
	Impl->Platform.reset();
	Impl->Engine.reset();
	GEngine = nullptr;
	if (Impl->Config)
	{
		// Only the player's settings are ever written back; the project's files stay as shipped.
		Impl->Config->Flush(false, GGameUserSettingsIni);
		Impl->Config.reset();
	}
	GConfig = nullptr;
	FScreenshotRequest::Reset();
	FEngineInput::Get().ReleaseAll();
	Impl->Manual.clear();
	Impl->bQuitAfterFrame = false;
	Impl->bFrameRendered = false;
	Impl->Pacer.Reset();
	Impl->Level = TervalonLevel::FLevelInfo();
	// Allows Start to be called again on this object; the resets above keep queued input, a
	// pending quit and old level info out of the next session.
	bStarted = false;
}
