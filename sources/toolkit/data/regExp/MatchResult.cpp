/*
 * Starts a result with no compiled pattern and every offset at -1, and frees the pattern together
 * with the result.
 */
#include "toolkit/data/regExp/MatchResult.h"

#include "toolkit/data/regExp/internal/RegExpCode.h"

namespace Toolkit {

MatchResult::MatchResult()
    : m_Error(nullptr), m_ErrorOffset(0), m_Code(nullptr), m_Options(0), m_Count(0), m_OffsetCount(60)
{
    for (int32_t& o : m_Offsets)
        o = -1;
}

MatchResult::~MatchResult()
{
    ReleaseCode();
}

void MatchResult::ReleaseCode()
{
    delete m_Code;
    // Nulling the pointer lets RegExp_compile and the destructor both come here without a double
    // delete.
    m_Code = nullptr;
}

} // namespace Toolkit
