// FString::Printf: printf-style formatting over captured, typed arguments, never
// locale-dependent. A conversion that does not match its argument's type converts the value
// (a double under %d is truncated, a number under %s is written as a number); missing
// arguments write nothing.
#include "Containers/UnrealString.h"

#include <charconv>
#include <cmath>
#include <string>

namespace
{
// One parsed conversion: "%-08.3f" sets bLeft and bZero, Width 8, Precision 3 and Conversion 'f'.
// Precision -1 means that none was given, which differs from an explicit 0.
struct FSpec
{
	bool bLeft = false;
	bool bZero = false;
	bool bPlus = false;
	bool bSpace = false;
	bool bAlternate = false;
	int Width = 0;
	int Precision = -1;
	char Conversion = 0;
};

int64 AsSigned(const FStringFormatArg& Arg)
{
	switch (Arg.Kind)
	{
	case FStringFormatArg::EKind::Signed: return Arg.Signed;
	case FStringFormatArg::EKind::Unsigned: return static_cast<int64>(Arg.Unsigned);
	// Infinity and NaN have no integer value, and casting them is undefined, so they give 0. Other
	// values lose their fraction: -2.7 becomes -2.
	case FStringFormatArg::EKind::Double: return std::isfinite(Arg.Double) ? static_cast<int64>(Arg.Double) : 0;
	case FStringFormatArg::EKind::Pointer: return static_cast<int64>(reinterpret_cast<intptr_t>(Arg.Pointer));
	default: return 0;
	}
}

uint64 AsUnsigned(const FStringFormatArg& Arg)
{
	switch (Arg.Kind)
	{
	case FStringFormatArg::EKind::Unsigned: return Arg.Unsigned;
	case FStringFormatArg::EKind::Pointer: return reinterpret_cast<uintptr_t>(Arg.Pointer);
	// Negative numbers wrap to 64 bits, so -1 under %x prints sixteen f digits. Doubles are
	// truncated by AsSigned first, and text gives 0.
	default: return static_cast<uint64>(AsSigned(Arg));
	}
}

double AsDouble(const FStringFormatArg& Arg)
{
	switch (Arg.Kind)
	{
	case FStringFormatArg::EKind::Double: return Arg.Double;
	case FStringFormatArg::EKind::Signed: return static_cast<double>(Arg.Signed);
	case FStringFormatArg::EKind::Unsigned: return static_cast<double>(Arg.Unsigned);
	default: return 0.0;
	}
}

std::string Digits(uint64 Value, int Base, bool bUpper)
{
	// Room for 64 binary digits, the longest a 64-bit value can need in any base. to_chars writes
	// no terminator, so the string is built from the end pointer it returns.
	char Buffer[72];
	const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value, Base);
	std::string Text(Buffer, Result.ptr);
	if (bUpper)
		for (char& C : Text) C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
	return Text;
}

std::string FloatText(double Value, const FSpec& Spec)
{
	// Six digits is the default of C's printf.
	const int Precision = Spec.Precision < 0 ? 6 : Spec.Precision;
	if (std::isnan(Value)) return "nan";
	if (std::isinf(Value)) return Value < 0 ? "-inf" : "inf";
	char Buffer[512];
	std::chars_format Format = std::chars_format::fixed;
	if (Spec.Conversion == 'e' || Spec.Conversion == 'E') Format = std::chars_format::scientific;
	if (Spec.Conversion == 'g' || Spec.Conversion == 'G') Format = std::chars_format::general;
	// to_chars ignores the locale, so the decimal mark is a point on every system.
	const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value, Format, std::min(Precision, 300));
	if (Result.ec != std::errc()) return "0";
	std::string Text(Buffer, Result.ptr);
	if (Spec.Conversion == 'E' || Spec.Conversion == 'G')
		for (char& C : Text) C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
	return Text;
}

// Width is a minimum: a body that is already long enough is written whole, not cut.
void Pad(std::u16string& Out, const std::u16string& Body, const FSpec& Spec, bool bNumeric)
{
	const int Missing = Spec.Width - static_cast<int>(Body.size());
	if (Missing <= 0)
	{
		Out += Body;
		return;
	}
	// Tested before zero fill, so '-' overrides '0'; zeros added on the right would change the
	// number.
	if (Spec.bLeft)
	{
		Out += Body;
		Out.append(Missing, u' ');
	}
	else if (Spec.bZero && bNumeric)
	{
		// Zeros go between the sign and the digits: -42 under %06d has 3 characters missing and
		// becomes "-00042", not "000-42".
		std::size_t SignLength = (!Body.empty() && (Body[0] == u'-' || Body[0] == u'+' || Body[0] == u' ')) ? 1 : 0;
		Out += Body.substr(0, SignLength);
		Out.append(Missing, u'0');
		Out += Body.substr(SignLength);
	}
	else
	{
		Out.append(Missing, u' ');
		Out += Body;
	}
}

std::u16string SignedText(int64 Value, const FSpec& Spec)
{
	// Negating the lowest int64 directly would overflow, so 1 is added before the negation and
	// again after it as unsigned. For -5 that is 4, then 5; for the lowest value it is
	// 9223372036854775807, then 9223372036854775808.
	std::string Text = Value < 0 ? "-" + Digits(static_cast<uint64>(-(Value + 1)) + 1, 10, false) : Digits(static_cast<uint64>(Value), 10, false);
	// '+' takes priority over the space flag when both are given.
	if (Value >= 0 && Spec.bPlus) Text = "+" + Text;
	else if (Value >= 0 && Spec.bSpace) Text = " " + Text;
	return TervalonFromUtf8(Text);
}

std::u16string TextOf(const FStringFormatArg& Arg, const FSpec& Spec)
{
	std::u16string Text;
	switch (Arg.Kind)
	{
	case FStringFormatArg::EKind::Text: Text = Arg.Text ? Arg.Text : u"(null)"; break;
	case FStringFormatArg::EKind::Utf8: Text = Arg.Utf8 ? TervalonFromUtf8(Arg.Utf8) : u"(null)"; break;
	// The number is written with six decimals first, and the precision then cuts it as text:
	// 3.14159 under %.3s becomes "3.141590" and then "3.1".
	case FStringFormatArg::EKind::Double: Text = TervalonFromUtf8(FloatText(Arg.Double, FSpec{.Conversion = 'f'})); break;
	case FStringFormatArg::EKind::Unsigned: Text = TervalonFromUtf8(Digits(Arg.Unsigned, 10, false)); break;
	default: Text = SignedText(AsSigned(Arg), FSpec{}); break;
	}
	// Counted in UTF-16 units after conversion, not in UTF-8 bytes. A negative precision means no
	// limit.
	if (Spec.Precision >= 0 && static_cast<int>(Text.size()) > Spec.Precision) Text.resize(Spec.Precision);
	return Text;
}

std::u16string Convert(const FSpec& Spec, const FStringFormatArg& Arg)
{
	switch (Spec.Conversion)
	{
	case 'd':
	case 'i':
		return SignedText(AsSigned(Arg), Spec);
	case 'u':
		return TervalonFromUtf8(Digits(AsUnsigned(Arg), 10, false));
	case 'x':
	case 'X':
		return TervalonFromUtf8((Spec.bAlternate ? std::string(Spec.Conversion == 'x' ? "0x" : "0X") : std::string())
			+ Digits(AsUnsigned(Arg), 16, Spec.Conversion == 'X'));
	case 'o':
		return TervalonFromUtf8(Digits(AsUnsigned(Arg), 8, false));
	case 'c':
		// Text under %c is written as text; a number becomes one UTF-16 unit, so 65 gives "A".
		return Arg.Kind == FStringFormatArg::EKind::Text || Arg.Kind == FStringFormatArg::EKind::Utf8 ? TextOf(Arg, Spec)
			: std::u16string(1, static_cast<char16_t>(AsUnsigned(Arg)));
	case 'p':
		return TervalonFromUtf8("0x" + Digits(AsUnsigned(Arg), 16, false));
	case 's':
	case 'S':
		return TextOf(Arg, Spec);
	default:
	{
		// Just the floating-point letters reach this case, because ReadSpec rejects unknown ones.
		// FloatText returns at least one character, so Text[0] can be read.
		std::string Text = FloatText(AsDouble(Arg), Spec);
		if (Text[0] != '-' && Spec.bPlus) Text = "+" + Text;
		else if (Text[0] != '-' && Spec.bSpace) Text = " " + Text;
		return TervalonFromUtf8(Text);
	}
	}
}

// Reads one conversion after '%'; false when the text there is not a conversion.
bool ReadSpec(const TCHAR*& P, FSpec& Spec, const FStringFormatArg* Args, int32 Count, int32& Next)
{
	// Flags may come in any order and repeat. A leading 0 is taken as a flag here, so "%08d" means
	// zero fill with width 8.
	for (;; ++P)
	{
		if (*P == u'-') Spec.bLeft = true;
		else if (*P == u'0') Spec.bZero = true;
		else if (*P == u'+') Spec.bPlus = true;
		else if (*P == u' ') Spec.bSpace = true;
		else if (*P == u'#') Spec.bAlternate = true;
		else break;
	}
	if (*P == u'*')
	{
		// '*' takes the width from the arguments, ahead of the value: "%*d" with 6 and 42 writes
		// 42 in six columns. Widths written as digits are capped at 4096, which also keeps the
		// multiplication from overflowing.
		Spec.Width = Next < Count ? static_cast<int>(AsSigned(Args[Next++])) : 0;
		++P;
	}
	while (FChar::IsDigit(*P)) Spec.Width = std::min(Spec.Width * 10 + (*P++ - u'0'), 4096);
	if (*P == u'.')
	{
		++P;
		// A point with no digits after it means precision 0, so "%.f" prints no decimals.
		Spec.Precision = 0;
		if (*P == u'*')
		{
			Spec.Precision = Next < Count ? static_cast<int>(AsSigned(Args[Next++])) : 0;
			++P;
		}
		while (FChar::IsDigit(*P)) Spec.Precision = std::min(Spec.Precision * 10 + (*P++ - u'0'), 4096);
	}
	while (*P == u'h' || *P == u'l' || *P == u'L' || *P == u'z' || *P == u'j' || *P == u't' || *P == u'q') ++P;
	// Size prefixes are skipped because each argument carries its own type, so %d, %lld and %I64d
	// behave alike. The && chain stops at the first mismatch, so it does not read past the
	// terminator.
	if (P[0] == u'I' && P[1] == u'6' && P[2] == u'4') P += 3;
	static const std::u16string Known = u"diuxXocpsSfFeEgG";
	if (!*P || Known.find(*P) == std::u16string::npos) return false;
	Spec.Conversion = static_cast<char>(*P++);
	return true;
}
}

FString FString::FormatCaptured(const TCHAR* Format, const FStringFormatArg* Args, int32 Count)
{
	std::u16string Out;
	if (!Format) return FString();
	int32 Next = 0;
	for (const TCHAR* P = Format; *P;)
	{
		if (*P != u'%')
		{
			Out.push_back(*P++);
			continue;
		}
		// Two adjacent percent signs write one and use up no argument.
		if (P[1] == u'%')
		{
			Out.push_back(u'%');
			P += 2;
			continue;
		}
		const TCHAR* Start = P++;
		FSpec Spec;
		if (!ReadSpec(P, Spec, Args, Count, Next))
		{
			// Copies what ReadSpec passed over and lets the loop go on from where it stopped.
			// "%5y" adds "%5" here and then "y" as plain text; a lone "%" at the end is kept.
			Out.append(Start, P);
			continue;
		}
		// With no value left, the whole conversion is dropped, padding included, and the rest of
		// the format is still written.
		if (Next >= Count) continue;
		const bool bNumeric = Spec.Conversion != 's' && Spec.Conversion != 'S' && Spec.Conversion != 'c';
		// Next already stands past any '*' arguments, so the order is width, precision, value. For
		// example, 3.14159 under "%+06.1f" becomes "3.1", then "+3.1", and Pad adds two zeros
		// after the sign to give "+003.1".
		Pad(Out, Convert(Spec, Args[Next++]), Spec, bNumeric);
	}
	return FString(std::move(Out));
}
