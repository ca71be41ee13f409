// FString: the engine's UTF-16 string, with locale-independent formatting.
#pragma once

#include "CoreTypes.h"
#include "Misc/CString.h"
#include "Containers/Array.h"

#include <compare>
#include <string>
#include <string_view>
#include <type_traits>

namespace ESearchCase
{
// Holds text as UTF-16 code units in a std::u16string and adds the engine's searching, joining,
// comparing and formatting. Many FString overloads just unwrap their argument to a TCHAR pointer
// and forward to the pointer version. Printf captures its arguments by type in FStringFormatArg
// and hands the array to FormatCaptured. ToUtf8 and FromUtf8 cross to narrow text and back, and
// the std::hash specialisation lets an FString be a TMap or TSet key.
enum Type
{
	CaseSensitive,
	IgnoreCase,
};
}

namespace ESearchDir
{
enum Type
{
	FromStart,
	FromEnd,
};
}

// One argument of FString::Printf, captured with its type so formatting stays safe.
struct FStringFormatArg
{
	// Tells which one of the value fields below is filled; the others keep their defaults.
	enum class EKind
	{
		Signed,
		Unsigned,
		Double,
		Text,
		Utf8,
		Pointer,
	};
	EKind Kind = EKind::Signed;
	int64 Signed = 0;
	uint64 Unsigned = 0;
	double Double = 0.0;
	// The text and pointer fields borrow the caller's memory, so an argument must be used while
	// its source is still alive.
	const TCHAR* Text = nullptr;
	const char* Utf8 = nullptr;
	const void* Pointer = nullptr;

	// Picks the kind at compile time from the decayed type. Decay turns a literal such as
	// TEXT("abc") into a plain TCHAR*, which is why the text branches accept both the const and
	// the non-const pointer.
	template <typename T>
	static FStringFormatArg From(const T& Value)
	{
		FStringFormatArg Arg;
		using D = std::decay_t<T>;
		// Must come before the integer branches: bool is an unsigned integral type and would
		// otherwise be captured as Unsigned.
		if constexpr (std::is_same_v<D, bool>)
		{
			Arg.Kind = EKind::Signed;
			Arg.Signed = Value ? 1 : 0;
		}
		else if constexpr (std::is_same_v<D, const TCHAR*> || std::is_same_v<D, TCHAR*>)
		{
			Arg.Kind = EKind::Text;
			Arg.Text = Value;
		}
		else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>)
		{
			Arg.Kind = EKind::Utf8;
			Arg.Utf8 = Value;
		}
		else if constexpr (std::is_same_v<D, TCHAR> || std::is_same_v<D, char32_t>)
		{
			// A character is stored as its code value, so TEXT('A') becomes 65.
			Arg.Kind = EKind::Unsigned;
			Arg.Unsigned = static_cast<uint64>(Value);
		}
		else if constexpr (std::is_enum_v<D>)
		{
			// A scoped enum does not convert to a number by itself, hence the cast.
			Arg.Kind = EKind::Signed;
			Arg.Signed = static_cast<int64>(Value);
		}
		else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>)
		{
			Arg.Kind = EKind::Signed;
			Arg.Signed = Value;
		}
		else if constexpr (std::is_integral_v<D>)
		{
			Arg.Kind = EKind::Unsigned;
			Arg.Unsigned = Value;
		}
		else if constexpr (std::is_floating_point_v<D>)
		{
			Arg.Kind = EKind::Double;
			Arg.Double = static_cast<double>(Value);
		}
		else if constexpr (std::is_pointer_v<D>)
		{
			// Takes the pointers left over after the text branches, so the address is captured and
			// not what it points to.
			Arg.Kind = EKind::Pointer;
			Arg.Pointer = Value;
		}
		else
		{
			// The condition is already false in this branch, but it depends on D, so it fires only
			// when an unsupported type is really passed, such as an FString without the star.
			static_assert(std::is_pointer_v<D>, "FString::Printf takes numbers, TCHAR* text (use *String) and pointers");
		}
		return Arg;
	}
};

// Positions and lengths are int32 counts of UTF-16 code units, so a character outside the basic
// plane takes two. The index operators do no bounds check; IsValidIndex is the test to make first.
class FString
{
public:
	using ElementType = TCHAR;

	FString() = default;
	// Null becomes an empty string, because std::u16string cannot be built from a null pointer.
	FString(const TCHAR* Text) : Data(Text ? Text : u"") {}
	// Text needs no terminator here, but Count units must be readable unless Text is null, which
	// gives an empty string.
	FString(const TCHAR* Text, int32 Count) : Data(Text ? std::u16string(Text, Count) : std::u16string()) {}
	FString(const std::u16string& Text) : Data(Text) {}
	FString(std::u16string&& Text) : Data(std::move(Text)) {}
	FString(std::u16string_view Text) : Data(Text) {}
	// Narrow text is taken as UTF-8.
	FString(const ANSICHAR* Text);
	FString(const std::string& Utf8);
	// Same as the pointer-and-count constructor with the arguments swapped, except that Text is
	// not tested for null.
	explicit FString(int32 Count, const TCHAR* Text) : Data(Text, Count) {}

	// Gives zero-terminated text for calls that take a TCHAR pointer, such as Printf with %s. The
	// pointer goes stale when the string is changed or destroyed.
	const TCHAR* operator*() const { return Data.c_str(); }
	int32 Len() const { return static_cast<int32>(Data.size()); }
	bool IsEmpty() const { return Data.empty(); }
	// Clears the text without asking for the memory back, unlike TArray's Empty with no slack.
	void Empty(int32 Slack = 0) { Data.clear(); Data.reserve(Slack); }
	void Reset(int32 Slack = 0) { Empty(Slack); }
	void Reserve(int32 Count) { Data.reserve(Count); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }

	TCHAR& operator[](int32 Index) { return Data[Index]; }
	const TCHAR& operator[](int32 Index) const { return Data[Index]; }
	auto begin() { return Data.begin(); }
	auto end() { return Data.end(); }
	auto begin() const { return Data.begin(); }
	auto end() const { return Data.end(); }

	const std::u16string& Native() const { return Data; }
	std::u16string& Native() { return Data; }

	FString& operator+=(const FString& Other) { Data += Other.Data; return *this; }
	// Null appends nothing. Append and the + operators that take a pointer on the right rely on
	// this test.
	FString& operator+=(const TCHAR* Other) { if (Other) Data += Other; return *this; }
	FString& operator+=(TCHAR Char) { Data.push_back(Char); return *this; }
	FString& AppendChar(TCHAR Char) { Data.push_back(Char); return *this; }
	FString& AppendChars(const TCHAR* Text, int32 Count) { Data.append(Text, Count); return *this; }
	FString& Append(const FString& Other) { Data += Other.Data; return *this; }
	FString& Append(const TCHAR* Other) { return *this += Other; }
	void AppendInt(int32 Value);

	friend FString operator+(const FString& A, const FString& B) { return FString(A.Data + B.Data); }
	friend FString operator+(const FString& A, const TCHAR* B) { FString R(A); R += B; return R; }
	friend FString operator+(const TCHAR* A, const FString& B) { FString R(A); R += B; return R; }
	// Reuses the buffer of a temporary left side, so in A + B + C the second step appends to the
	// first result instead of copying it. Returning by value keeps the result from referring to a
	// dead temporary.
	friend FString operator+(FString&& A, const FString& B) { A += B; return std::move(A); }
	friend FString operator+(FString&& A, const TCHAR* B) { A += B; return std::move(A); }

	// Path join: exactly one '/' between the parts.
	friend FString operator/(const FString& A, const FString& B) { return A.PathJoin(*B); }
	friend FString operator/(const FString& A, const TCHAR* B) { return A.PathJoin(B); }
	friend FString operator/(const TCHAR* A, const FString& B) { return FString(A).PathJoin(*B); }
	// PathJoin builds a new string before the assignment, so B may be this same string.
	FString& operator/=(const FString& B) { *this = PathJoin(*B); return *this; }
	FString& operator/=(const TCHAR* B) { *this = PathJoin(B); return *this; }

	// As in the engine, == ignores case; Equals defaults to case-sensitive.
	friend bool operator==(const FString& A, const FString& B) { return A.Equals(B, ESearchCase::IgnoreCase); }
	// Null compares as empty text, so an empty FString equals a null pointer.
	friend bool operator==(const FString& A, const TCHAR* B) { return FCString::Stricmp(*A, B ? B : u"") == 0; }
	friend bool operator==(const TCHAR* A, const FString& B) { return B == A; }
	friend bool operator!=(const FString& A, const FString& B) { return !(A == B); }
	friend bool operator!=(const FString& A, const TCHAR* B) { return !(A == B); }
	friend bool operator!=(const TCHAR* A, const FString& B) { return !(B == A); }
	// Ignores case to agree with ==. Sorting a TArray of FString therefore places "b" after "A",
	// and strings that differ only in case keep their order.
	friend bool operator<(const FString& A, const FString& B) { return FCString::Stricmp(*A, *B) < 0; }

	bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;

	int32 Find(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type Dir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
	// Only the pointer is passed on, so the search text ends at its first zero character.
	int32 Find(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type Dir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const
	{
		return Find(*SubStr, SearchCase, Dir, StartPosition);
	}
	bool Contains(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type Dir = ESearchDir::FromStart) const
	{
		// A match at the very start returns 0, so the test has to be against INDEX_NONE and not
		// against zero.
		return Find(SubStr, SearchCase, Dir) != INDEX_NONE;
	}
	bool Contains(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type Dir = ESearchDir::FromStart) const
	{
		return Find(*SubStr, SearchCase, Dir) != INDEX_NONE;
	}
	bool FindChar(TCHAR Char, int32& Index) const;
	bool FindLastChar(TCHAR Char, int32& Index) const;
	bool StartsWith(const TCHAR* Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool StartsWith(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const
	{
		return StartsWith(*Prefix, SearchCase);
	}
	bool EndsWith(const TCHAR* Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool EndsWith(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const
	{
		return EndsWith(*Suffix, SearchCase);
	}

	FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	int32 ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);

	FString Left(int32 Count) const;
	FString LeftChop(int32 Count) const;
	FString Right(int32 Count) const;
	FString RightChop(int32 Count) const;
	// The default Count is the largest int32, which stands for the rest of the string. Start +
	// Count would overflow int32 for a Start of 1 or more.
	FString Mid(int32 Start, int32 Count = 0x7fffffff) const;
	FString ToUpper() const;
	FString ToLower() const;
	FString TrimStart() const;
	FString TrimEnd() const;
	FString TrimStartAndEnd() const;
	bool Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type Dir = ESearchDir::FromStart) const;
	int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty = true) const;
	int32 ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty = true) const;
	bool IsNumeric() const { return FCString::IsNumeric(*Data.c_str() ? Data.c_str() : u""); }
	// The first star turns this into the FString, the second calls its operator* for the TCHAR
	// pointer.
	bool ToBool() const { return FCString::ToBool(**this); }

	// %d %i %u %lld %llu %x %X %s %c %f %.Nf %e %g %p %% with width, zero padding and '-'.
	template <typename... Types>
	static FString Printf(const TCHAR* Format, const Types&... Args)
	{
		// The extra empty argument keeps the array from having zero length when Printf gets only a
		// format. It is not counted: Printf(TEXT("%d"), 7) makes two entries and passes a Count of
		// 1.
		const FStringFormatArg Captured[] = {FStringFormatArg::From(Args)..., FStringFormatArg()};
		return FormatCaptured(Format, Captured, sizeof...(Types));
	}
	// Not a template, so one body serves every combination of argument types. The Kind in each
	// entry carries the type information that Printf had.
	static FString FormatCaptured(const TCHAR* Format, const FStringFormatArg* Args, int32 Count);

	static FString FromInt(int32 Value);
	static FString SanitizeFloat(double Value, int32 MinFractionalDigits = 1);
	static FString Chr(TCHAR Char) { return FString(std::u16string(1, Char)); }
	// A negative count is raised to 0; converted to the unsigned size of std::u16string it would
	// become a huge length.
	static FString ChrN(int32 Count, TCHAR Char) { return FString(std::u16string(Count > 0 ? Count : 0, Char)); }
	static FString Join(const TArray<FString>& Parts, const TCHAR* Separator);

private:
	FString PathJoin(const TCHAR* Other) const;

	std::u16string Data;
};

// UTF-8 from engine text and back; unpaired surrogates and bad bytes become U+FFFD.
std::string TervalonToUtf8(std::u16string_view Text);
std::u16string TervalonFromUtf8(std::string_view Text);
// Passes the whole string with its length rather than a bare pointer, so zero characters inside
// the text do not cut it short.
inline std::string ToUtf8(const FString& Text) { return TervalonToUtf8(Text.Native()); }
// The converted text is a temporary, so FString moves it in without a second copy.
inline FString FromUtf8(std::string_view Text) { return FString(TervalonFromUtf8(Text)); }

inline FString LexToString(const FString& Value) { return Value; }
inline FString LexToString(int32 Value) { return FString::FromInt(Value); }
inline FString LexToString(bool Value) { return Value ? FString(TEXT("true")) : FString(TEXT("false")); }

// Strings that == calls equal must hash alike, so "Key" and "key" need the same value; otherwise a
// TMap or TSet could hold both and miss lookups.
uint32 GetTypeHash(const FString& Text);

// The unordered containers behind TMap and TSet find this by default, so FString keys need no
// hasher of their own. It must be visible before the first such container is used.
template <>
struct std::hash<FString>
{
	std::size_t operator()(const FString& Text) const { return GetTypeHash(Text); }
};
