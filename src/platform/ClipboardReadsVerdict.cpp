#include "platform/ClipboardReadsVerdict.h"

#include "platform/Session.h"

namespace platform
{

namespace
{

struct Registered {
    HWND owner = 0;
    ClipboardReadsJudge judge;
};

Registered& registered()
{
    static Registered instance;
    return instance;
}

} // namespace

void SetClipboardReadsJudge(HWND owner, ClipboardReadsJudge judge)
{
    registered() = Registered{judge ? owner : 0, std::move(judge)};
}

ReadsVerdict JudgeClipboardReads()
{
    const detail::Session& s = detail::session();
    // Copied: the judge may register anew.
    const Registered current = registered();
    if (!s.open || s.owner == 0 || current.owner != s.owner || !current.judge) return ReadsVerdict::Whole;
    return current.judge();
}

} // namespace platform
