// The language column chosen from a culture name, and labels following the engine's culture.
#include "HarbourUI.h"

#include "Internationalization/Internationalization.h"

#include "HarbourLabels.h"

#include <gtest/gtest.h>

namespace
{
struct CultureCase
{
	const char* Name;
	int Column;
	// GoogleTest finds this by argument-dependent lookup, so a failing case is listed by its
	// quoted culture name instead of as raw bytes.
	friend void PrintTo(const CultureCase& Case, std::ostream* Out) { *Out << '"' << Case.Name << '"'; }
};

class CultureColumnOfName : public testing::TestWithParam<CultureCase>
{
};

// Restores the engine's culture after a test that switches it.
class CultureScope
{
public:
	// Takes the name of the culture in force now, so the scope has to be constructed before the
	// test's first SetCurrentCulture. The destructor puts it back even when an ASSERT leaves the
	// test early.
	CultureScope()
		: Saved(FInternationalization::Get().GetCurrentCulture()->GetName())
	{
	}
	~CultureScope() { FInternationalization::Get().SetCurrentCulture(Saved); }

private:
	FString Saved;
};
}

TEST_P(CultureColumnOfName, MatchesACodeOrACodeWithARegion)
{
	EXPECT_EQ(HarbourUI::CultureColumnOf(FString(GetParam().Name)), GetParam().Column) << GetParam().Name;
}

// A code matches whole or up to a hyphen and in either case, so "DE" and "de-DE" both give 2,
// while "fil" is not taken for "fi" and "de_DE" with its underscore falls back to 0. Chinese needs
// the Hans script: "zh-CN" alone stays at 0. Portuguese needs the BR region.
INSTANTIATE_TEST_SUITE_P(Cultures, CultureColumnOfName,
	testing::Values(CultureCase{"de-DE", 2}, CultureCase{"DE", 2}, CultureCase{"de", 2}, CultureCase{"zh-Hans-CN", 1},
		CultureCase{"zh-hans", 1}, CultureCase{"zh-CN", 0}, CultureCase{"zh", 0}, CultureCase{"zh-Hant", 0},
		CultureCase{"pt-BR", 8}, CultureCase{"pt-PT", 0}, CultureCase{"pt", 0}, CultureCase{"es-419", 7},
		CultureCase{"fil", 0}, CultureCase{"fi", 11}, CultureCase{"fi-FI", 11}, CultureCase{"en-GB", 0},
		CultureCase{"", 0}, CultureCase{"uk-UA", 9}, CultureCase{"et", 10}, CultureCase{"ko-KR", 4},
		CultureCase{"ja", 3}, CultureCase{"pl", 5}, CultureCase{"fr-CA", 6}, CultureCase{"de_DE", 0}));

TEST(Labels, EnglishColumnAndUnknownKeys)
{
	CultureScope Scope;
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("en-US")));
	EXPECT_EQ(HarbourUI::CultureColumn(), 0);
	// FString's == ignores case, so the comparisons ask for CaseSensitive to tell the label from a
	// differently cased one.
	EXPECT_TRUE(HarbourUI::Label("MENU_START").Equals(TEXT("Start"), ESearchCase::CaseSensitive));
	// Keys are matched by exact case, and a key with no row comes back as its own text.
	EXPECT_TRUE(HarbourUI::Label("menu_start").Equals(TEXT("menu_start"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(HarbourUI::Label("NOT_A_LABEL").Equals(TEXT("NOT_A_LABEL"), ESearchCase::CaseSensitive));
}

TEST(Labels, FollowTheCultureOnTheNextCall)
{
	CultureScope Scope;
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("en")));
	EXPECT_TRUE(HarbourUI::Label("HARBOUR_WATERFRONT").Equals(TEXT("Waterfront"), ESearchCase::CaseSensitive));
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("fi")));
	EXPECT_TRUE(HarbourUI::Label("HARBOUR_WATERFRONT").Equals(TEXT("Ranta"), ESearchCase::CaseSensitive));
	// The placeholder must come back unfilled, since Label only looks the text up.
	EXPECT_TRUE(HarbourUI::Label("SET_HUD_SCALE").Equals(FString("HUD-mittakaava: {0}%"), ESearchCase::CaseSensitive));
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("zh-Hans")));
	EXPECT_TRUE(HarbourUI::Label("SET_HUD_SCALE").Equals(FString("平视显示器缩放：{0}%"), ESearchCase::CaseSensitive));
}

TEST(Labels, LanguageCodesAreTheirOwnColumns)
{
	for (int Column = 0; Column < 12; ++Column)
	{
		EXPECT_EQ(HarbourUI::CultureColumnOf(HarbourUI::Languages[Column]), Column) << Column;
	}
}

TEST(Labels, EveryRowReadsBackUnchangedThroughTheEngineInItsLanguage)
{
	CultureScope Scope;
	for (int Column = 0; Column < 12; ++Column)
	{
		ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(HarbourUI::Languages[Column])) << Column;
		for (const Tervalon::Harbour::HarbourLabelRow& Row : Tervalon::Harbour::HarbourLabelRows())
		{
			const FString Text = HarbourUI::Label(Row.Key);
			// The converted text lives until the end of the full statement, long enough for the
			// comparison made inside it.
			EXPECT_STREQ(TCHAR_TO_UTF8(*Text), Row.Text[Column]) << Row.Key << " in column " << Column;
		}
	}
}

TEST(Labels, StopAndStepKeysAreInTheTable)
{
	for (const char* Key : HarbourUI::Landmarks)
	{
		// Both sides are character pointers, so this compares addresses: it fails when the lookup
		// hands back the very key it was given.
		EXPECT_NE(Tervalon::Harbour::HarbourLabel(Key, 0), Key) << Key;
	}
	for (const char* Key : HarbourUI::RouteSteps)
	{
		EXPECT_NE(Tervalon::Harbour::HarbourLabel(Key, 0), Key) << Key;
	}
	EXPECT_STREQ(Tervalon::Harbour::HarbourLabel(HarbourUI::Landmarks[0], 0), "Waterfront");
	EXPECT_STREQ(Tervalon::Harbour::HarbourLabel(HarbourUI::RouteSteps[3], 0), "Supplies delivered. Passenger ashore.");
}
