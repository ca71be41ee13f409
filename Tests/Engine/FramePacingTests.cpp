/*
 * Checks how a frame waits: by vertical sync, by a timed schedule, or not at all. The first test
 * runs a table through the plain decision function. The later ones call a pacer frame by frame
 * against a recording platform, since the pacer carries state between frames: the sync mode last
 * set and whether the display refused it. A refusal appears only after a call to Next has asked
 * for sync, and taking it clears it.
 */
#include "FramePacing.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using Tervalon::Platform::EVSync;

TEST(FramePacing, EachKindOfRunWaitsTheWayAPlayerExpects)
{
	struct FCase
	{
		const char* What;
		// Going by the cases below, the four inputs are a window, vertical sync switched off, the
		// cap in Hz and a fixed step. The expected pair is the sync mode and the schedule's rate,
		// where 0.0 means no timed wait.
		FFramePacingInputs Inputs;
		FFramePacing Expected;
	};
	const float NoCap = 0.0f;
	// The rows fix an order of precedence. A fixed step beats everything and never waits; next a
	// finite cap above zero sets the schedule with sync off; next a window uses vertical sync;
	// whatever remains runs at 60 Hz. So a window with a cap of -5 falls through to Adaptive, and
	// an offscreen run with an endless cap to 60.
	const FCase Cases[] = {
		{"window, no cap: vertical sync paces it", {true, false, NoCap, false}, {EVSync::Adaptive, 0.0}},
		{"window, 40 Hz preset: the schedule holds the cap exactly", {true, false, 40.0f, false}, {EVSync::Off, 40.0}},
		{"window without vertical sync: paced like offscreen", {true, true, NoCap, false}, {EVSync::Off, 60.0}},
		{"window without vertical sync, capped", {true, true, 40.0f, false}, {EVSync::Off, 40.0}},
		{"offscreen, no cap: 60 Hz, not flat out", {false, false, NoCap, false}, {EVSync::Off, 60.0}},
		{"offscreen, capped", {false, false, 40.0f, false}, {EVSync::Off, 40.0}},
		{"offscreen, a cap above 60 holds", {false, false, 144.0f, false}, {EVSync::Off, 144.0}},
		{"fixed step in a window never waits", {true, false, NoCap, true}, {EVSync::Off, 0.0}},
		{"fixed step ignores the cap", {true, false, 40.0f, true}, {EVSync::Off, 0.0}},
		{"fixed step offscreen never waits", {false, false, NoCap, true}, {EVSync::Off, 0.0}},
		{"a negative cap is no cap", {true, false, -5.0f, false}, {EVSync::Adaptive, 0.0}},
		{"an endless cap is no cap", {false, false, std::numeric_limits<float>::infinity(), false}, {EVSync::Off, 60.0}},
		{"a cap that is not a number is no cap", {true, false, std::numeric_limits<float>::quiet_NaN(), false}, {EVSync::Adaptive, 0.0}},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(ChooseFramePacing(Case.Inputs), Case.Expected) << Case.What;
	}
}

namespace
{
// A platform that records what Present was asked to wait for, and can refuse vertical sync.
class FSyncRecorder final : public Tervalon::Platform::IPlatform
{
public:
	FSyncRecorder(bool bInWindow, bool bInOffersVSync) : bWindow(bInWindow), bOffersVSync(bInOffersVSync) {}
	bool HasDisplay() const override { return bWindow; }
	EVSync SetVSync(EVSync Wanted) override
	{
		// Recorded before the answer is chosen, so a refused request counts as asked too.
		Asked.push_back(Wanted);
		// Returning Off for a wanted mode is how this platform refuses.
		return bOffersVSync ? Wanted : EVSync::Off;
	}
	bool Start(const Tervalon::Platform::FViewportDesc&, std::string&) override { return true; }
	void PollEvents(std::vector<Tervalon::Platform::FEvent>&) override {}
	Tervalon::Platform::IRenderer* GetRenderer() override { return nullptr; }
	Tervalon::Platform::ITextBackend* GetTextBackend() override { return nullptr; }
	Tervalon::Platform::IAudioDevice* GetAudioDevice() override { return nullptr; }
	void Present() override {}
	int GetViewportWidth() const override { return 1; }
	int GetViewportHeight() const override { return 1; }
	bool HasFocus() const override { return true; }
	void LaunchURL(const std::string&) override {}
	void Shutdown() override {}

	std::vector<EVSync> Asked;

private:
	bool bWindow;
	bool bOffersVSync;
};
}

TEST(FramePacer, VerticalSyncFollowsTheCapWhenItChangesAtRunTime)
{
	FSyncRecorder Window(true, true);
	FFramePacer Pacer;
	EXPECT_EQ(Pacer.Next(Window, 0.0f, false), (FFramePacing{EVSync::Adaptive, 0.0}));
	// A second frame with the same cap must add nothing to Asked.
	Pacer.Next(Window, 0.0f, false);
	EXPECT_EQ(Pacer.Next(Window, 40.0f, false), (FFramePacing{EVSync::Off, 40.0})) << "the 40 Hz preset switched on";
	Pacer.Next(Window, 40.0f, false);
	EXPECT_EQ(Pacer.Next(Window, 0.0f, false), (FFramePacing{EVSync::Adaptive, 0.0})) << "and off again";
	// Five calls to Next leave three requests, one for each change of mode.
	EXPECT_EQ(Window.Asked, (std::vector<EVSync>{EVSync::Adaptive, EVSync::Off, EVSync::Adaptive})) << "asked only on a change";
	EXPECT_FALSE(Pacer.TakeRefusal());
}

TEST(FramePacer, ADisplayWithoutVerticalSyncIsPacedOnTheScheduleAndNotAskedAgain)
{
	FSyncRecorder Window(true, false);
	FFramePacer Pacer;
	// The refused window falls back to the 60 Hz that an offscreen run gets.
	EXPECT_EQ(Pacer.Next(Window, 0.0f, false), (FFramePacing{EVSync::Off, 60.0}));
	EXPECT_TRUE(Pacer.TakeRefusal());
	EXPECT_FALSE(Pacer.TakeRefusal()) << "reported once";
	Pacer.Next(Window, 40.0f, false);
	// Going through a cap and back would normally ask for Adaptive again; the single entry below
	// shows that the refusal is remembered even after it was taken. Off is not requested for the
	// cap either, as sync is already off.
	EXPECT_EQ(Pacer.Next(Window, 0.0f, false), (FFramePacing{EVSync::Off, 60.0}));
	EXPECT_EQ(Window.Asked, std::vector<EVSync>{EVSync::Adaptive});
}

TEST(FramePacer, FixedStepAndOffscreenRunsNeverAskForVerticalSync)
{
	// The offscreen platform would grant sync, so its 60 Hz comes from having no display and not
	// from a refusal.
	FSyncRecorder Window(true, true), Offscreen(false, true);
	FFramePacer WindowPacer, OffscreenPacer;
	EXPECT_EQ(WindowPacer.Next(Window, 0.0f, true), (FFramePacing{EVSync::Off, 0.0}));
	EXPECT_EQ(OffscreenPacer.Next(Offscreen, 0.0f, false), (FFramePacing{EVSync::Off, 60.0}));
	// Not even Off is requested: a new pacer takes sync to be off already.
	EXPECT_TRUE(Window.Asked.empty());
	EXPECT_TRUE(Offscreen.Asked.empty());
}
