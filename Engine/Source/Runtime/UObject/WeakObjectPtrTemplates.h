#pragma once
#include "UObject/ObjectPtr.h"
