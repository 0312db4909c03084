#include "toolkit/system/InotifyEvent.h"

#include "toolkit/system/InotifyWatch.h"

#include <sys/inotify.h>

namespace Toolkit {

namespace {

struct MaskName
{
    const char* name;
    uint32_t value;
};

const MaskName c_Names[] = {
    {"IN_ACCESS", IN_ACCESS},         {"IN_MODIFY", IN_MODIFY},
    {"IN_ATTRIB", IN_ATTRIB},         {"IN_CLOSE_WRITE", IN_CLOSE_WRITE},
    {"IN_CLOSE_NOWRITE", IN_CLOSE_NOWRITE}, {"IN_OPEN", IN_OPEN},
    {"IN_MOVED_FROM", IN_MOVED_FROM}, {"IN_MOVED_TO", IN_MOVED_TO},
    {"IN_CREATE", IN_CREATE},         {"IN_DELETE", IN_DELETE},
    {"IN_DELETE_SELF", IN_DELETE_SELF}, {"IN_MOVE_SELF", IN_MOVE_SELF},
    {"IN_UNMOUNT", IN_UNMOUNT},       {"IN_Q_OVERFLOW", IN_Q_OVERFLOW},
    {"IN_IGNORED", IN_IGNORED},       {"IN_CLOSE", IN_CLOSE},
    {"IN_MOVE", IN_MOVE},             {"IN_ONLYDIR", IN_ONLYDIR},
    {"IN_DONT_FOLLOW", IN_DONT_FOLLOW}, {"IN_ISDIR", IN_ISDIR},
    {"IN_ONESHOT", IN_ONESHOT},       {"IN_ALL_EVENTS", IN_ALL_EVENTS},
};

void Append(std::string& text, const char* name)
{
    if (!text.empty())
        text += ",";
    text += name;
}

bool Has(uint32_t mask, uint32_t bits)
{
    return (mask & bits) == bits;
}

} // namespace

int32_t InotifyEvent::GetDescriptor() const
{
    return m_pWatch != nullptr ? m_pWatch->GetDescriptor() : -1;
}

void InotifyEvent::DumpTypes(std::string& text) const
{
    DumpTypes(m_Mask, text);
}

void InotifyEvent::DumpTypes(uint32_t mask, std::string& text)
{
    text.clear();
    if (Has(mask, IN_ALL_EVENTS)) {
        Append(text, "IN_ALL_EVENTS");
    } else {
        const MaskName singles[] = {{"IN_ACCESS", IN_ACCESS}, {"IN_MODIFY", IN_MODIFY},
                                    {"IN_ATTRIB", IN_ATTRIB}, {"IN_CREATE", IN_CREATE},
                                    {"IN_DELETE", IN_DELETE}, {"IN_DELETE_SELF", IN_DELETE_SELF},
                                    {"IN_OPEN", IN_OPEN}};
        for (const MaskName& m : singles)
            if (Has(mask, m.value))
                Append(text, m.name);
        if (Has(mask, IN_CLOSE)) {
            Append(text, "IN_CLOSE");
        } else {
            if (Has(mask, IN_CLOSE_WRITE))
                Append(text, "IN_CLOSE_WRITE");
            if (Has(mask, IN_CLOSE_NOWRITE))
                Append(text, "IN_CLOSE_NOWRITE");
        }
        if (Has(mask, IN_MOVE_SELF))
            Append(text, "IN_MOVE_SELF");
        if (Has(mask, IN_MOVE)) {
            Append(text, "IN_MOVE");
        } else {
            if (Has(mask, IN_MOVED_FROM))
                Append(text, "IN_MOVED_FROM");
            if (Has(mask, IN_MOVED_TO))
                Append(text, "IN_MOVED_TO");
        }
    }
    const MaskName always[] = {{"IN_UNMOUNT", IN_UNMOUNT},         {"IN_Q_OVERFLOW", IN_Q_OVERFLOW},
                               {"IN_IGNORED", IN_IGNORED},         {"IN_ISDIR", IN_ISDIR},
                               {"IN_ONESHOT", IN_ONESHOT},         {"IN_DONT_FOLLOW", IN_DONT_FOLLOW},
                               {"IN_ONLYDIR", IN_ONLYDIR}};
    for (const MaskName& m : always)
        if (Has(mask, m.value))
            Append(text, m.name);
}

uint32_t InotifyEvent::GetMaskByName(const std::string& name)
{
    for (const MaskName& m : c_Names)
        if (name == m.name)
            return m.value;
    return 0;
}

} // namespace Toolkit
