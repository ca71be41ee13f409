/*
 * Exchanges order counts between players through small JSON files in a folder. WriteOrderShare
 * checks the values and writes one share. ReadPeerUnits walks the inbox, parses each candidate
 * file, filters it by version, period, unit and count, and keeps one count per unit before
 * summing. Writer and filter use the same version and limits, so a change to either constant
 * affects both directions.
 */
#include "HarbourOrders.h"

#include "HarbourFiles.h"
#include "HarbourRelief.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace Tervalon::Harbour
{
namespace
{
constexpr std::uint64_t ShareVersion = 1;
constexpr std::int64_t MaxShareCount = 100'000'000;
// A share is a few dozen bytes; 191 leaves room for generous white space.
constexpr std::size_t MaxShareBytes = 191;

struct Share
{
	std::uint64_t Version = 0;
	std::uint64_t Period = 0;
	std::uint64_t Unit = 0;
	std::uint64_t Count = 0;
};

bool UnitInRange(std::uint64_t unit)
{
	return unit >= 1 && unit < Relief::UnitIdLimit;
}

void AppendDecimal(std::string& out, std::uint64_t value)
{
	// The largest 64-bit value has 20 digits, so the buffer is long enough and the error code
	// needs no look.
	std::array<char, 24> buffer{};
	const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
	out.append(buffer.data(), result.ptr);
}

bool IsBlank(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c)
{
	return c >= '0' && c <= '9';
}

// Reads a share file's bytes, each looked at once: a JSON array of four
// plain unsigned numbers, no leading zeros, no sign, nothing after it.
class ShareReader
{
public:
	explicit ShareReader(std::string_view text) : Text(text) {}

	std::optional<Share> Read()
	{
		Share share;
		// The chain stops at the first mismatch. For "[1,7,42,300]" and a line feed, At stands at
		// 12 after the closing bracket, SkipBlanks moves it to 13, the size of the text, and the
		// share is version 1, period 7, unit 42, count 300. Any other trailing byte would leave At
		// short of the end.
		const bool read = Expect('[') && Number(share.Version) && Expect(',') && Number(share.Period) && Expect(',') &&
						  Number(share.Unit) && Expect(',') && Number(share.Count) && Expect(']');
		SkipBlanks();
		if (!read || At != Text.size())
		{
			return std::nullopt;
		}
		return share;
	}

private:
	void SkipBlanks()
	{
		while (At < Text.size() && IsBlank(Text[At]))
		{
			++At;
		}
	}

	bool Expect(char c)
	{
		SkipBlanks();
		if (At == Text.size() || Text[At] != c)
		{
			return false;
		}
		++At;
		return true;
	}

	bool Number(std::uint64_t& value)
	{
		SkipBlanks();
		if (At == Text.size() || !IsDigit(Text[At]))
		{
			return false;
		}
		// A zero may stand alone but not lead: "0" is read, "07" is refused.
		if (Text[At] == '0' && At + 1 < Text.size() && IsDigit(Text[At + 1]))
		{
			return false;
		}
		const char* end = Text.data() + Text.size();
		const auto result = std::from_chars(Text.data() + At, end, value);
		// A number too large for 64 bits is refused here instead of wrapping.
		if (result.ec != std::errc{})
		{
			return false;
		}
		At = static_cast<std::size_t>(result.ptr - Text.data());
		return true;
	}

	std::string_view Text;
	std::size_t At = 0;
};

bool Counts(const Share& share, std::int64_t period, std::uint64_t ownUnit)
{
	// The sign of period is tested before the cast, since -1 would turn into a huge unsigned
	// number that a file could also hold.
	return share.Version == ShareVersion && period >= 0 && share.Period == static_cast<std::uint64_t>(period) &&
		   share.Unit != ownUnit && UnitInRange(share.Unit) && share.Count <= static_cast<std::uint64_t>(MaxShareCount);
}

// Other players fill the inbox, so each entry is opened without following
// links and read only when it is a small regular file.
std::optional<Share> ReadShareFile(const std::filesystem::path& file)
{
	std::string bytes;
	if (ReadHarbourFile(file, MaxShareBytes, bytes, HarbourLinks::Refuse) != HarbourRead::Read)
	{
		return std::nullopt;
	}
	return ShareReader(bytes).Read();
}

void ScanInbox(const std::filesystem::path& inbox, std::int64_t period, std::uint64_t ownUnit,
			   std::map<std::uint64_t, std::uint64_t>& largest)
{
	// Opening and advancing the iterator report through error, and a failure ends the loop with
	// the counts found so far still in largest.
	std::error_code error;
	std::filesystem::directory_iterator entry(inbox, error);
	for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error))
	{
		const std::filesystem::path& file = entry->path();
		if (file.extension() != ".json")
		{
			continue;
		}
		const std::optional<Share> share = ReadShareFile(file);
		if (share && Counts(*share, period, ownUnit))
		{
			// One unit may have several files for a period. A new entry starts at 0 and the larger
			// count wins instead of being added: 300 and then 120 from one unit stay 300.
			std::uint64_t& count = largest[share->Unit];
			count = std::max(count, share->Count);
		}
	}
}
} // namespace

bool WriteOrderShare(const std::filesystem::path& file, const std::filesystem::path& temp, std::int64_t period,
					 std::uint64_t unit, std::int64_t count)
{
	if (period < 0 || count < 0 || count > MaxShareCount || !UnitInRange(unit))
	{
		return false;
	}
	try
	{
		std::string text = "[";
		AppendDecimal(text, ShareVersion);
		text += ',';
		AppendDecimal(text, static_cast<std::uint64_t>(period));
		text += ',';
		AppendDecimal(text, unit);
		text += ',';
		AppendDecimal(text, static_cast<std::uint64_t>(count));
		text += "]\n";
		return WriteHarbourFile(file, temp, text);
	}
	catch (...)
	{
		return false;
	}
}

std::uint64_t ReadPeerUnits(const std::filesystem::path& inbox, std::int64_t period, std::uint64_t ownUnit)
{
	std::map<std::uint64_t, std::uint64_t> largest;
	try
	{
		ScanInbox(inbox, period, ownUnit, largest);
	}
	catch (...)
	{
		// Keep what was summed before the trouble.
	}
	std::uint64_t sum = 0;
	for (const auto& [unit, count] : largest)
	{
		sum += count;
	}
	return sum;
}
} // namespace Tervalon::Harbour
