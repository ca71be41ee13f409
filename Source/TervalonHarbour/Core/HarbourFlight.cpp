#include "HarbourFlight.h"

namespace Tervalon::Harbour
{
int Flight::Move(double, double, double, double, bool, const Bounds&)
{
	return 0;
}

bool Flight::Visit(double, double)
{
	return false;
}

bool Flight::Restore(int, double, double)
{
	return false;
}
} // namespace Tervalon::Harbour
