#include "HarbourFiles.h"

namespace Tervalon::Harbour
{
std::uint32_t HarbourCrc32(std::string_view)
{
	return 0;
}

bool WriteHarbourFile(const std::filesystem::path&, const std::filesystem::path&, std::string_view)
{
	return false;
}

HarbourRead ReadHarbourFile(const std::filesystem::path&, std::size_t, std::string& out)
{
	out.clear();
	return HarbourRead::Unusable;
}
} // namespace Tervalon::Harbour
