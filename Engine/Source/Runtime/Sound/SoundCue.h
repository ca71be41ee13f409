#pragma once
#include "Sound/SoundBase.h"
