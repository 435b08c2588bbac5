// Stand-in for the host's script-execution entry and its result value.
#pragma once

#include "iparamb2.h"

namespace MAXScript {
enum class ScriptSource : int { NotSpecified = 0, Embedded = 1, Dynamic = 2, NonEmbedded = 3 };
}

// Copying is deleted and the destructor calls Free. A result that ExecuteMAXScriptScript fills is
// therefore read in place and freed once, when the FPValue goes out of scope.
class HOSTAPI FPValue {
public:
    FPValue() { Init(); }
    FPValue(const FPValue&) = delete;
    FPValue& operator=(const FPValue&) = delete;
    ~FPValue() { Free(); }
    // Resets the value to an int 0 with no text, the state of a fresh value.
    void Init()
    {
        type = TYPE_INT;
        i = 0;
        s = nullptr;
    }
    void Free();

    ParamType2 type;
    int i;
    const MCHAR* s;
};

HOSTAPI BOOL ExecuteMAXScriptScript(const MCHAR* s, MAXScript::ScriptSource source, BOOL quietErrors = FALSE,
                                    FPValue* fpv = nullptr, BOOL logQuietErrors = TRUE);
