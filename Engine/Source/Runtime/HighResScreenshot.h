#pragma once
#include "UnrealClient.h"
