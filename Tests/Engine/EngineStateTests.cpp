/*
 * Checks engine-wide settings (culture, quality levels, console variables) and the playback state
 * of an audio component. Culture and quality levels belong to the whole process, so their tests
 * save the current value first and put it back at the end. The audio tests share a fixture with
 * two seconds of silence and move time forward by calling AdvanceAudio, so they do not depend on
 * real time.
 */
#include "Components/AudioComponent.h"
#include "HAL/IConsoleManager.h"
#include "Internationalization/Internationalization.h"
#include "Scalability.h"
#include "Sound/SoundWave.h"

#include <gtest/gtest.h>

// The encoding and modifier after the dot are dropped and the underscore becomes a hyphen. The "C"
// and "POSIX" locales and an empty string name no language and fall back to "en".
TEST(CultureNames, LocalesMapToCultureNames)
{
	const std::pair<const TCHAR*, const char*> Cases[] = {
		{TEXT("de_DE.UTF-8"), "de-DE"}, {TEXT("pt_BR.utf8@x"), "pt-BR"}, {TEXT("C"), "en"}, {TEXT("POSIX"), "en"},
		{TEXT("C.UTF-8"), "en"}, {TEXT(""), "en"}, {TEXT("fi"), "fi"},
	};
	for (const auto& [Locale, Culture] : Cases)
	{
		EXPECT_EQ(std::string(Culture), ToUtf8(FInternationalization::CultureFromLocale(Locale))) << ToUtf8(FString(Locale));
	}
}

TEST(CultureNames, TheGameLanguagesAreAcceptedAndNonsenseLeavesTheCulture)
{
	FInternationalization& Culture = FInternationalization::Get();
	const FString Before = Culture.GetCurrentCulture()->GetName();
	// "fi" has to stay last in this list, because the loop over bad names expects it to be the
	// culture still in force.
	for (const TCHAR* Name : {TEXT("en"), TEXT("zh-Hans"), TEXT("de"), TEXT("ja"), TEXT("ko"), TEXT("pl"), TEXT("fr"), TEXT("es"),
			 TEXT("pt-BR"), TEXT("uk"), TEXT("et"), TEXT("fi")})
	{
		ASSERT_TRUE(Culture.SetCurrentCulture(Name)) << ToUtf8(FString(Name));
		EXPECT_EQ(ToUtf8(FString(Name)), ToUtf8(Culture.GetCurrentCulture()->GetName()));
	}
	for (const TCHAR* Bad : {TEXT(""), TEXT("xx-YY"), TEXT("de DE"), TEXT("-de"), TEXT("../en")})
	{
		EXPECT_FALSE(Culture.SetCurrentCulture(Bad)) << ToUtf8(FString(Bad));
		EXPECT_EQ("fi", ToUtf8(Culture.GetCurrentCulture()->GetName()));
	}
	Culture.SetCurrentCulture(Before);
}

TEST(QualityLevels, RoundTripExactlyAndClampOnlyOutOfRangeValues)
{
	const Scalability::FQualityLevels Saved = Scalability::GetQualityLevels();
	Scalability::FQualityLevels Portable = Saved;
	Portable.SetFromSingleQualityLevel(1);
	EXPECT_EQ(1, Portable.GetSingleQualityLevel());
	EXPECT_FLOAT_EQ(71.0f, Portable.ResolutionQuality);
	// One group now differs from the others, so no single level describes the set and
	// GetSingleQualityLevel returns -1.
	Portable.ShadowQuality = 2;
	Scalability::SetQualityLevels(Portable, false);
	EXPECT_TRUE(Scalability::GetQualityLevels() == Portable);
	EXPECT_EQ(-1, Scalability::GetQualityLevels().GetSingleQualityLevel());
	Scalability::FQualityLevels Wild = Portable;
	// Both values lie outside their ranges: 9 is lowered to 4 and 0 is raised to 10. The in-range
	// set above came back unchanged.
	Wild.TextureQuality = 9;
	Wild.ResolutionQuality = 0.0f;
	Scalability::SetQualityLevels(Wild);
	EXPECT_EQ(4, Scalability::GetQualityLevels().TextureQuality);
	EXPECT_FLOAT_EQ(10.0f, Scalability::GetQualityLevels().ResolutionQuality);
	Scalability::SetQualityLevels(Saved);
	EXPECT_TRUE(Scalability::GetQualityLevels() == Saved);
}

TEST(ConsoleVariables, FindIgnoresCaseAndUnknownNamesAreNull)
{
	IConsoleManager::Get().RegisterConsoleVariable(TEXT("t.Engine.Test"), 3, TEXT("test"));
	IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("T.ENGINE.TEST"));
	ASSERT_TRUE(Variable);
	EXPECT_EQ(3, Variable->GetInt());
	Variable->Set(TEXT("5"));
	// Looks the variable up again, which shows that Set changed the registered variable and that
	// its text was read as a number.
	EXPECT_EQ(5, IConsoleManager::Get().FindConsoleVariable(TEXT("t.Engine.Test"))->GetInt());
	EXPECT_EQ(nullptr, IConsoleManager::Get().FindConsoleVariable(TEXT("t.Engine.Missing")));
}

class AudioStateTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		TArray<int16> Samples;
		// 44100 * 2 mono samples at 44100 Hz make exactly two seconds, the length the end and wrap
		// times below rely on.
		Samples.SetNumZeroed(44100 * 2);
		Wave.SetPcm(44100, 1, std::move(Samples));
		Audio.SetSound(&Wave);
	}
	// Declared before Audio and so destroyed after it, since Audio is given a pointer to this
	// wave.
	USoundWave Wave;
	UAudioComponent Audio;
};

// Halfway through a one-second fade to 0.8 the volume is 0.4. An adjustment over zero seconds
// applies at once. The steps add up to 1.25 s, less than the wave's two seconds, so the stop at
// the end comes from the fade.
TEST_F(AudioStateTest, FadesRunOnTheGameClock)
{
	Audio.FadeIn(1.0f, 0.8f);
	EXPECT_TRUE(Audio.IsPlaying());
	EXPECT_FLOAT_EQ(0.0f, Audio.GetEffectiveVolume());
	Audio.AdvanceAudio(0.5f);
	EXPECT_FLOAT_EQ(0.4f, Audio.GetEffectiveVolume());
	Audio.AdvanceAudio(0.5f);
	EXPECT_FLOAT_EQ(0.8f, Audio.GetEffectiveVolume());
	Audio.AdjustVolume(0.0f, 0.3f);
	EXPECT_FLOAT_EQ(0.3f, Audio.GetEffectiveVolume());
	Audio.FadeOut(0.25f, 0.0f);
	Audio.AdvanceAudio(0.2f);
	EXPECT_TRUE(Audio.IsPlaying());
	Audio.AdvanceAudio(0.05f);
	EXPECT_FALSE(Audio.IsPlaying()) << "a fade-out stops the sound at its end";
}

// Starting at 1.5 s, 0.4 s more reaches 1.9 and still plays, while another 0.2 passes the end at
// 2.0. With looping on, 1.5 + 1.0 = 2.5 wraps to 0.5.
TEST_F(AudioStateTest, OneShotsEndAndLoopsWrap)
{
	Audio.Play(1.5f);
	Audio.AdvanceAudio(0.4f);
	EXPECT_TRUE(Audio.IsPlaying());
	Audio.AdvanceAudio(0.2f);
	EXPECT_FALSE(Audio.IsPlaying());
	Wave.bLooping = true;
	Audio.Play(1.5f);
	Audio.AdvanceAudio(1.0f);
	EXPECT_TRUE(Audio.IsPlaying());
	EXPECT_NEAR(0.5, Audio.GetPlaybackSeconds(), 1e-6);
	Audio.AdvanceAudio(0.0f);
	EXPECT_NEAR(0.5, Audio.GetPlaybackSeconds(), 1e-6) << "a frame of zero time changes nothing";
}
