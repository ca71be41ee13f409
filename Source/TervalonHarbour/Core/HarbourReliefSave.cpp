/*
 * Turns a relief profile into two lines of text and back: the fields, then the CRC-32 of that
 * first line in decimal. Saving runs Valid, builds both lines and writes them in one go. Loading
 * compares the checksum before it parses a field and runs Valid on the result, so both directions
 * apply the same rules. Route text has its own reader and writer, and the reader also serves a
 * separate route file. Failures come back as return values, and the caller's relief or route is
 * replaced only on success.
 */
#include "HarbourReliefSave.h"

#include "HarbourFiles.h"

#include <array>
#include <charconv>
#include <optional>
#include <system_error>
#include <type_traits>

namespace Tervalon::Harbour
{
namespace
{
// The file is at most 2047 bytes; anything longer is not ours.
constexpr std::size_t MaxSaveBytes = 2047;
constexpr std::size_t MaxRouteText = 512;
constexpr std::string_view TagStem = "TVHR";
constexpr int NewestVersion = 4;
// Doubles carry 17 significant digits so that they read back bit for bit.
constexpr int DoubleDigits = 17;

// Numbers go through to_chars and from_chars, which never consult the
// process locale, so a save written under any locale reads back the same.
template <typename T> void AppendNumber(std::string& out, T value)
{
	// The longest double in this format, such as -1.7976931348623157e+308, takes 24 characters and
	// a 64-bit integer at most 20, so the conversion fits and its error code is not looked at.
	std::array<char, 32> buffer{};
	std::to_chars_result result;
	if constexpr (std::is_floating_point_v<T>)
	{
		result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general,
							   DoubleDigits);
	}
	else
	{
		result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
	}
	out.append(buffer.data(), result.ptr);
}

std::string FirstLine(const Relief& relief)
{
	std::string line(TagStem);
	AppendNumber(line, NewestVersion);
	const auto field = [&line](auto value)
	{
		line += ' ';
		AppendNumber(line, value);
	};
	// The flag goes through int because to_chars does not take a bool; FieldReader::Flag expects
	// the resulting 0 or 1.
	field(int{relief.Active});
	field(0); // reserved
	field(int{relief.Navigator});
	field(relief.RouteIndex);
	field(relief.ShiftStage);
	field(relief.ShiftTicks);
	field(0); // reserved
	field(relief.Pending);
	field(relief.PendingNavigator);
	field(relief.Banked);
	field(relief.BankedNavigator);
	field(relief.OrderPeriod);
	field(relief.OrderCount);
	line += ' ';
	// Route text such as "[0,1,2]" holds no blanks, so the reader can take it as a single word.
	line += WriteReliefRoute(relief.Route);
	field(relief.Craft.X);
	field(relief.Craft.Y);
	field(relief.Craft.Z);
	field(relief.Craft.VX);
	field(relief.Craft.VY);
	field(relief.Craft.VZ);
	field(relief.Craft.Accumulator);
	field(relief.Rescue);
	field(relief.UnitId);
	field(relief.Phase);
	line += '\n';
	return line;
}

// The line passed in includes its line feed, so that byte is under the checksum too.
std::string CrcLine(std::string_view line)
{
	std::string text;
	AppendNumber(text, HarbourCrc32(line));
	text += '\n';
	return text;
}

// The blanks of the "C" locale's formatted input.
bool IsBlank(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Splits the first line into blank-separated words and reads them as the
// formatted input of the "C" locale would: an optional plus sign, and the
// whole word must be the number.
class FieldReader
{
public:
	explicit FieldReader(std::string_view line) : Rest(line) {}

	bool Word(std::string_view& word)
	{
		SkipBlanks();
		std::size_t length = 0;
		while (length < Rest.size() && !IsBlank(Rest[length]))
		{
			++length;
		}
		word = Rest.substr(0, length);
		Rest.remove_prefix(length);
		return !word.empty();
	}

	template <typename T> bool Number(T& value)
	{
		std::string_view word;
		if (!Word(word))
		{
			return false;
		}
		// from_chars refuses a plus sign, so one is taken off first: "+5" reads as 5. "+-5" and
		// "++5" keep theirs and fail.
		if (word.size() > 1 && word[0] == '+' && word[1] != '-' && word[1] != '+')
		{
			word.remove_prefix(1);
		}
		const char* end = word.data() + word.size();
		std::from_chars_result result;
		if constexpr (std::is_floating_point_v<T>)
		{
			result = std::from_chars(word.data(), end, value, std::chars_format::general);
		}
		else
		{
			result = std::from_chars(word.data(), end, value);
		}
		// Stopping early is a failure: "12x" gives 12 but leaves the x unread.
		return result.ec == std::errc{} && result.ptr == end;
	}

	bool Flag(bool& value)
	{
		int number = 0;
		if (!Number(number) || (number != 0 && number != 1))
		{
			return false;
		}
		value = number == 1;
		return true;
	}

	bool Ranged(int32_t& value, int32_t low, int32_t high) { return Number(value) && low <= value && value <= high; }

	bool OnlyBlanksLeft()
	{
		SkipBlanks();
		return Rest.empty();
	}

private:
	void SkipBlanks()
	{
		while (!Rest.empty() && IsBlank(Rest.front()))
		{
			Rest.remove_prefix(1);
		}
	}

	std::string_view Rest;
};

// "TVHR1" to "TVHR4" give 1 to 4; anything else 0.
int VersionOf(std::string_view tag)
{
	if (tag.size() != TagStem.size() + 1 || tag.substr(0, TagStem.size()) != TagStem)
	{
		return 0;
	}
	// "TVHR3" gives 3; a last character that is not a digit from 1 to 4 lands outside the range
	// and gives 0.
	const int version = tag.back() - '0';
	return version >= 1 && version <= NewestVersion ? version : 0;
}

std::optional<Relief> ReadFirstLine(std::string_view line)
{
	FieldReader fields(line);
	Relief read;
	std::string_view tag;
	std::string_view route;
	int32_t reservedFlag = 0;
	int32_t reservedCount = 0;
	Flight& craft = read.Craft;
	// The fields carry no names, so this order must match FirstLine exactly. These are the fields
	// that versions 1 to 4 have in common; later additions follow at the end, each behind a
	// version check.
	const bool common =
		fields.Word(tag) && fields.Flag(read.Active) && fields.Number(reservedFlag) && fields.Flag(read.Navigator) &&
		fields.Number(read.RouteIndex) && fields.Number(read.ShiftStage) && fields.Number(read.ShiftTicks) &&
		fields.Number(reservedCount) && fields.Number(read.Pending) && fields.Number(read.PendingNavigator) &&
		fields.Number(read.Banked) && fields.Number(read.BankedNavigator) && fields.Number(read.OrderPeriod) &&
		fields.Number(read.OrderCount) && fields.Word(route) && fields.Number(craft.X) && fields.Number(craft.Y) &&
		fields.Number(craft.Z) && fields.Number(craft.VX) && fields.Number(craft.VY) && fields.Number(craft.VZ) &&
		fields.Number(craft.Accumulator);
	if (!common)
	{
		return std::nullopt;
	}
	const int version = VersionOf(tag);
	if (version == 0)
	{
		return std::nullopt;
	}
	// An older save leaves the fields it lacks at their defaults. A "TVHR2" line supplies Rescue,
	// while UnitId stays 0 and Phase stays TimedShift; a further word on that line is then refused
	// by OnlyBlanksLeft.
	if (version >= 2 && !fields.Ranged(read.Rescue, Relief::NoRescue, Relief::PassengerAboard))
	{
		return std::nullopt;
	}
	if (version >= 3 && !fields.Number(read.UnitId))
	{
		return std::nullopt;
	}
	if (version >= 4 && !fields.Ranged(read.Phase, Relief::TimedShift, Relief::RescueDone))
	{
		return std::nullopt;
	}
	if (!fields.OnlyBlanksLeft() || !ParseReliefRoute(route, read.Route))
	{
		return std::nullopt;
	}
	// FirstLine writes 0 in both reserved places, but a flag of 1 or a positive count is accepted
	// and dropped.
	if ((reservedFlag != 0 && reservedFlag != 1) || reservedCount < 0 || !Valid(read))
	{
		return std::nullopt;
	}
	// Stage is not in the file and is derived here, because Flight::Move runs steps only in stage
	// 1. Step, MaxFrame, MaxSteps, Stop and Alpha are not stored either and keep their defaults.
	craft.Stage = read.Active ? 1 : 0;
	return read;
}

std::optional<Relief> ReadSave(std::string_view bytes)
{
	const std::size_t lineEnd = bytes.find('\n');
	if (lineEnd == std::string_view::npos)
	{
		return std::nullopt;
	}
	const std::string_view line = bytes.substr(0, lineEnd + 1);
	// The rest of the file must equal the expected checksum text byte for byte, so a missing final
	// line feed, a leading zero or anything after it makes the save unusable.
	if (bytes.substr(lineEnd + 1) != CrcLine(line))
	{
		return std::nullopt;
	}
	return ReadFirstLine(line);
}

// Only space, tab, line feed and carriage return count in route text.
bool IsRouteBlank(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
} // namespace

bool SaveRelief(const std::filesystem::path& file, const std::filesystem::path& temp, const Relief& relief)
{
	try
	{
		// A profile that breaks a rule is refused before the existing save is touched.
		if (!Valid(relief))
		{
			return false;
		}
		const std::string line = FirstLine(relief);
		return WriteHarbourFile(file, temp, line + CrcLine(line));
	}
	catch (...)
	{
		return false;
	}
}

int LoadRelief(const std::filesystem::path& file, Relief& relief)
{
	try
	{
		std::string bytes;
		switch (ReadHarbourFile(file, MaxSaveBytes, bytes, HarbourLinks::Follow))
		{
		case HarbourRead::Missing:
			return ReliefSaveMissing;
		case HarbourRead::Unusable:
			return ReliefSaveUnusable;
		case HarbourRead::Read:
			break;
		}
		std::optional<Relief> read = ReadSave(bytes);
		if (!read)
		{
			return ReliefSaveUnusable;
		}
		relief = std::move(*read);
		return ReliefSaveLoaded;
	}
	catch (...)
	{
		return ReliefSaveUnusable;
	}
}

bool ParseReliefRoute(std::string_view text, std::vector<int>& route)
{
	if (text.empty() || text.size() > MaxRouteText)
	{
		return false;
	}
	std::array<int, Relief::MaxRouteStops> stops{};
	std::size_t count = 0;
	std::size_t at = 0;
	const auto skipBlanks = [&]
	{
		while (at < text.size() && IsRouteBlank(text[at]))
		{
			++at;
		}
	};
	skipBlanks();
	if (at == text.size() || text[at] != '[')
	{
		return false;
	}
	++at;
	for (;;)
	{
		// Tested before each stop is stored, so a thirteenth stop ends the parse instead of
		// running past the array.
		if (count == stops.size())
		{
			return false;
		}
		skipBlanks();
		if (at == text.size() || text[at] < '0' || text[at] > '2')
		{
			return false;
		}
		// A stop is one digit, and the next character after blanks must be a separator: "[01]"
		// fails at the 1. A comma leads back to the digit check, so "[0,1,]" fails as well.
		stops[count++] = text[at++] - '0';
		skipBlanks();
		if (at == text.size())
		{
			return false;
		}
		const char separator = text[at++];
		if (separator == ']')
		{
			break;
		}
		if (separator != ',')
		{
			return false;
		}
	}
	skipBlanks();
	if (at != text.size())
	{
		return false;
	}
	try
	{
		std::vector<int> read(stops.begin(), stops.begin() + static_cast<std::ptrdiff_t>(count));
		if (!KeepsRouteRule(read))
		{
			return false;
		}
		// The swap comes after the route rule has passed, so a refused text leaves the caller's
		// route as it was.
		route.swap(read);
		return true;
	}
	catch (...)
	{
		return false;
	}
}

std::string WriteReliefRoute(const std::vector<int>& route)
{
	if (!KeepsRouteRule(route))
	{
		return {};
	}
	try
	{
		std::string text = "[";
		for (std::size_t i = 0; i < route.size(); ++i)
		{
			if (i > 0)
			{
				text += ',';
			}
			// KeepsRouteRule allows only stops 0 to 2, so one character is enough for each.
			text += static_cast<char>('0' + route[i]);
		}
		text += ']';
		return text;
	}
	catch (...)
	{
		return {};
	}
}

bool LoadReliefRoute(const std::filesystem::path& file, std::vector<int>& route)
{
	try
	{
		std::string text;
		// A file longer than the parser's own limit is already refused by the read.
		return ReadHarbourFile(file, MaxRouteText, text, HarbourLinks::Follow) == HarbourRead::Read
			&& ParseReliefRoute(text, route);
	}
	catch (...)
	{
		return false;
	}
}
} // namespace Tervalon::Harbour
