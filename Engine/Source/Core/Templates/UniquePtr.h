/*
 * Gives std::unique_ptr and std::make_unique the engine's names for single ownership.
 */
#pragma once

#include <memory>

template <typename T>
using TUniquePtr = std::unique_ptr<T>;

template <typename T, typename... Args>
TUniquePtr<T> MakeUnique(Args&&... Arguments)
{
	return std::make_unique<T>(std::forward<Args>(Arguments)...);
}
