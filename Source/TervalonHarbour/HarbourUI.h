// Localised text on the engine side: the language column follows the engine's current culture.
#pragma once

#include "CoreMinimal.h"

namespace HarbourUI
{
// Language codes in label-table column order; column 0 is what every other culture gets.
extern const FString Languages[12];

// Label keys of the three route stops, by stop number.
extern const char* const Landmarks[3];

// Label keys of the route's instruction line, by the number of stops counted.
extern const char* const RouteSteps[4];

// Column of the engine's current culture, 0 to 11.
int CultureColumn();

// Column of a culture name: a code of the table, or a code followed by "-" and more, in any case.
int CultureColumnOf(const FString& Name);

// The text of a label key in the current culture's column; an unknown key comes back as itself.
FString Label(const char* Key);
}
