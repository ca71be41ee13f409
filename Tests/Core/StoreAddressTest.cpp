/*
 * Pins down which ids WishlistAddress turns into a store page address and which it answers with an
 * empty string.
 */
#include "HarbourStore.h"

#include <gtest/gtest.h>

#include <string>

using Tervalon::Harbour::WishlistAddress;

namespace
{
const std::string Base = "https://store.steampowered.com/app/";
}

TEST(StoreAddressTest, RealIdsGiveTheirPage)
{
	for (const char* id : {"1", "481", "3489999", "3490004", "2450110", "4294967295"})
	{
		EXPECT_EQ(WishlistAddress(id), Base + id + "/") << id;
	}
}

TEST(StoreAddressTest, MissingMalformedAndPlaceholderIdsGiveNothing)
{
	// The limit is the largest 32-bit unsigned number: 4294967295 passes above, 4294967296 is
	// refused here. The string_view with a length keeps its embedded null.
	const std::string_view refused[] = {
		"",
		"0",
		"0123",
		"4294967296",
		"10000000000",
		"99999999999999999999999",
		"12a",
		" 481",
		"481 ",
		"+481",
		"-481",
		"4 81",
		"481\n",
		std::string_view("48\0" "1", 4),
		"\xD9\xA4\xD9\xA8\xD9\xA1", // Arabic-Indic digits
		"480",
		"3490000",
		"3490001",
		"3490002",
		"3490003",
	};
	for (const std::string_view id : refused)
	{
		EXPECT_EQ(WishlistAddress(id), "") << '"' << id << '"';
	}
}
