#include "HarbourStore.h"

#include <cstdint>

namespace Tervalon::Harbour
{
namespace
{
constexpr std::string_view StorePageBase = "https://store.steampowered.com/app/";

// Ids of sample and test applications, never this game's own.
bool IsPlaceholder(std::uint64_t value)
{
	return value == 480 || (value >= 3490000 && value <= 3490003);
}

bool ParseAppId(std::string_view id, std::uint64_t& value)
{
	if (id.empty() || id.front() == '0')
	{
		return false;
	}
	value = 0;
	for (const char c : id)
	{
		if (c < '0' || c > '9')
		{
			return false;
		}
		value = value * 10 + static_cast<std::uint64_t>(c - '0');
		if (value > UINT32_MAX)
		{
			return false;
		}
	}
	return true;
}
} // namespace

std::string WishlistAddress(std::string_view id)
{
	std::uint64_t value = 0;
	if (!ParseAppId(id, value) || IsPlaceholder(value))
	{
		return {};
	}
	try
	{
		// Without a leading zero the digits are the value in decimal.
		std::string address(StorePageBase);
		address.append(id);
		address.push_back('/');
		return address;
	}
	catch (...)
	{
		return {};
	}
}
} // namespace Tervalon::Harbour
