// Handing a web address to the desktop's opener (xdg-open).
#pragma once

#include <string>

namespace TervalonBrowser
{
// Whether the address may go to the opener: not empty, on one line, and not beginning with
// '-', which the opener would read as one of its options.
bool IsOpenableAddress(const std::string& Address);

// Starts the opener with the address as its one argument (never through a shell) and reaps
// it on a thread of its own when it exits, so it never lingers as a zombie and the caller
// never waits. False for an address that may not be opened or an opener that cannot start.
bool Open(const std::string& Address);
}
