#pragma once

#include <cstdint>

// The writer's state as the movie handle sees it. Writing and Completed keep
// the values callers of a media writer are used to (1 and 2).
enum class MovieStatus : int32_t
{
    Unknown = 0,
    Writing = 1,
    Completed = 2,
    Failed = 3,
    Cancelled = 4,
};
