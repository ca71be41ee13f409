/*
 * Holds the process command line in one shared string and rebuilds such a line from the argument
 * array.
 */
#include "Misc/CommandLine.h"

namespace
{
FString& Line()
{
	// Built on first use, so it is ready even for callers running during static initialisation.
	static FString Text;
	return Text;
}
}

const TCHAR* FCommandLine::Get()
{
	return *Line();
}

bool FCommandLine::Set(const TCHAR* NewCommandLine)
{
	Line() = NewCommandLine ? NewCommandLine : TEXT("");
	return true;
}

FString FCommandLine::BuildFromArgV(int32 ArgC, char** ArgV)
{
	FString Out;
	for (int32 I = 1; I < ArgC; ++I)
	{
		FString Arg(ArgV[I]);
		if (I > 1) Out += TEXT(" ");
		int32 Space = INDEX_NONE;
		// The tab search runs only when no space was found, so Space keeps the position of the
		// blank that matched. Arguments already containing a quote are passed through as they are.
		const bool bNeedsQuotes = (Arg.FindChar(u' ', Space) || Arg.FindChar(u'\t', Space)) && !Arg.Contains(TEXT("\""));
		if (!bNeedsQuotes)
		{
			Out += Arg;
			continue;
		}
		// Quote the value part so "-Key=a b" reads back with FParse::Value as "a b".
		int32 Equals = INDEX_NONE;
		// An '=' after the blank does not mark a key, so "my file=x" is quoted whole.
		if (Arg.FindChar(u'=', Equals) && Equals < Space)
		{
			Out += Arg.Left(Equals + 1) + TEXT("\"") + Arg.Mid(Equals + 1) + TEXT("\"");
		}
		else
		{
			Out += TEXT("\"") + Arg + TEXT("\"");
		}
	}
	return Out;
}
