/*
 * Implements FString over a std::u16string, so lengths and positions count UTF-16 units, not
 * characters. Narrow text enters as UTF-8 through TervalonFromUtf8. Substring search, prefix and
 * suffix tests and replacement share one matcher that compares unit by unit, while the cutting and
 * trimming methods come down to Left, Right and Mid, which clamp out-of-range counts instead of
 * failing.
 */
#include "Containers/UnrealString.h"

#include <charconv>

// A null pointer gives an empty string.
FString::FString(const ANSICHAR* Text) : Data(Text ? TervalonFromUtf8(Text) : std::u16string())
{
}

FString::FString(const std::string& Utf8) : Data(TervalonFromUtf8(Utf8))
{
}

namespace
{
bool SameChar(TCHAR A, TCHAR B, ESearchCase::Type SearchCase)
{
	return SearchCase == ESearchCase::CaseSensitive ? A == B : FChar::ToLower(A) == FChar::ToLower(B);
}

// Does no bounds check: the caller must make sure At + SubLen stays within Data. A SubLen of 0
// matches at any position.
bool MatchesAt(const std::u16string& Data, int32 At, const TCHAR* Sub, int32 SubLen, ESearchCase::Type SearchCase)
{
	for (int32 K = 0; K < SubLen; ++K)
	{
		if (!SameChar(Data[At + K], Sub[K], SearchCase)) return false;
	}
	return true;
}
}

void FString::AppendInt(int32 Value)
{
	*this += FromInt(Value);
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
	return Compare(Other, SearchCase) == 0;
}

int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
	return SearchCase == ESearchCase::CaseSensitive ? FCString::Strcmp(**this, *Other) : FCString::Stricmp(**this, *Other);
}

// Returns the unit index of the match or INDEX_NONE. An empty SubStr matches at the first position
// tried.
int32 FString::Find(const TCHAR* SubStr, ESearchCase::Type SearchCase, ESearchDir::Type Dir, int32 StartPosition) const
{
	if (!SubStr) return INDEX_NONE;
	const int32 SubLen = FCString::Strlen(SubStr);
	// Last is the highest index where SubStr still fits. It is negative when SubStr is longer than
	// the string, so neither loop below runs.
	const int32 Last = Len() - SubLen;
	if (Dir == ESearchDir::FromStart)
	{
		for (int32 I = StartPosition == INDEX_NONE ? 0 : std::max(StartPosition, 0); I <= Last; ++I)
		{
			if (MatchesAt(Data, I, SubStr, SubLen, SearchCase)) return I;
		}
		return INDEX_NONE;
	}
	// Searching backwards, StartPosition bounds the end of the match, not its start. For "abcabc",
	// "abc" and StartPosition 5, First is min(5 - 3, 3) = 2, so the match at 3 is passed over and
	// 0 is returned.
	int32 First = StartPosition == INDEX_NONE ? Last : std::min(StartPosition - SubLen, Last);
	for (int32 I = First; I >= 0; --I)
	{
		if (MatchesAt(Data, I, SubStr, SubLen, SearchCase)) return I;
	}
	return INDEX_NONE;
}

// Index is written on failure too, as INDEX_NONE.
bool FString::FindChar(TCHAR Char, int32& Index) const
{
	const auto Pos = Data.find(Char);
	Index = Pos == std::u16string::npos ? INDEX_NONE : static_cast<int32>(Pos);
	return Index != INDEX_NONE;
}

bool FString::FindLastChar(TCHAR Char, int32& Index) const
{
	const auto Pos = Data.rfind(Char);
	Index = Pos == std::u16string::npos ? INDEX_NONE : static_cast<int32>(Pos);
	return Index != INDEX_NONE;
}

bool FString::StartsWith(const TCHAR* Prefix, ESearchCase::Type SearchCase) const
{
	const int32 N = FCString::Strlen(Prefix);
	return N <= Len() && MatchesAt(Data, 0, Prefix, N, SearchCase);
}

bool FString::EndsWith(const TCHAR* Suffix, ESearchCase::Type SearchCase) const
{
	const int32 N = FCString::Strlen(Suffix);
	return N <= Len() && MatchesAt(Data, Len() - N, Suffix, N, SearchCase);
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) const
{
	FString Copy(*this);
	Copy.ReplaceInline(From, To, SearchCase);
	return Copy;
}

// Scans the old text once and builds the result apart, so replaced text is never searched again
// and a To that contains From cannot loop. Matches do not overlap: "aaa" with From "aa" has one
// match at 0, then the last "a" is copied.
int32 FString::ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase)
{
	const int32 FromLen = FCString::Strlen(From);
	if (FromLen == 0) return 0;
	std::u16string Out;
	int32 Count = 0;
	int32 I = 0;
	while (I < Len())
	{
		if (I + FromLen <= Len() && MatchesAt(Data, I, From, FromLen, SearchCase))
		{
			// A null To deletes the matches.
			Out += To ? To : u"";
			I += FromLen;
			++Count;
		}
		else
		{
			Out.push_back(Data[I++]);
		}
	}
	// Data changes only after the scan, so From and To may point into this string.
	Data = std::move(Out);
	return Count;
}

FString FString::Left(int32 Count) const
{
	return FString(Data.substr(0, std::clamp(Count, 0, Len())));
}

// Chopping more than the length gives a negative count, which Left clamps to an empty result: for
// "abc", LeftChop(5) calls Left(-2).
FString FString::LeftChop(int32 Count) const
{
	return Left(Len() - std::max(Count, 0));
}

FString FString::Right(int32 Count) const
{
	const int32 N = std::clamp(Count, 0, Len());
	return FString(Data.substr(Len() - N));
}

FString FString::RightChop(int32 Count) const
{
	return Right(Len() - std::max(Count, 0));
}

// A negative Start still uses up Count: Mid(-2, 5) ends at 3 and returns the first three units.
FString FString::Mid(int32 Start, int32 Count) const
{
	const int32 From = std::clamp(Start, 0, Len());
	// The sum is made in 64 bits because Start plus a very large Count would overflow int32.
	const int64 End = std::min<int64>(int64(Start) + Count, Len());
	if (End <= From) return FString();
	return FString(Data.substr(From, static_cast<std::size_t>(End - From)));
}

FString FString::ToUpper() const
{
	FString Out(*this);
	for (TCHAR& C : Out.Data) C = FChar::ToUpper(C);
	return Out;
}

FString FString::ToLower() const
{
	FString Out(*this);
	for (TCHAR& C : Out.Data) C = FChar::ToLower(C);
	return Out;
}

FString FString::TrimStart() const
{
	int32 I = 0;
	while (I < Len() && FChar::IsWhitespace(Data[I])) ++I;
	return RightChop(I);
}

FString FString::TrimEnd() const
{
	int32 N = Len();
	while (N > 0 && FChar::IsWhitespace(Data[N - 1])) --N;
	return Left(N);
}

FString FString::TrimStartAndEnd() const
{
	return TrimStart().TrimEnd();
}

// Leaves both outputs untouched when InS is not found; either pointer may be null.
bool FString::Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase, ESearchDir::Type Dir) const
{
	const int32 At = Find(*InS, SearchCase, Dir);
	if (At == INDEX_NONE) return false;
	if (LeftS) *LeftS = Left(At);
	if (RightS) *RightS = Mid(At + InS.Len());
	return true;
}

// Cuts at each delimiter, matching case. With bCullEmpty false, "a,,b" gives "a", "" and "b"; with
// it true, the middle part is dropped.
int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty) const
{
	OutArray.Reset();
	const int32 DelimLen = FCString::Strlen(Delimiter);
	// An empty delimiter would never advance Start, so the whole string becomes the one part.
	if (DelimLen == 0)
	{
		if (!IsEmpty() || !bCullEmpty) OutArray.Add(*this);
		return OutArray.Num();
	}
	int32 Start = 0;
	for (;;)
	{
		const int32 At = Find(Delimiter, ESearchCase::CaseSensitive, ESearchDir::FromStart, Start);
		const FString Part = At == INDEX_NONE ? Mid(Start) : Mid(Start, At - Start);
		if (!Part.IsEmpty() || !bCullEmpty) OutArray.Add(Part);
		if (At == INDEX_NONE) break;
		Start = At + DelimLen;
	}
	return OutArray.Num();
}

int32 FString::ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty) const
{
	OutArray.Reset();
	FString Line;
	for (TCHAR C : Data)
	{
		if (C == u'\n' || C == u'\r')
		{
			if (!Line.IsEmpty() || !bCullEmpty) OutArray.Add(Line);
			Line.Empty();
		}
		else
		{
			Line += C;
		}
	}
	// Text after the last line break counts as a line only if there is some, so a closing break
	// adds no extra entry.
	if (!Line.IsEmpty()) OutArray.Add(Line);
	return OutArray.Num();
}

FString FString::FromInt(int32 Value)
{
	char Buffer[16];
	const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
	// to_chars writes no terminator, so the end comes from Result.ptr. The longest value,
	// -2147483648, takes 11 of the 16 chars.
	return FString(std::string(Buffer, Result.ptr));
}

FString FString::SanitizeFloat(double Value, int32 MinFractionalDigits)
{
	char Buffer[64];
	const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
	std::string Text(Buffer, Result.ptr);
	// Only text that reads as a whole number gets a fraction: 3.0 prints as "3" and becomes "3.00"
	// for two digits. The "e" spots exponents and the "n" spots both "inf" and "nan".
	if (Text.find_first_of(".en") == std::string::npos && MinFractionalDigits > 0)
	{
		Text += "." + std::string(MinFractionalDigits, '0');
	}
	return FString(Text);
}

FString FString::Join(const TArray<FString>& Parts, const TCHAR* Separator)
{
	FString Out;
	for (int32 I = 0; I < Parts.Num(); ++I)
	{
		if (I > 0) Out += Separator;
		Out += Parts[I];
	}
	return Out;
}

// Joins with a single slash: "a" and "b", "a/" and "b", or "a/" and "/b" all give "a/b". An empty
// left side returns Other unchanged, and an empty Other gives this path with a closing slash.
FString FString::PathJoin(const TCHAR* Other) const
{
	FString Right(Other);
	if (IsEmpty()) return Right;
	if (Right.IsEmpty()) return EndsWith(u"/") ? *this : *this + u"/";
	const bool bLeftSlash = Data.back() == u'/';
	const bool bRightSlash = Right.Data.front() == u'/';
	if (bLeftSlash && bRightSlash) return *this + Right.RightChop(1);
	if (bLeftSlash || bRightSlash) return *this + Right;
	return *this + u"/" + Right;
}

uint32 GetTypeHash(const FString& Text)
{
	// FNV-1a over lower-cased units, so equal-ignoring-case strings hash alike.
	uint32 Hash = 2166136261u;
	for (TCHAR C : Text.Native())
	{
		Hash = (Hash ^ FChar::ToLower(C)) * 16777619u;
	}
	return Hash;
}
